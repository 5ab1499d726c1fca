#pragma once
// Finding the module's form among the process's windows, and waiting for it
// while messages keep flowing (the module's form lives on our thread).
#include <windows.h>

namespace vx::host {

// The module's form: the topmost top-level window of this process created
// with the module's instance handle; failing that, the topmost captioned
// top-level window of this process that is not the program's own.
HWND FindModuleWindow(HMODULE module, bool visibleOnly = true);

// Dispatches this thread's messages for the given time. A WM_QUIT seen on
// the way is put back and ends the wait early; returns false then.
bool PumpMessages(DWORD milliseconds);

// Pumps until FindModuleWindow finds a visible form or the time is up.
HWND WaitForModuleWindow(HMODULE module, DWORD timeoutMs);

}  // namespace vx::host
