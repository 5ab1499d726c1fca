#include "ControlBinding.h"

#include "SystemError.h"

namespace {

// With its article, as the message says it.
const char* KindName(vx::Kind kind) {
    switch (kind) {
    case vx::Kind::Panel: return "a panel";
    case vx::Kind::GroupBox: return "a group box";
    case vx::Kind::StaticText: return "a static text";
    case vx::Kind::Edit: return "an edit";
    case vx::Kind::Memo: return "a memo";
    case vx::Kind::ListView: return "a list view";
    case vx::Kind::SpeedButton: return "a speed button";
    case vx::Kind::HotSpeedButton: return "an image button";
    }
    return "a control of an unknown kind";
}

const vx::ControlDef* RowNamed(std::span<const vx::ControlDef> rows, vx::TextView name) {
    for (const vx::ControlDef& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

vx::Error BindControls(const vx::Component& form, std::span<const vx::ControlDef> base,
                       std::span<const vx::ControlDef> derived, std::initializer_list<ControlBinding> bindings) {
    // A part the heap refused a place among the form's is not found by its
    // name: that is the memory's fault, not the layout's.
    if (form.PartsRefused()) return vx::NoMemory();
    // All checked before any member is set: a form that fails is not half bound.
    for (const ControlBinding& b : bindings) {
        const vx::ControlDef* row = RowNamed(derived, b.Name());
        if (!row) row = RowNamed(base, b.Name());
        if (!row)
            return vx::Error(vx::String("The form binds the control ") + b.Name() + ", which its layout does not have");
        if (row->kind != b.Kind())
            return vx::Error(vx::String("The form binds the control ") + b.Name() + " as " + KindName(b.Kind()) +
                             ", but its layout makes it " + KindName(row->kind));
        if (!form.FindComponent(b.Name()))
            return vx::Error(vx::String("The form binds the control ") + b.Name() + ", which was not made");
    }
    for (const ControlBinding& b : bindings) b.Take(form.FindComponent(b.Name()));
    return {};
}
