/*
 * Builds a form's controls from tables of rows. LoadLayout takes the base rows and then the
 * derived ones, copies each, lays the matching patches over the copy, finds the parent by name,
 * creates the control and applies its properties. A parent must therefore stand in an earlier row
 * than its children, or already belong to the form. ControlIdOf counts through the same tables in
 * the same order, so the two must keep the same numbering.
 */
#include "Layout.h"

#include "Application.h"
#include "Container.h"
#include "SystemError.h"
#include "Form.h"
#include "ListView.h"
#include "SpeedButton.h"
#include "StaticText.h"

namespace vx {

namespace {

// The extra factory goes first, so it can replace a built-in kind as well as supply
// HotSpeedButton, which ends in the error below without it. A null from it falls through to the
// switch; a null from `new` goes back to LoadLayout, which reports it as lack of memory.
Result<Control*> Make(const ControlDef& d, Component* owner, Control* parent, const ControlFactory& extra) {
    if (extra)
        if (Control* c = extra(d, owner, parent)) return c;
    switch (d.kind) {
    case Kind::Panel: {
        auto* p = new Panel(owner, parent);
        if (p) p->SetBevel(d.bevel);
        return p;
    }
    case Kind::GroupBox: return new GroupBox(owner, parent);
    case Kind::StaticText: return new StaticText(owner, parent);
    case Kind::Edit: return new Edit(owner, parent, d.edit);
    case Kind::Memo: return new Memo(owner, parent, d.edit);
    case Kind::ListView: {
        auto* l = new ListView(owner, parent, false);
        if (!l) return l;
        if (*d.columnCaption) l->AddColumn(d.columnCaption, d.columnWidth);
        l->SetSorted(d.sorted);
        return l;
    }
    case Kind::SpeedButton: {
        auto* b = new SpeedButton(owner, parent);
        if (!b) return b;
        b->SetFlat(d.flat);
        if (d.glyph) b->GetGlyph().LoadResource(Application::Instance(), d.glyph, d.numGlyphs);
        return b;
    }
    case Kind::HotSpeedButton: break;
    }
    return Error(String("The layout names a control of an unknown kind: ") + d.name);
}

void Apply(Control& c, const ControlDef& d) {
    c.SetName(d.name);
    c.SetTag(d.tag);
    c.SetFont(d.font ? *d.font : c.ParentForm()->Font());
    if (d.color != clDefault) c.SetColor(d.color);
    if (*d.caption) c.SetCaption(d.caption);
    c.SetBounds(d.left, d.top, d.width, d.height);
    c.SetAnchors(d.anchors);
    c.SetTabOrder(d.tabOrder);
    c.SetCursor(d.cursor);
    c.SetHint(d.hint);
    c.SetShowHint(d.showHint);
    if (!d.enabled) c.SetEnabled(false);
    if (!d.visible) c.SetVisible(false);
    if (d.align != Align::None) c.SetAlign(d.align);
}

// No parent name means the form itself. A name that is not found and a component that is not a
// control give the same error.
Result<Control*> ParentOf(Form& form, const ControlDef& d) {
    if (!d.parent) return &form;
    Component* named = form.FindComponent(d.parent);
    Control* parent = named ? named->AsControl() : nullptr;
    if (!parent) return Error(String("The layout places ") + d.name + " on a missing parent " + d.parent);
    return parent;
}

}  // namespace

Error LoadLayout(Form& form, std::span<const ControlDef> base, std::span<const ControlPatch> patches,
                 std::span<const ControlDef> derived, const ControlFactory& extra) {
    int id = kFirstControlId;
    auto load = [&](const ControlDef& row) -> Error {
        ControlDef d = row;
        // The search goes on after a match, so of two patches for one name the later wins field by
        // field: left 10, then left 20 with the width at kKeep, gives left 20 and leaves the width
        // alone.
        for (const ControlPatch& p : patches) {
            if (TextView(p.name) != d.name) continue;
            if (p.left != kKeep) d.left = p.left;
            if (p.top != kKeep) d.top = p.top;
            if (p.width != kKeep) d.width = p.width;
            if (p.height != kKeep) d.height = p.height;
            if (p.tabOrder != kKeep) d.tabOrder = p.tabOrder;
        }
        Result<Control*> parent = ParentOf(form, d);
        if (parent.Failed()) return parent.TakeError();
        Result<Control*> made = Make(d, &form, *parent, extra);
        if (made.Failed()) return made.TakeError();
        Control* c = *made;
        if (!c) return NoMemory();  // `new` gives null when the heap refuses
        c->SetId(id++);
        Apply(*c, d);
        return {};
    };
    for (const ControlDef& d : base)
        if (Error e = load(d)) return e;
    for (const ControlDef& d : derived)
        if (Error e = load(d)) return e;
    form.ArrangeTabOrder();
    // As the class library loads a scaled form: the designed layout grows
    // with the screen's resolution before any handler of the form runs.
    form.ScaleToScreen();
    return {};
}

// With two base rows, the second derived row gets kFirstControlId + 3. A repeated name gives its
// first row's id, an unknown one 0.
int ControlIdOf(std::span<const ControlDef> base, std::span<const ControlDef> derived, TextView name) {
    int id = kFirstControlId;
    for (const ControlDef& d : base) {
        if (name == d.name) return id;
        ++id;
    }
    for (const ControlDef& d : derived) {
        if (name == d.name) return id;
        ++id;
    }
    return 0;
}

}  // namespace vx
