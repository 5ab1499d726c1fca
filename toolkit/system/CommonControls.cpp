#include "CommonControls.h"

#include <cstdlib>

#include "SystemLibrary.h"

namespace vx::CommonControls {

namespace {

struct Facts {
    DWORD version = MAKELONG(0, 4);  // HIWORD major, LOWORD minor
    TrackMouseEventFn trackMouseEvent = nullptr;
};

// DllGetVersion's answer; the library answers only from 4.71 on.
struct VersionInfo {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
using DllGetVersionFn = HRESULT(CALLBACK*)(VersionInfo*);

// "4.00" and the like, as the environment may ask for; 0 for none.
DWORD AskedVersion() {
    char text[16] = {};
    const DWORD n = GetEnvironmentVariableA("VX73_COMCTL32_VERSION", text, sizeof text);
    if (n == 0 || n >= sizeof text) return 0;
    char* end = nullptr;
    const long major = std::strtol(text, &end, 10);
    const long minor = *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    return major > 0 ? MAKELONG(minor, major) : 0;
}

const Facts& Lookup() {
    static const Facts facts = [] {
        Facts f;
        // The module imports comctl32: it is in the process already.
        HMODULE comctl = GetModuleHandleA("comctl32.dll");
        if (!comctl) comctl = LoadSystemLibrary("comctl32.dll");
        f.trackMouseEvent = LibraryFunction<TrackMouseEventFn>(comctl, "_TrackMouseEvent");
        VersionInfo info = {sizeof info, 0, 0, 0, 0};
        if (auto getVersion = LibraryFunction<DllGetVersionFn>(comctl, "DllGetVersion");
            getVersion && SUCCEEDED(getVersion(&info))) {
            f.version = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
        } else if (f.trackMouseEvent) {
            f.version = MAKELONG(70, 4);  // new in 4.70, which has no DllGetVersion yet
        }
        if (const DWORD asked = AskedVersion(); asked && asked < f.version) {
            f.version = asked;
            if (asked < MAKELONG(70, 4)) f.trackMouseEvent = nullptr;
        }
        return f;
    }();
    return facts;
}

}  // namespace

bool HasVersion470() {
    const Facts& f = Lookup();
    return f.version >= MAKELONG(70, 4) && f.trackMouseEvent;
}

TrackMouseEventFn TrackMouseEvent() { return Lookup().trackMouseEvent; }

}  // namespace vx::CommonControls
