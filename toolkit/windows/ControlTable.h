// Which control a window of this thread belongs to: the thread's own table,
// the one place asked. The question comes with every message (and each
// notification a parent passes on), and a window's messages come on the
// thread that made it. A window property would do as well, but under Wine
// every GetProp is a round trip to its server: a ModulCreate took half as
// long again.
#pragma once
#include <windows.h>

namespace vx {

class Control;

namespace ControlTable {

// False when the heap refused the window its place: it is none of the
// toolkit's then (Find says null), and its maker gives it up.
[[nodiscard]] bool Remember(HWND hwnd, Control* control);
void Forget(HWND hwnd);
// Null for a window that is none of the toolkit's.
Control* Find(HWND hwnd);

}  // namespace ControlTable
}  // namespace vx
