/*
 * Runs a hidden window on its own thread and records the host messages that reach it. The
 * constructor starts the thread and waits until Run has tried to make the window; Proc then
 * appends notices there while other threads copy or clear them under the same mutex. The
 * destructor posts WM_CLOSE, which leads through WM_DESTROY to the end of the message loop, and
 * joins.
 */
#include "SentListener.h"

#include "HostListener.h"

namespace vx::test {

namespace {
constexpr const char* kClassName = "VxTestSentListener";
}

std::ostream& operator<<(std::ostream& out, const SentNotice& n) {
    return out << "{code " << n.code << ", argument " << n.argument << (n.bySend ? ", sent" : ", NOT sent") << "}";
}

SentListener::SentListener() {
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] { Run(); });
    WaitForSingleObject(ready_, 5000);
}

SentListener::~SentListener() {
    // Posted because DestroyWindow works only on the thread that made the window.
    if (hwnd_) PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    if (thread_.joinable()) thread_.join();
    if (ready_) CloseHandle(ready_);
}

std::vector<SentNotice> SentListener::Heard() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_;
}

void SentListener::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    heard_.clear();
}

void SentListener::Run() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);  // already there from an earlier listener: fine
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Merovax listener (own thread)", WS_POPUP, 0, 0, 1, 1,
                                nullptr, nullptr, wc.hInstance, this);
    // Set before the event, so that Ready() is right once the constructor's wait is over; null if
    // creation failed.
    hwnd_ = hwnd;
    SetEvent(ready_);
    if (!hwnd) return;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
}

LRESULT CALLBACK SentListener::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<SentListener*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Still null for messages that come before WM_NCCREATE; those get the default processing.
    auto* self = reinterpret_cast<SentListener*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == HostListener::Message()) {
        // SendNotifyMessage sets ISMEX_NOTIFY instead, so it counts as not sent.
        const bool sent = (InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
        std::lock_guard<std::mutex> lock(self->mutex_);
        // Keeps the low 32 bits as signed: a wParam of 0xFFFFFFFF is recorded as -1.
        self->heard_.push_back({static_cast<std::int32_t>(wp), static_cast<std::int32_t>(lp), sent});
        return 0;
    }
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace vx::test
