/*
 * Asks Windows to exit through a table of system functions. RestartApi returns that table by
 * reference, so a replaced entry serves all later calls made through it. ExitWindowsPrivileged
 * puts the request between two SetPrivilege calls, and UsesPrivilegedRestart tells NeuStart when
 * to take that path.
 */
#include "Restart.h"
#include "WindowsVersions.h"

RestartFunctions& RestartApi() {
    static RestartFunctions api = {&OpenProcessToken, &LookupPrivilegeValueA, &AdjustTokenPrivileges, &CloseHandle,
                                   &ExitWindowsEx};
    return api;
}

bool SetPrivilege(const vx::String& name, bool enable) {
    RestartFunctions& api = RestartApi();
    HANDLE token = nullptr;
    if (!api.openProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
    TOKEN_PRIVILEGES request = {};
    if (!api.lookupPrivilegeValue(nullptr, name.c_str(), &request.Privileges[0].Luid)) {
        // The token is open from here on, so this early return has to close it as well.
        api.closeHandle(token);
        return false;
    }
    request.PrivilegeCount = 1;
    request.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    TOKEN_PRIVILEGES previous = {};
    DWORD previousSize = 0;
    const BOOL adjusted =
        api.adjustTokenPrivileges(token, FALSE, &request, sizeof previous, &previous, &previousSize);
    api.closeHandle(token);
    return adjusted != FALSE;
}

bool ExitWindowsPrivileged(UINT flags) {
    if (!SetPrivilege("SeShutdownPrivilege", true)) return false;
    // Kept before the second SetPrivilege, whose own result does not change the answer.
    const bool accepted = RestartApi().exitWindowsEx(flags, 0) != FALSE;
    SetPrivilege("SeShutdownPrivilege", false);
    return accepted;
}

// The NT family: NT, 2000, XP and the later ones without a name.
bool UsesPrivilegedRestart(int osTag) {
    return osTag == kWindowsNt || osTag == kWindows2000 || (osTag >= kWindowsXp && osTag <= kLastWindowsIndex);
}
