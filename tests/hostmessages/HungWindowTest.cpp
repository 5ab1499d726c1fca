// A program whose window has stopped answering: OK and F12 broadcast to
// every top-level window, and one that does not answer may hold them up
// only briefly. Every window that answers still hears the message before
// the broadcast returns (a send the sender waited for).
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "SentListener.h"

namespace {

using namespace vx::test;

// How long OK or F12 may take with a window that does not answer: the
// module's bounded wait (1 s for each of its windows; Wine gives every GUI
// thread an input-method window besides its own) and room for a busy machine.
constexpr DWORD kBoundMs = 6000;
// After this the hung window answers again, so that the test ends either way.
constexpr DWORD kReleaseAfterMs = 12000;

// Hidden top-level windows (one unless asked for more) whose thread stops
// taking messages once they are made, until it is released.
class HungWindow {
public:
    explicit HungWindow(int count = 1) : count_(count) {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] { Run(); });
        WaitForSingleObject(ready_, 5000);
    }
    ~HungWindow() {
        Release();
        if (thread_.joinable()) thread_.join();
        CloseHandle(ready_);
        CloseHandle(release_);
    }
    HungWindow(const HungWindow&) = delete;
    HungWindow& operator=(const HungWindow&) = delete;

    bool Ready() const { return hwnd_ != nullptr; }
    void Release() { SetEvent(release_); }
    // Whether Windows counts every one of the windows as hung (their thread
    // has taken no message for 5 s).
    bool CountedAsHung() const {
        using IsHungFn = BOOL(WINAPI*)(HWND);
        const auto isHung = reinterpret_cast<IsHungFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "IsHungAppWindow")));
        if (!isHung || !Ready()) return false;
        for (HWND hwnd : windows_)
            if (!isHung(hwnd)) return false;
        return true;
    }

private:
    void Run() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VxTestHungWindow";
        RegisterClassA(&wc);  // already there from an earlier row: fine
        for (int i = 0; i < count_; ++i) {
            HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "hung", WS_POPUP, 0, 0, 1, 1, nullptr,
                                        nullptr, wc.hInstance, nullptr);
            if (!hwnd) break;
            windows_.push_back(hwnd);
        }
        if (static_cast<int>(windows_.size()) == count_) hwnd_ = windows_.front();
        SetEvent(ready_);
        if (!hwnd_) return;
        // Not answering: no message is taken until the release.
        WaitForSingleObject(release_, INFINITE);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        for (HWND hwnd : windows_) DestroyWindow(hwnd);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }

    const int count_;
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    std::vector<HWND> windows_;  // written before ready_ is set
    std::atomic<HWND> hwnd_{nullptr};
    std::thread thread_;
};

// OK (a click) and F12 (a key, in the list): each broadcasts to every
// top-level window.
struct Broadcast {
    const char* what;
    const char* control;  // clicked, or focused for the key
    bool key;             // F12 instead of the click
    HostNotice notice;
};
const Broadcast kBroadcasts[] = {
    {"OK", "HotSpeedButtonOK", false, {9999, 2}},
    {"F12", "T206_ListView_BatListe", true, {200, 0}},
};

class HungWindows : public ModuleTest {
protected:
    // The row's control, given the focus when the row presses a key.
    void Prepare(const Broadcast& row, HWND& control) {
        control = Control(row.control);
        ASSERT_NE(control, nullptr);
        if (row.key) {
            Input().Click(ScreenCentre(control));
            ASSERT_EQ(FocusOf(), control);
        }
    }

    // Clicks OK or presses F12; how long that took.
    DWORD Broadcasting(const Broadcast& row, HWND control) {
        const DWORD start = GetTickCount();
        if (row.key) {
            Input().Key(VK_F12);
        } else {
            Input().Click(ScreenCentre(control));
        }
        return GetTickCount() - start;
    }

    // Heard by the time the command was done: the broadcast waited for them.
    static void ExpectHeardByBoth(const Broadcast& row, const std::vector<SentNotice>& heard,
                                  const std::vector<HostNotice>& heardHere) {
        EXPECT_EQ(heard, (std::vector<SentNotice>{{row.notice.code, row.notice.argument, true}}))
            << "the window of another thread that answers";
        EXPECT_EQ(heardHere, std::vector<HostNotice>{row.notice}) << "the window on the form's thread";
    }
};

TEST_F(HungWindows, AWindowThatDoesNotAnswerHoldsUpOkAndF12OnlyBriefly) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    for (const Broadcast& row : kBroadcasts) {
        SCOPED_TRACE(row.what);
        SentListener answering;
        ASSERT_TRUE(answering.Ready());
        HWND control = nullptr;
        ASSERT_NO_FATAL_FAILURE(Prepare(row, control));
        auto hung = std::make_unique<HungWindow>();
        ASSERT_TRUE(hung->Ready());
        // So that the test ends even if the broadcast waits for it.
        std::thread watchdog([raw = hung.get()] {
            Sleep(kReleaseAfterMs);
            raw->Release();
        });
        Listener().Clear();
        const DWORD took = Broadcasting(row, control);
        const std::vector<SentNotice> heard = answering.Heard();
        const std::vector<HostNotice> heardHere = Listener().Heard();
        std::printf("[ measured ] %s with a window that does not answer: %lu ms\n", row.what, took);
        EXPECT_LT(took, kBoundMs) << row.what << " waited for the window that does not answer";
        ExpectHeardByBoth(row, heard, heardHere);
        hung->Release();
        watchdog.join();
        hung.reset();
    }
}

// Windows that Windows counts as hung (their program has taken no message
// for 5 s) are given up on at once: several of them cost OK and F12 hardly
// anything, where a wait of its own for each would cost a second apiece.
constexpr int kCountedHung = 6;
// Far below the seconds the waits would cost, far above what the
// broadcast itself takes on a busy machine.
constexpr DWORD kCountedHungBoundMs = kCountedHung * 1000 / 2;

TEST_F(HungWindows, WindowsCountedAsHungDoNotHoldUpOkAndF12) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    for (const Broadcast& row : kBroadcasts) {
        SCOPED_TRACE(row.what);
        SentListener answering;
        ASSERT_TRUE(answering.Ready());
        HWND control = nullptr;
        ASSERT_NO_FATAL_FAILURE(Prepare(row, control));
        HungWindow hung(kCountedHung);
        ASSERT_TRUE(hung.Ready());
        // So that the test ends even if the broadcast waits for them.
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::thread watchdog([&hung, done] {
            if (WaitForSingleObject(done, 60000) == WAIT_TIMEOUT) hung.Release();
        });
        const bool counted = PumpUntil([&] { return hung.CountedAsHung(); }, 30000);
        EXPECT_TRUE(counted) << "Windows did not count the windows as hung";
        Listener().Clear();
        const DWORD took = counted ? Broadcasting(row, control) : 0;
        const std::vector<SentNotice> heard = answering.Heard();
        const std::vector<HostNotice> heardHere = Listener().Heard();
        SetEvent(done);
        watchdog.join();
        CloseHandle(done);
        hung.Release();
        if (!counted) continue;
        std::printf("[ measured ] %s with %d windows counted as hung: %lu ms\n", row.what, kCountedHung, took);
        EXPECT_LT(took, kCountedHungBoundMs) << row.what << " waited for windows counted as hung";
        ExpectHeardByBoth(row, heard, heardHere);
    }
}

}  // namespace
