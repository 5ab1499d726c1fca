#include "InputDriver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostlib/ModuleWindows.h"

namespace vx::test {

namespace {

// Borrows the caller's function; RunOffThread keeps both alive on its stack until the worker has
// ended.
struct Work {
    const std::function<void()>* fn;
};

DWORD WINAPI RunWork(LPVOID param) {
    (*static_cast<Work*>(param)->fn)();
    return 0;
}

// Absolute coordinates: 0..65535 over the primary screen. Rounded up, so
// that both the system's and Wine's scaling (x * width / 65536) give back x.
LONG Absolute(LONG pixel, int size) {
    // Pixel 100 on a 1920 wide screen gives 3414, and 3414 * 1920 / 65536 is 100 again; rounding
    // down would give 3413 and come back as 99. The 64-bit product avoids an overflow from pixel
    // 32768 on.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + size - 1) / size);
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = flags;
    return in;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    return in;
}

void AddKey(std::vector<INPUT>& inputs, WORD vk) {
    inputs.push_back(KeyInput(vk, static_cast<WORD>(MapVirtualKeyA(vk, 0)), 0));
    inputs.push_back(KeyInput(vk, static_cast<WORD>(MapVirtualKeyA(vk, 0)), KEYEVENTF_KEYUP));
}

}  // namespace

// The worker must not touch the calling thread's windows in ways that need that thread to be idle:
// it is dispatching all the while, and may be deep in a modal loop.
void InputDriver::RunOffThread(const std::function<void()>& work) {
    Work w{&work};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunWork, &w, 0, &id);
    if (!thread) {
        work();  // no thread to be had: still better than no input at all
    } else {
        for (;;) {
            // The first result means that the worker has ended. New messages and the 5 second
            // timeout both lead to another round of pumping, so the timeout puts no limit on the
            // work.
            const DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, 5000, QS_ALLINPUT);
            if (r == WAIT_OBJECT_0) break;
            MSG msg;
            // The queue is emptied completely, since the wait above wakes only for messages that
            // arrived after the last look at the queue.
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        CloseHandle(thread);
    }
    vx::host::PumpMessages(settleMs);
}

// The lambda refers to the local vector, which is sound because RunOffThread returns only after
// the work is done.
void InputDriver::SendOffThread(std::vector<INPUT> inputs) {
    RunOffThread([&] { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); });
}

namespace {

bool Near(POINT a, POINT b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }

// How long Wine answers GetCursorPos from its own record of the last move;
// later it asks the X server, whose pointer follows a sent move with a delay.
constexpr DWORD kWineOwnRecordMs = 100;

}  // namespace

void InputDriver::SendMove(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    SendOffThread({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Absolute(screen.x, w), Absolute(screen.y, h))});
}

bool InputDriver::MoveTo(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    LONG dx = Absolute(screen.x, w), dy = Absolute(screen.y, h);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SendOffThread({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)});
        // A reading far from the point is not yet of this move (on a busy
        // machine Wine may give the pointer's old place for a while): it is
        // waited out, never corrected by, which would send the pointer past
        // the point.
        POINT at{};
        const DWORD start = GetTickCount();
        while (GetCursorPos(&at) && !Near(at, screen) && GetTickCount() - start < 3000) vx::host::PumpMessages(10);
        if (at.x == screen.x && at.y == screen.y) return true;
        if (!Near(at, screen)) return false;
        // The scaling missed by a pixel.
        dx += (screen.x - at.x) * 65536 / w;
        dy += (screen.y - at.y) * 65536 / h;
    }
    return false;
}

