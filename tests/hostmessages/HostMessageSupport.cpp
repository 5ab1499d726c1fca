/*
 * Gives the host message tests windows of their own to measure the form against, and lets them
 * look at z-order and popup menus from outside. CoverWindow and PlaceOracle each own one window
 * from construction to destruction, built on plain classes that use the default window procedure.
 * Menu checks run in sequence: WaitForPopupMenu finds the window, MenuOf gets its menu, and the
 * item functions read text and position from that.
 */
#include "HostMessageSupport.h"

#include <cctype>
#include <vector>

namespace vx::test {

namespace {

constexpr const char* kCoverClass = "VxTestCover";
constexpr const char* kOracleClass = "VxTestPlaceOracle";

void RegisterPlainClass(const char* name, HBRUSH background) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    wc.hbrBackground = background;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);  // already there: fine
}

struct VisibleOfClass {
    const char* className;
    HWND found = nullptr;
};

// Stops at the first visible match, which is the topmost one. The process check matters because
// "#32768" is the system's menu class, so another program's open menu would match by name too.
BOOL CALLBACK FindVisibleOfClass(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<VisibleOfClass*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd) || ClassName(hwnd) != search->className) return TRUE;
    search->found = hwnd;
    return FALSE;
}

}  // namespace

CoverWindow::CoverWindow(const RECT& area) {
    RegisterPlainClass(kCoverClass, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // Created without WS_VISIBLE and then shown with SW_SHOWNOACTIVATE, so that appearing does not
    // take the activation. Create and destroy it on the same thread, since DestroyWindow fails
    // from another one.
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClass, "cover", WS_POPUP | WS_BORDER,
                            area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        Raise();
    }
}

CoverWindow::~CoverWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void CoverWindow::Raise() const {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool IsAbove(HWND upper, HWND lower) {
    if (!upper || !lower || upper == lower) return false;
    // Walks down from `upper` through its siblings. Windows with different parents never meet on
    // this walk, so the answer is false in both directions and RelativeOrder says "not
    // comparable".
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

std::string RelativeOrder(HWND a, HWND b) {
    if (IsAbove(a, b)) return "above";
    if (IsAbove(b, a)) return "below";
    return "not comparable";
}

bool ContainsNumber(const std::string& text, long long number) {
    const std::string digits = std::to_string(number);
    // A rejected hit moves the search on by one character instead of ending it. For 12 in "112,
    // 12" the hit at index 1 follows a digit and is rejected, and the one at index 5 counts.
    for (size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
        // A minus sign before a non-negative number makes it a different one: 5 is not found in
        // "-5". For a negative number the sign is already part of the digits searched for.
        const bool startsClean = at == 0 || (!std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
                                             (number < 0 || text[at - 1] != '-'));
        const size_t end = at + digits.size();
        const bool endsClean = end >= text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
        if (startsClean && endsClean) return true;
    }
    return false;
}

HWND WaitForPopupMenu(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        VisibleOfClass search{"#32768"};
        EnumWindows(FindVisibleOfClass, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        // The unsigned difference stays right when the tick count wraps around. The check comes
        // after the look, so a timeout of 0 still looks once.
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(10);
    }
}

// Returns true at once when no menu has opened yet, so wait for the menu to appear before using
// this to see it close.
bool WaitForPopupMenuGone(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        VisibleOfClass search{"#32768"};
        EnumWindows(FindVisibleOfClass, reinterpret_cast<LPARAM>(&search));
        if (!search.found) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(10);
    }
}

HMENU MenuOf(HWND menuWindow) {
    DWORD_PTR menu = 0;
    // The thread that owns the menu window answers this, so it must be handling messages; after
    // two seconds without an answer the result is null.
    if (!SendMessageTimeoutA(menuWindow, MN_GETHMENU, 0, 0, SMTO_NORMAL, 2000, &menu)) return nullptr;
    return reinterpret_cast<HMENU>(menu);
}

std::string MenuItemText(HMENU menu, int position) {
    char text[256] = {};
    const int n = GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return std::string(text, n > 0 ? n : 0);
}

POINT MenuItemCentre(HMENU menu, int position) {
    RECT r{};
    // With a null window the system finds the popup's window from the menu handle, so the menu
    // must be on the screen. If the call fails, the zeroed rectangle gives the point (0, 0).
    GetMenuItemRect(nullptr, menu, position, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

PlaceOracle::PlaceOracle(HWND form) {
    RegisterPlainClass(kOracleClass, nullptr);
    // The styles are copied once, here. If the form's styles change later, a new oracle is needed,
    // because the frame and caption styles affect the size limits.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE)) & ~WS_VISIBLE;
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE));
    hwnd_ = CreateWindowExA(exStyle, kOracleClass, "place oracle", style, 0, 0, 100, 100, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

PlaceOracle::~PlaceOracle() {
    if (hwnd_) DestroyWindow(hwnd_);
}

Place PlaceOracle::Resolve(const Place& from, const Place& request) {
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Starts from the form's last known place, so the second call makes the same move the form is
    // asked to make. Reading the window back shows the limits applied: a requested width of 0
    // comes back as the smallest width the system allows for these styles.
    SetWindowPos(hwnd_, nullptr, from.left, from.top, from.width, from.height, flags);
    SetWindowPos(hwnd_, nullptr, request.left, request.top, request.width, request.height, flags);
    return WindowPlace(hwnd_);
}

}  // namespace vx::test
