/*
 * Opens files through the shell and puts its failures into words. Both start functions return the
 * shell's number unchanged, so the caller compares it with 32 and passes a failing one to
 * ShellErrorText. WindowsDirectory stands apart and only asks the system for a path.
 */
#include "Shell.h"

#include <windows.h>
#include <shellapi.h>

#include "SystemError.h"
#include "ToolkitTexts.h"

namespace vx {

int ShellStart(HWND owner, const String& file, const String& parameters, const String& directory,
               int show) {
    HINSTANCE rc = ShellExecuteA(owner, nullptr, file.c_str(), parameters.c_str(),
                                 directory.empty() ? nullptr : directory.c_str(), show);
    // The returned HINSTANCE is a number, not a module; it goes through INT_PTR because a pointer
    // may be wider than an int.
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
    case 0: return Texts().shellNoResources;
    case SE_ERR_NOASSOC: return Texts().shellNoAssociation;
    case SE_ERR_ASSOCINCOMPLETE: return Texts().shellAssociationIncomplete;
    case SE_ERR_SHARE: return Texts().shellSharing;
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
    case SE_ERR_DDETIMEOUT: return Texts().shellNoAnswer;
    case SE_ERR_DLLNOTFOUND: return Texts().shellLibraryMissing;
    // The remaining results, such as 2 for a missing file or 5 for denied access, equal the system
    // error codes of the same meaning.
    default: return ReasonText(static_cast<DWORD>(result));
    }
}

String WindowsDirectory() {
    char buf[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    // When the buffer is too small, n is the size needed and not a length, so the result is then
    // an empty string.
    String dir(buf, n < sizeof buf ? n : 0);
    while (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

}  // namespace vx
