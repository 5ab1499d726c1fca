// The modal boxes the forms use to tell and ask the user.
#pragma once
#include <windows.h>

#include <string>

namespace vx::Dialogs {

// A plain box with an OK button, titled with the application's title.
void ShowMessage(const std::string& text);

// A box with the given buttons and icon (MB_ flags); returns the answer (ID...).
int MessageBox(const std::string& text, const std::string& caption, UINT flags);

// The window that owns the boxes: the window of the form whose handler
// asks (Windows disables it while the box is up, whichever window is
// active); without such a form, the active window of this thread.
HWND Owner();

}  // namespace vx::Dialogs
