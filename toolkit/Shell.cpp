#include "Shell.h"

#include <windows.h>
#include <shellapi.h>

#include "Error.h"
#include "ToolkitTexts.h"

namespace vx {

int ShellStart(HWND owner, const String& file, const String& parameters, const String& directory,
               int show) {
    HINSTANCE rc = ShellExecuteA(owner, nullptr, file.c_str(), parameters.c_str(),
                                 directory.empty() ? nullptr : directory.c_str(), show);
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
    default: return ReasonText(static_cast<DWORD>(result));
    }
}

String WindowsDirectory() {
    char buf[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    // A result of 0 is a failure and one past the buffer is the size needed; both give an empty
    // string.
    String dir(buf, n < sizeof buf ? n : 0);
    while (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

}  // namespace vx
