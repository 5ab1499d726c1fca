// Asking Windows to restart, with the shutdown privilege where the system
// wants it. The Windows calls go through a table that tests replace, so a
// test never restarts the machine.
#pragma once
#include <windows.h>

#include "Text.h"

struct RestartFunctions {
    BOOL(WINAPI* openProcessToken)(HANDLE process, DWORD access, PHANDLE token);
    BOOL(WINAPI* lookupPrivilegeValue)(LPCSTR system, LPCSTR name, PLUID luid);
    BOOL(WINAPI* adjustTokenPrivileges)(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD length,
                                        PTOKEN_PRIVILEGES previous, PDWORD returnLength);
    BOOL(WINAPI* closeHandle)(HANDLE handle);
    BOOL(WINAPI* exitWindowsEx)(UINT flags, DWORD reserved);
};

// The functions in use: Windows' own unless a test put others in.
RestartFunctions& RestartApi();

// Enables or disables a privilege of this process's token.
bool SetPrivilege(const vx::String& name, bool enable);
// Enables the shutdown privilege, asks for the exit, disables it again.
bool ExitWindowsPrivileged(UINT flags);
// The NT family (NT, 2000, XP and later) refuses a restart without the
// privilege; the Windows 9x family has no privileges.
bool UsesPrivilegedRestart(int osTag);
