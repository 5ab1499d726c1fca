/*
 * Records the "Merovax" messages that reach a hidden window, as code and argument pairs in order
 * of arrival. The window procedure finds its listener through a pointer stored in the window at
 * creation. Messages are handled on the thread that made the listener, so heard_ has no lock.
 */
#include "HostListener.h"

namespace vx::test {

namespace {
constexpr const char* kClassName = "VxTestHostListener";
}

std::ostream& operator<<(std::ostream& out, const HostNotice& n) {
    return out << "{code " << n.code << ", argument " << n.argument << "}";
}

UINT HostListener::Message() {
    // Registering the same string again gives the same number, in every process of the session, so
    // the sender needs no other arrangement.
    static const UINT message = RegisterWindowMessageA("Merovax");
    return message;
}

HostListener::HostListener() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);  // already there from an earlier listener: fine
    // A real top-level popup, never shown: a message-only window would not receive broadcasts. The
    // last argument hands the listener to Proc.
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Merovax listener", WS_POPUP, 0, 0, 1, 1, nullptr,
                            nullptr, wc.hInstance, this);
}

HostListener::~HostListener() {
    if (hwnd_) DestroyWindow(hwnd_);
}

int HostListener::CountOf(std::int32_t code) const {
    int n = 0;
    for (const HostNotice& h : heard_) n += h.code == code;
    return n;
}

LRESULT CALLBACK HostListener::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<HostListener*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Null for a message that comes before WM_NCCREATE; such messages go to the default procedure.
    auto* self = reinterpret_cast<HostListener*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == Message()) {
        self->heard_.push_back({static_cast<std::int32_t>(wp), static_cast<std::int32_t>(lp)});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace vx::test
