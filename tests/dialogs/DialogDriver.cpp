#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace vx::test::dialogs {

bool Driver::FocusOn(int id) const {
    HWND focus = FocusOf(gui_);
    HWND item = Item(id);
    return focus && item && (focus == item || IsChild(item, focus));
}

bool Driver::WaitFocus(int id) const {
    return PumpUntil([&] { return FocusOn(id); }, 2000);
}

void Driver::Foreground() const {
    if (GetForegroundWindow() != dialog_) SetForegroundWindow(dialog_);
    PumpUntil([&] { return GetForegroundWindow() == dialog_; }, 1000);
}

void Driver::Keys(WORD vk) const {
    Foreground();
    input_.Key(vk);
}

void Driver::Alt(WORD vk) const {
    Foreground();
    input_.Key(vk, {VK_MENU});
}

void Driver::ClickCloseBox() const {
    const RECT r = ScreenRect(dialog_);
    for (int y = r.top + 1; y < r.top + 40 && y < r.bottom; ++y)
        for (int x = r.right - 2; x > r.left; --x)
            if (SendMessageA(dialog_, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                input_.Click(POINT{x - 2, y + 2});
                return;
            }
    ADD_FAILURE() << "no close box in the caption";
}

bool Driver::WaitClosed(DWORD timeoutMs) const {
    return PumpUntil([&] { return !Open(); }, timeoutMs);
}

RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> windows = ProcessTopLevelWindows(nullptr, true);
    const std::vector<HWND> others = ForeignWindows();
    windows.insert(windows.end(), others.begin(), others.end());
    std::sort(windows.begin(), windows.end());
    return windows;
}

namespace {

int LingerMs() {
    const char* v = std::getenv("VX_DIALOGS_LINGER_MS");
    return v ? std::atoi(v) : 0;
}

// The pointer in the screen's corner, away from every dialog. A program
// starts with it in the middle of the screen, where the dialogs come up:
// the display then tells the new dialog that the pointer entered it there,
// and when that news is handled after a click's move, the click lands in
// the middle of the dialog instead of on its target.
void ParkPointer() {
    InputDriver input;
    const bool parked = input.MoveTo(InputDriver::Parking());
    POINT at{};
    GetCursorPos(&at);
    EXPECT_TRUE(parked) << "the pointer stays at " << at.x << "," << at.y;
}

}  // namespace

void WithDialog(const std::function<void()>& open, const std::function<void(Driver&)>& answer) {
    ParkPointer();
    const DWORD gui = GetCurrentThreadId();
    DialogWatcher dialogs;
    dialogs.Expect({.leaveOpen = true});  // the dialog `answer` drives
    std::atomic<bool> finished{false};
    std::thread driver([&] {
        HWND dialog = nullptr;
        const auto appeared = [&] {
            const std::vector<SeenDialog> seen = dialogs.Seen();
            if (!seen.empty()) dialog = seen.front().hwnd;
            return dialog != nullptr;
        };
        if (!PumpUntil(appeared, 5000)) {
            ADD_FAILURE() << "no dialog appeared";
            finished = true;
            return;
        }
        Driver d(dialog, gui);
        if (const int ms = LingerMs()) Sleep(static_cast<DWORD>(ms));
        answer(d);
        if (!d.WaitClosed()) {
            ADD_FAILURE() << "the dialog is still open; cancelling it";
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        finished = true;
    });
    open();
    // Keep pumping until the driver is done: it may still talk to our windows.
    while (!finished) Pump(10);
    driver.join();
    for (const SeenDialog& box : dialogs.Unexpected()) ADD_FAILURE() << "another box came up: " << box.Summary();
}

}  // namespace vx::test::dialogs
