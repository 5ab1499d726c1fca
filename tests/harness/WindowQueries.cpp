/*
 * Reads the state of windows and common controls for the tests: handles, texts, positions, list
 * contents and tooltips. Top-level searches go through EnumWindows with a callback that filters by
 * process, and HintOf builds on them to reach a control's tooltip. Positions come back as a Place,
 * in coordinates that depend on the function asked. List and tooltip queries pass plain pointers
 * in messages, so they work just for windows of this process. Most failures show as an empty
 * string, a null handle or zeros instead of an error.
 */
#include "WindowQueries.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "FormLayouts.h"

namespace vx::test {

std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

// Right and bottom lie just outside the rectangle, so 10, 20, 110, 70 gives 100 x 50 without
// adding one.
Place PlaceOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

namespace {

struct IdSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK VisitForId(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<IdSearch*>(param);
    if (GetWindowLongA(hwnd, GWL_ID) == search->id) {
        search->found = hwnd;
        // Ends the enumeration, so with duplicate ids the first window visited wins.
        return FALSE;
    }
    return TRUE;
}

struct TopLevelSearch {
    DWORD pid;
    const char* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK VisitTopLevel(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    // Compares case-sensitively; a null className lets every class through.
    if (search->className && ClassName(hwnd) != search->className) return TRUE;
    search->found.push_back(hwnd);
    return TRUE;
}

bool OwnThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

}  // namespace

HWND FindDescendantById(HWND parent, int id) {
    // Id 0 is refused because windows made without an id carry 0, and the search would return an
    // arbitrary one.
    if (!parent || id == 0) return nullptr;
    IdSearch search{id};
    // EnumChildWindows visits every descendant, not only the direct children.
    EnumChildWindows(parent, VisitForId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindControl(HWND form, std::string_view name) {
    return FindDescendantById(form, forms::Vendix73ControlId(vx::TextView(name.data(), name.size())));
}

// Template controls come first, then the form's own; a name found in both lists appears twice.
std::vector<std::string> AllControlNames() {
    std::vector<std::string> names;
    for (const vx::ControlDef& d : forms::TippTemplateControls()) names.emplace_back(d.name);
    for (const vx::ControlDef& d : forms::Vendix73Controls()) names.emplace_back(d.name);
    return names;
}

std::string ClassName(HWND hwnd) {
    char name[256] = {};
    const int n = GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, n > 0 ? n : 0);
}

std::string WindowText(HWND hwnd) {
    if (!hwnd) return {};
    if (OwnThread(hwnd)) {
        // One byte more for the terminator. The reported length can exceed the real one, so the
        // text is cut to the number of characters copied.
        std::string text(GetWindowTextLengthA(hwnd) + 1, '\0');
        text.resize(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size())));
        return text;
    }
    // Another thread's window: never wait long for a thread that is busy.
    std::string text(65536, '\0');
    DWORD_PTR copied = 0;
    // After a second without an answer the result is empty, so an empty text from another thread
    // can also mean that the thread was busy. Callers that poll simply ask again.
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &copied))
        copied = 0;
    text.resize(copied);
    return text;
}

// Looks at the window's own style bit; a disabled parent does not change the answer.
bool IsEnabled(HWND hwnd) { return hwnd && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_DISABLED); }

// Unlike IsWindowVisible, this ignores the parents: a control on a hidden form still counts as
// visible if its own bit is set.
bool HasVisibleStyle(HWND hwnd) { return hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE); }

Place WindowPlace(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return PlaceOf(r);
}

// Left and top are 0 here, as client coordinates start at the window's own client corner.
Place ClientSize(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return PlaceOf(r);
}

Place PlaceIn(HWND hwnd, HWND reference) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Maps both corners at once from screen to the reference's client area: with its client corner
    // at 100, 130, a window at 110, 150 lands at 10, 20.
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&r), 2);
    return PlaceOf(r);
}

Place PlaceInParent(HWND hwnd) {
    // For a popup GetParent can return the owner, which is no frame of reference for its position,
    // so anything but a child is measured on the screen.
    const bool child = GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD;
    return PlaceIn(hwnd, child ? GetParent(hwnd) : HWND_DESKTOP);
}

POINT ClientToScreenPoint(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

// Takes the middle of the client area, not of the whole window, so a click there misses borders
// and title bar. A 410 x 460 client area gives 205, 230 before the shift to screen coordinates.
POINT ScreenCentre(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return ClientToScreenPoint(hwnd, {r.right / 2, r.bottom / 2});
}

std::vector<std::string> ListViewRows(HWND list) {
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[1024] = {};
        LVITEMA item = {};
        // Reads the first column; texts longer than the buffer are cut.
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item)));
        rows.emplace_back(text, n > 0 ? n : 0);
    }
    return rows;
}

int ListViewSelection(HWND list) {
    // Starting at -1 includes row 0 in the search; the result is -1 when nothing is selected.
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string ListViewColumnCaption(HWND list, int column) {
    char text[256] = {};
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT;
    col.pszText = text;
    col.cchTextMax = sizeof text;
    if (!SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&col))) return {};
    return text;
}

std::vector<std::string> ListBoxItems(HWND list) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT writes a terminator too: a text of 5 characters needs 6 bytes and is then cut
        // back to 5.
        std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        const LRESULT n = SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
        items.push_back(text);
    }
    return items;
}

std::string HintOf(HWND control) {
    const HWND top = GetAncestor(control, GA_ROOT);
    for (HWND tip : ProcessTopLevelWindows(TOOLTIPS_CLASSA)) {
        // A tooltip is a top-level window, not a child of the form, so its owner tells which form
        // it serves.
        if (GetWindow(tip, GW_OWNER) != top) continue;
        const int tools = static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < tools; ++i) {
            TOOLINFOA info = {};
            info.cbSize = sizeof info;
            if (!SendMessageA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info))) continue;
            // A tool is registered either by window handle, held in uId, or as an area of the
            // window in hwnd; the flag tells which field to compare.
            const bool isControl = (info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info.uId) == control
                                                                 : info.hwnd == control;
            if (!isControl) continue;
            char text[1024] = {};
            info.lpszText = text;
            // The info filled by the enumeration identifies the tool; the buffer is attached only
            // now, for the text itself.
            SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
            return text;
        }
    }
    return {};
}

std::vector<HWND> ProcessTopLevelWindows(const char* className, bool visibleOnly) {
    TopLevelSearch search{GetCurrentProcessId(), className, visibleOnly, {}};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {
BOOL CALLBACK CollectForeign(HWND hwnd, LPARAM param) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId() && IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}
}  // namespace

std::vector<HWND> ForeignWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectForeign, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Needs a ForeignWindows list taken before the test starts a program. Each visible window of
// another process missing from that list gets a close request, which is posted and not waited for.
void CloseForeignWindowsSince(const std::vector<HWND>& before) {
    for (HWND w : ForeignWindows()) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        std::printf("[ note     ] a started program left a window: %s; closing it\n", Describe(w).c_str());
        PostMessageA(w, WM_CLOSE, 0, 0);
    }
}

// Gives for example: #32770 'Neuer Batch' (100, 100, 300 x 150), with the position in screen
// coordinates.
std::string Describe(HWND hwnd) {
    std::ostringstream out;
    out << ClassName(hwnd) << " '" << WindowText(hwnd) << "' " << WindowPlace(hwnd);
    return out.str();
}

}  // namespace vx::test
