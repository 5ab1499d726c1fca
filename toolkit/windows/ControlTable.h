// Which control a window of this thread belongs to. Windows keeps it as a
// window property too, but under Wine every GetProp is a round trip to its
// server, and the question comes with every message (and each notification
// a parent passes on): a ModulCreate took half as long again. So the
// thread's own table answers; the property stays for a window the table
// could not take (no memory).
#pragma once
#include <windows.h>

namespace vx {

class Control;

namespace ControlTable {

void Remember(HWND hwnd, Control* control);
void Forget(HWND hwnd);
// Null for a window that is none of the toolkit's.
Control* Find(HWND hwnd);

}  // namespace ControlTable
}  // namespace vx
