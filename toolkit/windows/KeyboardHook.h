// Keyboard use of the forms under a message loop that belongs to the host:
// a per-thread message hook hands each form's keyboard messages to its
// shortcuts and to the dialog manager (Tab, Shift+Tab, arrows), as a
// dialog's own loop would. Installed with the thread's first form, removed
// with its last.
#pragma once

namespace vx {

class Form;

namespace KeyboardHook {

// False when the heap refused the form its place: no keys for it then.
[[nodiscard]] bool Attach(Form* form);
void Detach(Form* form);

}  // namespace KeyboardHook
}  // namespace vx
