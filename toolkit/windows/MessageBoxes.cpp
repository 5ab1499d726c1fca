#include "MessageBoxes.h"

#include "Application.h"
#include "Form.h"
#include "VisualStyles.h"

namespace vx::MessageBoxes {

HWND Owner() {
    HWND active = GetActiveWindow();
    Form* form = Form::Running();
    // A hidden form takes no input anyway, and would be made the active
    // window, with the keys going to it, once the box is gone.
    if (!form || form->Freed() || !form->Handle() || !IsWindowVisible(form->Handle())) return active;
    // A dialog of the form's (the name box, the picker) owns what it shows.
    for (HWND w = active; w; w = GetWindow(w, GW_OWNER))
        if (w == form->Handle()) return active;
    return form->Handle();
}

BoxScope::BoxScope() : owner_(MessageBoxes::Owner()), previous_(GetActiveWindow()), previousFocus_(GetFocus()) {
    if (previous_ && previous_ != owner_ && IsWindowEnabled(previous_)) {
        EnableWindow(previous_, FALSE);
        disabled_ = true;
    }
    // A hidden form owns nothing, but may be shown while the box is up.
    Form* form = Form::Running();
    if (form && !form->Freed() && form->Handle() && form->Handle() != owner_ && form->Handle() != previous_ &&
        IsWindowEnabled(form->Handle())) {
        form_ = form->Handle();
        EnableWindow(form_, FALSE);
    }
}

BoxScope::~BoxScope() {
    if (form_ && IsWindow(form_)) EnableWindow(form_, TRUE);
    if (!previous_ || !IsWindow(previous_)) return;
    if (disabled_) EnableWindow(previous_, TRUE);
    if (previous_ != owner_ && IsWindowVisible(previous_) && GetActiveWindow() != previous_)
        SetActiveWindow(previous_);
    // A window that is activated again gets the focus itself, not the
    // control that had it.
    if (GetActiveWindow() == previous_ && previousFocus_ && IsWindow(previousFocus_) &&
        GetFocus() != previousFocus_ && (previousFocus_ == previous_ || IsChild(previous_, previousFocus_)))
        SetFocus(previousFocus_);
}

void ShowMessage(const String& text) {
    VisualStyles::Scope look;
    BoxScope box;
    ::MessageBoxA(box.Owner(), text.c_str(), Application::Title().c_str(), MB_OK);
}

int MessageBox(const String& text, const String& caption, UINT flags) {
    VisualStyles::Scope look;
    BoxScope box;
    return ::MessageBoxA(box.Owner(), text.c_str(), caption.c_str(), flags);
}

}  // namespace vx::MessageBoxes