bool InputDriver::MoveToAndSettle(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Absolute(screen.x, w), Absolute(screen.y, h));
    bool settled = false;
    const std::function<void()> work = [&] {
        const DWORD sent = GetTickCount();
        SendInput(1, &move, sizeof move);
        POINT at{};
        while (GetTickCount() - sent < 5000) {
            // Near: the system's scaling may miss by a pixel.
            if (GetTickCount() - sent > kWineOwnRecordMs + 50 && GetCursorPos(&at) && Near(at, screen)) {
                settled = true;
                break;
            }
            Sleep(10);
        }
    };
    // Nothing is dispatched meanwhile: the windows under the pointer take
    // the move only once every reading of the pointer agrees with it.
    Work param{&work};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunWork, &param, 0, &id);
    if (!thread) return MoveTo(screen);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    vx::host::PumpMessages(settleMs);
    return settled;
}

// Press and release leave the pointer where it is, so a MoveTo between the two makes a drag.
void InputDriver::LeftDown() { SendOffThread({MouseInput(MOUSEEVENTF_LEFTDOWN)}); }
void InputDriver::LeftUp() { SendOffThread({MouseInput(MOUSEEVENTF_LEFTUP)}); }

void InputDriver::Click(POINT screen) {
    MoveTo(screen);
    // Press and release go in one SendInput call, so no other input can come between them.
    SendOffThread({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void InputDriver::RightClick(POINT screen) {
    MoveTo(screen);
    SendOffThread({MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)});
}

void InputDriver::DoubleClick(POINT screen) {
    MoveTo(screen);
    // One time stamp for both clicks: the system takes them for a double
    // click by their events' times, which it would otherwise stamp as they
    // arrive, and a busy machine can deliver them further apart than the
    // double-click time.
    std::vector<INPUT> inputs{MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                              MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    const DWORD now = GetTickCount();
    for (INPUT& in : inputs) in.mi.time = now;
    SendOffThread(std::move(inputs));
}

// A character outside the 16-bit range goes out as its two surrogates, each with a press and a
// release. The pair "\r\n" counts as two Return keys.
void InputDriver::Type(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        if (c == L'\r' || c == L'\n') {
            AddKey(inputs, VK_RETURN);
        } else if (c == L'\t') {
            AddKey(inputs, VK_TAB);
        } else {
            // With KEYEVENTF_UNICODE the key code must be 0 and the character travels in the scan
            // code field.
            inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE));
            inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
    }
    SendOffThread(std::move(inputs));
}

// Modifiers are released in reverse order around the key: Ctrl and Shift with Tab gives Ctrl down,
// Shift down, Tab down, Tab up, Shift up, Ctrl up.
void InputDriver::Key(WORD vk, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD m : modifiers) inputs.push_back(KeyInput(m, static_cast<WORD>(MapVirtualKeyA(m, 0)), 0));
    AddKey(inputs, vk);
    for (auto it = modifiers.end(); it != modifiers.begin();) {
        --it;
        inputs.push_back(KeyInput(*it, static_cast<WORD>(MapVirtualKeyA(*it, 0)), KEYEVENTF_KEYUP));
    }
    SendOffThread(std::move(inputs));
}

// Eight pixels in from the bottom right corner: (1912, 1072) on a 1920 x 1080 screen.
POINT InputDriver::Parking() {
    return {GetSystemMetrics(SM_CXSCREEN) - 8, GetSystemMetrics(SM_CYSCREEN) - 8};
}

HCURSOR CurrentCursor() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) return nullptr;
    return info.hCursor;
}

HCURSOR HandCursor() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)); }  // IDC_HAND
HCURSOR ArrowCursor() { return LoadCursorA(nullptr, IDC_ARROW); }

// Comparing handles works because the system's predefined cursors are shared: loading one again
// gives the same handle.
std::string CursorName(HCURSOR cursor) {
    if (!cursor) return "none";
    if (cursor == HandCursor()) return "hand";
    if (cursor == ArrowCursor()) return "arrow";
    char text[32];
    std::snprintf(text, sizeof text, "cursor %p", static_cast<void*>(cursor));
    return text;
}

// Null when the query fails and also when no window of the thread has the focus.
HWND FocusOf(DWORD threadId) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info)) return nullptr;
    return info.hwndFocus;
}

}  // namespace vx::test
