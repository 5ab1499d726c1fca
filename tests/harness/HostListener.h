// A stand-in for the host's ear: a hidden top-level window of the test that
// records every "Merovax" message it receives (the module broadcasts its
// notifications to all top-level windows, hidden ones included). The window
// belongs to the thread that made the listener; a broadcast sent on that
// thread reaches it before the sending call returns.
#pragma once
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace vx::test {

struct HostNotice {
    std::int32_t code = 0;      // wParam
    std::int32_t argument = 0;  // lParam
    bool operator==(const HostNotice&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostNotice& notice);

class HostListener {
public:
    HostListener();
    ~HostListener();
    HostListener(const HostListener&) = delete;
    HostListener& operator=(const HostListener&) = delete;

    HWND Handle() const { return hwnd_; }
    // Everything heard since the listener was made or last cleared, in order.
    const std::vector<HostNotice>& Heard() const { return heard_; }
    int CountOf(std::int32_t code) const;
    void Clear() { heard_.clear(); }

    // The registered message number of "Merovax".
    static UINT Message();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    std::vector<HostNotice> heard_;
};

}  // namespace vx::test
