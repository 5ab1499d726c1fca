// The modal boxes the forms use to tell and ask the user.
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx::MessageBoxes {

// A plain box with an OK button, titled with the application's title.
void ShowMessage(const String& text);

// A box with the given buttons and icon (MB_ flags); returns the answer (ID...).
int MessageBox(const String& text, const String& caption, UINT flags);

// The window that owns the boxes: the window of the form whose handler
// asks (Windows disables it while the box is up, whichever window is
// active), or a dialog of that form's that is up; without such a form, or
// while it is hidden, the active window of this thread.
HWND Owner();

// Around one modal box: its owner (Owner()), and the window that was active
// before. When that is another one (the host's, as the host calls in), it
// takes no input while the box is up and is active again after it: Windows
// would activate the box's owner. Either way its focus is put back. The
// form whose handler asks takes no input either, also when it owns nothing.
class BoxScope {
public:
    BoxScope();
    ~BoxScope();
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;

    HWND Owner() const { return owner_; }

private:
    HWND owner_;
    HWND previous_ = nullptr;
    HWND previousFocus_ = nullptr;
    bool disabled_ = false;
    HWND form_ = nullptr;  // disabled here: it is not the owner
};

}  // namespace vx::MessageBoxes
