// What the host message tests need beyond the shared harness: a window of
// the test laid over the form (to see the form come to the front), the
// z-order, the popup menu of the form as another thread sees it, and a
// window of the form's own styles that shows what the system makes of a
// requested place.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "WindowQueries.h"

namespace vx::test {

// A plain top-level window of the test, shown over a rectangle of the screen
// without taking the activation or the keyboard focus from the form.
class CoverWindow {
public:
    explicit CoverWindow(const RECT& area);
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // Puts it on top of every other top-level window again (any thread).
    void Raise() const;

private:
    HWND hwnd_ = nullptr;
};

// True when `upper` lies above `lower` in the z-order of the top-level windows.
bool IsAbove(HWND upper, HWND lower);
// "above" / "below", for messages.
std::string RelativeOrder(HWND a, HWND b);

// True when the text holds the number as a whole (not as part of a longer
// number): "-1" is found in "(lParam) -1," but not in "-12".
bool ContainsNumber(const std::string& text, long long number);

// The visible popup menu window (class "#32768") of this process, waited
// for up to the given time; null when none came. Callable from any thread.
HWND WaitForPopupMenu(DWORD timeoutMs);
// Waits until no popup menu window of this process is visible; false when
// one still is after the given time.
bool WaitForPopupMenuGone(DWORD timeoutMs);
// The menu a popup menu window shows (MN_GETHMENU).
HMENU MenuOf(HWND menuWindow);
// An item's text as the menu holds it (caption, a tab, the shortcut).
std::string MenuItemText(HMENU menu, int position);
// The centre of an item on the screen.
POINT MenuItemCentre(HMENU menu, int position);

// A hidden top-level window with the form's styles: the place the system
// gives it for a request is what the form must get for the same request
// (the system keeps a captioned window within its smallest and largest size).
class PlaceOracle {
public:
    explicit PlaceOracle(HWND form);
    ~PlaceOracle();
    PlaceOracle(const PlaceOracle&) = delete;
    PlaceOracle& operator=(const PlaceOracle&) = delete;

    // What the system makes of moving/sizing a window from `from` to the request.
    Place Resolve(const Place& from, const Place& request);

private:
    HWND hwnd_ = nullptr;
};

}  // namespace vx::test
