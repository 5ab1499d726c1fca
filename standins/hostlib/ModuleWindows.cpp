/*
 * Searches the top-level windows for the module's form and keeps this thread's messages flowing
 * while it waits. WaitForModuleWindow alternates between a search and a short pump, since a form
 * on this thread needs its messages dispatched to make progress.
 */
#include "ModuleWindows.h"

namespace {

struct Search {
    HMODULE module;
    bool visibleOnly;
    HINSTANCE program;
    HWND byInstance = nullptr;
    HWND byCaption = nullptr;
};

BOOL CALLBACK VisitWindow(HWND hwnd, LPARAM param) {
    Search& s = *reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    if (s.visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongA(hwnd, GWL_HINSTANCE));
    // WS_CAPTION consists of two style bits, one of them WS_BORDER, so both must be set; a plain
    // bordered window would pass a simple non-zero test.
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    // The module's forms have a caption; its tooltips and menus have none.
    if (instance == s.module && (style & WS_CAPTION) == WS_CAPTION) {
        s.byInstance = hwnd;
        return FALSE;  // Z-order: the first one is the topmost
    }
    // Only the first candidate is kept, and the search goes on because a window with the module's
    // own instance still wins.
    if (!s.byCaption && instance != s.program && (style & WS_CAPTION) == WS_CAPTION)
        s.byCaption = hwnd;
    return TRUE;
}

}  // namespace

namespace vx::host {

HWND FindModuleWindow(HMODULE module, bool visibleOnly) {
    if (!module) return nullptr;
    Search search{module, visibleOnly, GetModuleHandleA(nullptr)};
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search.byInstance ? search.byInstance : search.byCaption;
}

bool PumpMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again so that the caller's own message loop still sees the quit and its
                // exit code.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Unsigned subtraction stays correct when the tick counter wraps around to 0.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

HWND WaitForModuleWindow(HMODULE module, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND form = FindModuleWindow(module)) return form;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return nullptr;
        // Pumps in slices of at most 20 ms: with 5000 allowed and 4990 gone, the last slice is 10.
        if (!PumpMessages(timeoutMs - elapsed < 20 ? timeoutMs - elapsed : 20)) return nullptr;
    }
}

}  // namespace vx::host
