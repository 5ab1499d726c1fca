// A form's members bound to the controls its layout rows make. The member's
// type says the kind it expects (a type without a layout kind does not
// compile); the form checks each binding against its rows as it is made, so
// a misspelt name or a row of another kind is an error that creation
// reports, never a null or wrong pointer.
#pragma once
#include <initializer_list>
#include <span>

#include "Panels.h"
#include "Edit.h"
#include "Error.h"
#include "HotSpeedButton.h"
#include "Layout.h"
#include "ListView.h"
#include "SpeedButton.h"
#include "StaticText.h"

// The layout kind whose rows make a T; none for other types.
template <class T>
struct LayoutKind;
template <> struct LayoutKind<vx::Panel> { static constexpr vx::Kind value = vx::Kind::Panel; };
template <> struct LayoutKind<vx::GroupBox> { static constexpr vx::Kind value = vx::Kind::GroupBox; };
template <> struct LayoutKind<vx::StaticText> { static constexpr vx::Kind value = vx::Kind::StaticText; };
template <> struct LayoutKind<vx::Edit> { static constexpr vx::Kind value = vx::Kind::Edit; };
template <> struct LayoutKind<vx::Memo> { static constexpr vx::Kind value = vx::Kind::Memo; };
template <> struct LayoutKind<vx::ListView> { static constexpr vx::Kind value = vx::Kind::ListView; };
template <> struct LayoutKind<vx::SpeedButton> { static constexpr vx::Kind value = vx::Kind::SpeedButton; };
template <> struct LayoutKind<THotSpeedButton> { static constexpr vx::Kind value = vx::Kind::HotSpeedButton; };

// One member and the name of the row that makes its control.
class ControlBinding {
public:
    template <class T>
    ControlBinding(T*& member, const char* name)
        : name_(name), kind_(LayoutKind<T>::value), member_(&member), assign_(&Assign<T>) {}

    const char* Name() const { return name_; }
    vx::Kind Kind() const { return kind_; }
    // The row of this name made `control` as this binding's kind.
    void Take(vx::Component* control) const { assign_(member_, control); }

private:
    template <class T>
    static void Assign(void* member, vx::Component* control) {
        *static_cast<T**>(member) = static_cast<T*>(control);
    }

    const char* name_;
    vx::Kind kind_;
    void* member_;
    void (*assign_)(void* member, vx::Component* control);
};

// Sets every member to its control, looking the names up in the rows the
// form was loaded from (base and derived); an Error for the first name no
// row has, or whose row makes another kind, and then no member is set.
vx::Error BindControls(const vx::Component& form, std::span<const vx::ControlDef> base,
                       std::span<const vx::ControlDef> derived, std::initializer_list<ControlBinding> bindings);
