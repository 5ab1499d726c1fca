// Reading the module's windows from a test: finding a control of the batch
// manager form by its layout name, its place, states and texts, the rows of
// a list view and the hint a control shows. All functions are plain reads
// (no input, no waiting) and work on windows of any thread of this process.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vx::test {

// A rectangle as the layouts give it: left, top, width, height.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Place& place);
Place PlaceOf(const RECT& rect);

// The window of a control of the batch manager form, by the name its layout
// row has ("HotSpeedButtonOK", "T206_ListView_BatListe", ...), searched among
// all descendants of `form`. Null when the name is unknown or no such window.
HWND FindControl(HWND form, std::string_view name);
// Any descendant of `parent` with the given GWL_ID; null when none.
HWND FindDescendantById(HWND parent, int id);

// Every control name of the batch manager's layout: the tip frame's rows,
// then the batch manager's own.
std::vector<std::string> AllControlNames();

std::string ClassName(HWND hwnd);
// The window text; a window of another thread is asked with a timeout, so a
// busy thread cannot hang the caller (the text is empty then).
std::string WindowText(HWND hwnd);
bool IsEnabled(HWND hwnd);        // the window's own WS_DISABLED bit is clear
bool HasVisibleStyle(HWND hwnd);  // the window's own WS_VISIBLE bit (a control's Visible)

Place WindowPlace(HWND hwnd);     // GetWindowRect, screen coordinates
Place ClientSize(HWND hwnd);      // GetClientRect: 0, 0, width, height
// The window's rectangle in the client coordinates of its parent (for a
// top-level window: the screen).
Place PlaceInParent(HWND hwnd);
// The window's rectangle in the client coordinates of `reference`.
Place PlaceIn(HWND hwnd, HWND reference);
// The centre of the window's client area, in screen coordinates.
POINT ScreenCentre(HWND hwnd);
POINT ClientToScreenPoint(HWND hwnd, POINT client);

// The captions of all rows of a report list view (first column), in display
// order, and the selected row (-1 for none). Works for owner-data lists too.
std::vector<std::string> ListViewRows(HWND list);
int ListViewSelection(HWND list);
std::string ListViewColumnCaption(HWND list, int column);
// The items of a list box, in order.
std::vector<std::string> ListBoxItems(HWND list);

// The hint (tool tip text) the form shows for a control; empty when the
// control has none. Looks the tool up in the tooltip windows owned by the
// control's top-level window.
std::string HintOf(HWND control);

// Top-level windows of this process, topmost first; with a class name given,
// only windows of that class.
std::vector<HWND> ProcessTopLevelWindows(const char* className = nullptr, bool visibleOnly = false);

// Visible top-level windows of other processes (a console, an explorer).
std::vector<HWND> ForeignWindows();

// Closes the windows of other processes that are not in `before` (a console
// a started batch left behind), saying so in the output.
void CloseForeignWindowsSince(const std::vector<HWND>& before);

// "ClassName 'text' (l, t, w x h)" for failure messages.
std::string Describe(HWND hwnd);

}  // namespace vx::test
