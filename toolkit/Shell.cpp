#include "Shell.h"

#include <windows.h>
#include <shellapi.h>

#include "Error.h"

namespace vx {

int ShellStart(HWND owner, const String& file, const String& parameters, const String& directory,
               int show) {
    HINSTANCE rc = ShellExecuteA(owner, nullptr, file.c_str(), parameters.c_str(),
                                 directory.empty() ? nullptr : directory.c_str(), show);
    return static_cast<int>(reinterpret_cast<INT_PTR>(rc));
}

int ShellStartWide(HWND owner, const WideString& file, const WideString& directory, int show) {
    using ShellExecuteWFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // shell32 is loaded already: ShellExecuteA is imported.
    HMODULE shell32 = GetModuleHandleA("shell32.dll");
    const auto start = shell32 ? reinterpret_cast<ShellExecuteWFn>(
                                     reinterpret_cast<void*>(GetProcAddress(shell32, "ShellExecuteW")))
                               : nullptr;
    if (!start) return 0;
    HINSTANCE rc = start(owner, nullptr, file.c_str(), L"", directory.empty() ? nullptr : directory.c_str(), show);
    return static_cast<int>(reinterpret_cast<INT_PTR>(rc));
}

String ShellErrorText(int result) {
    switch (result) {
    case 0: return "the system is out of memory or resources";
    case SE_ERR_NOASSOC: return "no program is associated with this kind of file";
    case SE_ERR_ASSOCINCOMPLETE: return "the file association is incomplete";
    case SE_ERR_SHARE: return "a sharing violation occurred";
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
    case SE_ERR_DDETIMEOUT: return "the program did not answer the shell";
    case SE_ERR_DLLNOTFOUND: return "a library the shell needs was not found";
    default: return SystemMessage(static_cast<DWORD>(result)) + " (code " + ToText(result) + ")";
    }
}

String WindowsDirectory() {
    char buf[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    String dir(buf, n < sizeof buf ? n : 0);
    while (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

}  // namespace vx
