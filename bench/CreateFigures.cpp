// ModulCreate until the form is visible and painted, beside CreateWindowExA
// of a window with the same controls; and what 1,000 create/free cycles
// leave behind.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Bench.h"
#include "FormLayouts.h"
#include "hostlib/ManifestContext.h"

namespace bench {

namespace {

// ---- The form's windows, as plain windows ----

struct WindowCopy {
    std::string className;
    // A parent stands before its children in the list, so this points to an entry BuildCopy has
    // already made.
    int parent;  // index into the copies, -1 for the top-level window
    DWORD style, exStyle;
    RECT rect;  // in the parent's client coordinates (screen for the top)
    std::string text;
    int font;  // index into the fonts, -1 for none
    bool madeByParent;  // a list view's header: the list makes it itself
    bool icon = false;  // the top-level window: it shows the module's form icon
    // A list view's look beyond its styles: extended style, colours, columns.
    DWORD listExStyle = 0;
    // CLR_NONE stands for a list without a colour of its own; Furnish then sends nothing.
    COLORREF listBack = CLR_NONE, listTextBack = CLR_NONE;
    std::vector<std::pair<std::string, int>> columns;  // caption, width
};

// The form as data: windows in the order CopyWindow met them, the top-level one first, and the
// distinct fonts they refer to by index. BuildCopy can make windows from it after the real form is
// gone.
struct FormCopy {
    HMODULE module = nullptr;  // where the form's icon comes from
    std::vector<WindowCopy> windows;
    std::vector<LOGFONTA> fonts;
};

// Walks the window tree depth first, entering each window before its children. That order gives
// parents the smaller index, which BuildCopy needs to find the handle of a parent it has already
// created.
void CopyWindow(HWND hwnd, int parent, HWND parentHwnd, FormCopy& copy) {
    WindowCopy w;
    w.className = ClassOf(hwnd);
    w.parent = parent;
    w.style = GetWindowLongA(hwnd, GWL_STYLE);
    w.exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    GetWindowRect(hwnd, &w.rect);
    // GetWindowRect gives screen coordinates, while CreateWindowExA places a child relative to its
    // parent's client area. The two points are the rectangle's corners.
    if (parentHwnd) MapWindowPoints(nullptr, parentHwnd, reinterpret_cast<POINT*>(&w.rect), 2);
    w.text = TextOf(hwnd);
    w.font = -1;
    w.madeByParent = parentHwnd && w.className == "SysHeader32" && ClassOf(parentHwnd) == "SysListView32";
    // Only the top-level window is asked for its icon; for the others the flag stays false and
    // Furnish loads none.
    w.icon = !parentHwnd && SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0) != 0;
    if (w.className == "SysListView32") {
        w.listExStyle = static_cast<DWORD>(SendMessageA(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        w.listBack = static_cast<COLORREF>(SendMessageA(hwnd, LVM_GETBKCOLOR, 0, 0));
        w.listTextBack = static_cast<COLORREF>(SendMessageA(hwnd, LVM_GETTEXTBKCOLOR, 0, 0));
        // The number of columns is not asked for: the loop ends at the first index the list
        // refuses, at once for a list without columns. Captions are kept up to 255 characters.
        for (int i = 0;; ++i) {
            char caption[256] = {};
            LVCOLUMNA col = {};
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            col.pszText = caption;
            col.cchTextMax = sizeof caption;
            if (!SendMessageA(hwnd, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col))) break;
            w.columns.emplace_back(caption, col.cx);
        }
    }
    // A null font means the control draws with the system font; it keeps the index -1 and
    // BuildCopy sends it no WM_SETFONT.
    if (HFONT f = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0))) {
        LOGFONTA lf = {};
        if (GetObjectA(f, sizeof lf, &lf)) {
            // Controls with the same LOGFONT share one entry, so the copy creates each distinct
            // font once. `lf` was zeroed first because the comparison covers every byte; two fonts
            // that wrongly differ would only cost an extra entry.
            for (size_t i = 0; i < copy.fonts.size() && w.font < 0; ++i)
                if (memcmp(&copy.fonts[i], &lf, sizeof lf) == 0) w.font = static_cast<int>(i);
            if (w.font < 0) {
                copy.fonts.push_back(lf);
                w.font = static_cast<int>(copy.fonts.size()) - 1;
            }
        }
    }
    copy.windows.push_back(w);
    // The index is kept rather than a reference, because the recursion below adds to the vector
    // and may move its elements.
    const int me = static_cast<int>(copy.windows.size()) - 1;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) CopyWindow(c, me, hwnd, copy);
}

BOOL CALLBACK CountClass(HWND hwnd, LPARAM param) {
    ++(*reinterpret_cast<std::map<std::string, int>*>(param))[ClassOf(hwnd)];
    return TRUE;
}

// Searching backwards from position 0 can only match at the start: "Vx73Form" passes, a name with
// "Vx73" further in does not.
bool IsOwnClass(const std::string& name) { return name.rfind("Vx73", 0) == 0; }

// The module's look for the baseline: the activation context of the
// module's own manifest (Common Controls 6), made once, as a program's own
// manifest gives its process one at the start.
class LookContext {
public:
    // Throws when the context cannot be made, so a LookContext that exists has a context for Get()
    // to return.
    explicit LookContext(HMODULE module) : context_(module) {
        if (!context_.Made()) throw CannotMeasure("cannot make the module's activation context");
    }
    HANDLE Get() const { return context_.Handle(); }

private:
    vx::host::ManifestContext context_;
};

// Active for the scope's lifetime; nothing for INVALID_HANDLE_VALUE.
class Activated {
public:
    explicit Activated(HANDLE context) {
        // Activation applies to the calling thread and stacks; the cookie names this entry for the
        // matching deactivation.
        active_ = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie_);
    }
    ~Activated() {
        // Contexts have to be left in the reverse order on the same thread, which nested scopes do
        // by themselves. Nothing is undone when the activation did not succeed.
        if (active_) DeactivateActCtx(0, cookie_);
    }
    // A copy would deactivate the same cookie a second time.
    Activated(const Activated&) = delete;
    Activated& operator=(const Activated&) = delete;

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

// What the copy's windows need beyond their creation, as a program would
// give them: the form icon, and a list view's extended style, colours and
// columns. The icon is loaded as the form loads it and goes with `fonts`'
// owner (DestroyCopy).
HICON g_copyIcon = nullptr;

// Called by BuildCopy right after each window is made, so this work counts as part of the
// baseline's creation time.
void Furnish(const FormCopy& copy, const WindowCopy& w, HWND h) {
    if (w.icon) {
        // Loaded without LR_SHARED, so the handle belongs to the copy and DestroyCopy must destroy
        // it. One global is enough: only the top-level window has the flag, and each copy is
        // destroyed before the next is built.
        g_copyIcon = static_cast<HICON>(LoadImageA(copy.module, forms::kFormIcon, IMAGE_ICON, 0, 0, 0));
        if (g_copyIcon) SendMessageA(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_copyIcon));
    }
    if (w.className != "SysListView32") return;
    // The first value is the mask of bits to change, the second their new state, so only the bits
    // the form's list had set are touched.
    if (w.listExStyle) SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, w.listExStyle, w.listExStyle);
    if (w.listBack != CLR_NONE) SendMessageA(h, LVM_SETBKCOLOR, 0, w.listBack);
    if (w.listTextBack != CLR_NONE) SendMessageA(h, LVM_SETTEXTBKCOLOR, 0, w.listTextBack);
    for (size_t i = 0; i < w.columns.size(); ++i) {
        // The structure wants a writable char pointer, so the caption is copied out of the const
        // description.
        std::string caption = w.columns[i].first;
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.cx = w.columns[i].second;
        col.pszText = caption.data();
        // Ties the column to the subitem of the same index; column 0 shows the item itself.
        col.iSubItem = static_cast<int>(i);
        SendMessageA(h, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
}

// Destroys what BuildCopy made.
void DestroyCopy(HWND top, std::vector<HFONT>& fonts) {
    // The window goes first and takes its children along; its controls use the fonts and the icon
    // until then.
    DestroyWindow(top);
    for (HFONT f : fonts) DeleteObject(f);
    // Leaves no deleted handles behind in the caller's list.
    fonts.clear();
    if (g_copyIcon) DestroyIcon(g_copyIcon);
    g_copyIcon = nullptr;
}

// Creates the copy, shows and paints it; returns the top-level window.
// `madeAt`: when every window was made, before the showing. `look`: the
// activation context the windows are made, shown and painted in, as in a
// program with that manifest (INVALID_HANDLE_VALUE: none, the plain classes).
HWND BuildCopy(const FormCopy& copy, std::vector<HFONT>& fonts, double* madeAt = nullptr,
               HANDLE look = INVALID_HANDLE_VALUE) {
    // Stays active to the end of the function, so creation, showing and painting all happen in the
    // context, and it is left again even when a window cannot be made.
    Activated active(look);
    for (const LOGFONTA& lf : copy.fonts) fonts.push_back(CreateFontIndirectA(&lf));
    std::vector<HWND> made;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (const WindowCopy& w : copy.windows) {
        if (w.madeByParent) {
            // The list view creates its header itself. The null entry keeps the indexes of `made`
            // in step with copy.windows, on which w.parent relies.
            made.push_back(nullptr);
            continue;
        }
        HWND parent = w.parent >= 0 ? made[w.parent] : nullptr;
        // The top-level window starts hidden, so nothing is painted before the last child exists.
        // The children keep their own visible bit and appear together with it.
        const DWORD style = w.parent >= 0 ? w.style : (w.style & ~WS_VISIBLE);
        HWND h = CreateWindowExA(w.exStyle, w.className.c_str(), w.text.c_str(), style, w.rect.left, w.rect.top,
                                 w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, parent, nullptr, instance,
                                 nullptr);
        if (!h) throw CannotMeasure("cannot make a window of the class " + w.className);
        // FALSE asks for no redraw; the painting comes once, at the end.
        if (w.font >= 0) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[w.font]), FALSE);
        Furnish(copy, w, h);
        made.push_back(h);
    }
    if (madeAt) *madeAt = Now();
    // Entry 0 is the top-level window, because CopyWindow enters the window it is given before any
    // other.
    ShowWindow(made[0], SW_SHOW);
    Paint(made[0]);
    return made[0];
}

// ---- Messages, counted on this thread ----

std::map<UINT, long>* g_census = nullptr;
// Null when the caller did not ask for the split by class.
std::map<std::string, long>* g_byClass = nullptr;

void CountOne(HWND hwnd, UINT message) {
    ++(*g_census)[message];
    if (g_byClass) ++(*g_byClass)[ClassOf(hwnd)];
}

// A WH_CALLWNDPROC hook sees messages that are sent, before the window procedure gets them. Posted
// ones do not pass here, which is why Census also installs CountPosted.
LRESULT CALLBACK CountSent(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && g_census) {
        const auto* m = reinterpret_cast<CWPSTRUCT*>(lp);
        CountOne(m->hwnd, m->message);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK CountPosted(int code, WPARAM wp, LPARAM lp) {
    // The hook also runs when a message is only peeked at and stays in the queue; counting just
    // the removals counts each posted message once.
    if (code == HC_ACTION && wp == PM_REMOVE && g_census) {
        const auto* m = reinterpret_cast<MSG*>(lp);
        CountOne(m->hwnd, m->message);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The messages this thread's windows get while `run` runs, by message (and,
// when asked, by the class of the window that gets them).
std::map<UINT, long> Census(const std::function<void()>& run, std::map<std::string, long>* byClass = nullptr) {
    // The hooks cover only this thread, so neither BoxWatcher's own work nor another program's
    // windows are counted.
    std::map<UINT, long> census;
    HHOOK sent = SetWindowsHookExA(WH_CALLWNDPROC, CountSent, nullptr, GetCurrentThreadId());
    HHOOK posted = SetWindowsHookExA(WH_GETMESSAGE, CountPosted, nullptr, GetCurrentThreadId());
    // The hooks do nothing while this is null, so only what happens during `run` is counted.
    g_census = &census;
    g_byClass = byClass;
    run();
    g_census = nullptr;
    g_byClass = nullptr;
    if (sent) UnhookWindowsHookEx(sent);
    if (posted) UnhookWindowsHookEx(posted);
    return census;
}

std::string MessageName(UINT m) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_SETFONT, "WM_SETFONT"}, {WM_GETFONT, "WM_GETFONT"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_COMMAND, "WM_COMMAND"}, {WM_NOTIFY, "WM_NOTIFY"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"}, {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_SETREDRAW, "WM_SETREDRAW"}, {WM_ENABLE, "WM_ENABLE"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"}, {WM_NOTIFYFORMAT, "WM_NOTIFYFORMAT"}, {WM_QUERYUISTATE, "WM_QUERYUISTATE"},
        {WM_CHANGEUISTATE, "WM_CHANGEUISTATE"}, {WM_UPDATEUISTATE, "WM_UPDATEUISTATE"}, {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_SETICON, "WM_SETICON"},
        {WM_TIMER, "WM_TIMER"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_IME_SETCONTEXT, "WM_IME_SETCONTEXT"},
        {WM_IME_NOTIFY, "WM_IME_NOTIFY"}, {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"}, {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"}, {WM_SYNCPAINT, "WM_SYNCPAINT"},
    };
    const auto it = names.find(m);
    if (it != names.end()) return it->second;
    char buf[32];
    // Messages without a fixed name are shown by their range: 0x1005 gives "LVM/HDM+0x5", 0x0401
    // gives "WM_USER+1". From 0xC000 up the numbers come from RegisterWindowMessage and can differ
    // from one session to the next. What is left is plain hex, such as "0x1203".
    if (m >= 0x1000 && m < 0x1200) std::snprintf(buf, sizeof buf, "LVM/HDM+0x%X", m - 0x1000);
    else if (m >= WM_USER && m < 0x1000) std::snprintf(buf, sizeof buf, "WM_USER+%u", m - WM_USER);
    else if (m >= 0xC000) std::snprintf(buf, sizeof buf, "registered 0x%X", m);
    else std::snprintf(buf, sizeof buf, "0x%04X", m);
    return buf;
}

// "1,234 messages: 120 WM_SETFONT, ..." with the largest counts first.
std::string DescribeCensus(const std::map<UINT, long>& census, int top) {
    // The count stands first in the pair, so the ordinary comparison sorts by it; the reverse
    // iterators put the largest in front, and equal counts by the higher message number.
    std::vector<std::pair<long, UINT>> byCount;
    long total = 0;
    for (const auto& [m, n] : census) {
        byCount.emplace_back(n, m);
        total += n;
    }
    std::sort(byCount.rbegin(), byCount.rend());
    std::string out = FormatCount(total) + " messages";
    // Only `top` kinds are listed, while the total before them covers every message, so the listed
    // counts may add up to less.
    for (int i = 0; i < top && i < static_cast<int>(byCount.size()); ++i)
        out += std::string(i ? ", " : ": ") + std::to_string(byCount[i].first) + " " + MessageName(byCount[i].second);
    return out;
}

// "+24 WM_WINDOWPOSCHANGING (24 vs 0), ...": where ours differs from the
// baseline, the largest differences first.
std::string DescribeDifference(const std::map<UINT, long>& ours, const std::map<UINT, long>& baseline, int top) {
    std::map<UINT, std::pair<long, long>> both;
    // Indexing creates a missing entry with zeros, so a message only one side got still appears,
    // for instance as 3 vs 0.
    for (const auto& [m, n] : ours) both[m].first = n;
    for (const auto& [m, n] : baseline) both[m].second = n;
    std::vector<std::pair<long, UINT>> byDifference;
    for (const auto& [m, counts] : both)
        if (counts.first != counts.second) byDifference.emplace_back(counts.first - counts.second, m);
    // Sorted by size without the sign, so -30 comes before +24: a message we get less often is as
    // telling as one we get more often.
    std::sort(byDifference.begin(), byDifference.end(),
              [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    std::string out;
    for (int i = 0; i < top && i < static_cast<int>(byDifference.size()); ++i) {
        const auto [d, m] = byDifference[i];
        // The plus is added by hand; to_string writes the minus itself.
        out += std::string(i ? ", " : "") + (d > 0 ? "+" : "") + std::to_string(d) + " " + MessageName(m) + " (" +
               std::to_string(both[m].first) + " vs " + std::to_string(both[m].second) + ")";
    }
    return out.empty() ? "none" : out;
}

// ---- The time in each message, by the class that gets it ----

struct OpenMessage {
    std::string what;  // "class message"
    double start;
    double inner;  // in the messages it sent
};
// A stack, because a window procedure can send further messages before it returns: the last entry
// is the innermost message still running. TimeSent pushes and TimeReturned pops.
std::vector<OpenMessage>* g_open = nullptr;
std::map<std::string, double>* g_own = nullptr;  // time in the message itself, without those it sent

LRESULT CALLBACK TimeSent(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && g_open) {
        const auto* m = reinterpret_cast<CWPSTRUCT*>(lp);
        // The label is made before the clock is read, so looking up the names does not count
        // towards this message. It still falls into the one that sent it, which is one reason the
        // report says "with the hooks".
        std::string what = ClassOf(m->hwnd) + " " + MessageName(m->message);
        g_open->push_back({std::move(what), Now(), 0});
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK TimeReturned(int code, WPARAM wp, LPARAM lp) {
    // The stack can be empty when a message returns that was already under way as the timing
    // began; that one is left out.
    if (code == HC_ACTION && g_open && !g_open->empty()) {
        const OpenMessage done = g_open->back();
        g_open->pop_back();
        // The message's whole time, nested ones included. Say one runs from 0 to 5 ms and sends
        // another from 1 to 3 ms: the inner one gets 2 ms of its own and adds 2 to the outer's
        // `inner`, and the outer is left with 5 - 2 = 3 ms.
        const double t = Now() - done.start;
        (*g_own)[done.what] += t - done.inner;
        // The sender is charged the full time, not just the own part, so deeper levels are already
        // taken out of it too.
        if (!g_open->empty()) g_open->back().inner += t;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The time `run` spends in the sent messages of this thread's windows, by
// class and message (each without the messages it sends in turn); the
// rest ("outside messages") is the calls themselves.
std::map<std::string, double> MessageTimes(const std::function<void()>& run) {
    std::vector<OpenMessage> open;
    std::map<std::string, double> own;
    HHOOK sent = SetWindowsHookExA(WH_CALLWNDPROC, TimeSent, nullptr, GetCurrentThreadId());
    // This hook runs after the window procedure has returned, so together with the first it
    // encloses the handling of each sent message.
    HHOOK returned = SetWindowsHookExA(WH_CALLWNDPROCRET, TimeReturned, nullptr, GetCurrentThreadId());
    g_open = &open;
    g_own = &own;
    const double t0 = Now();
    run();
    const double total = Now() - t0;
    g_open = nullptr;
    g_own = nullptr;
    if (sent) UnhookWindowsHookEx(sent);
    if (returned) UnhookWindowsHookEx(returned);
    double inMessages = 0;
    for (const auto& [what, t] : own) inMessages += t;
    // Own times do not overlap, so they can be summed; the rest of the total was spent outside any
    // sent message, in the calls themselves and in handling posted messages.
    own["outside messages"] = total - inMessages;
    return own;
}

// Ours against the baseline, the largest differences first, medians of `runs`.
std::string DescribeMessageTimes(Module& module, const FormCopy& copy, HANDLE look, int runs) {
    // Keyed by "class message". A label that does not occur in some run gets no sample from it, so
    // its median covers just the runs where it did occur.
    std::map<std::string, Samples> ours, baseline;
    for (int r = 0; r < runs; ++r) {
        // Only the creation is timed; the form is freed after the loop, outside the hooks.
        for (const auto& [what, t] : MessageTimes([&] { module.Create(); })) ours[what].Add(t);
        module.Free();
        std::vector<HFONT> fonts;
        HWND top = nullptr;
        for (const auto& [what, t] : MessageTimes([&] { top = BuildCopy(copy, fonts, nullptr, look); }))
            baseline[what].Add(t);
        DestroyCopy(top, fonts);
        // Handles what the destruction left in the queue, so it does not fall into the next run.
        Drain();
    }
    std::map<std::string, std::pair<double, double>> both;
    // A label found on one side only keeps 0 for the other and so ranks by its full time.
    for (const auto& [what, s] : ours) both[what].first = s.Median();
    for (const auto& [what, s] : baseline) both[what].second = s.Median();
    std::vector<std::pair<double, std::string>> byDifference;
    double oursTotal = 0, baselineTotal = 0;
    for (const auto& [what, t] : both) {
        byDifference.emplace_back(t.first - t.second, what);
        // The totals include every label, not just the sixteen that are printed.
        oursTotal += t.first;
        baselineTotal += t.second;
    }
    std::sort(byDifference.begin(), byDifference.end(),
              [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    char buf[160];
    std::string out;
    for (size_t i = 0; i < byDifference.size() && i < 16; ++i) {
        const auto& [d, what] = byDifference[i];
        // The values are kept in seconds and become milliseconds here; snprintf cuts an overlong
        // label instead of running past the buffer.
        std::snprintf(buf, sizeof buf, "%s%s %+.2f (%.2f vs %.2f)", i ? ", " : "", what.c_str(), d * 1000,
                      both[what].first * 1000, both[what].second * 1000);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "; sums of the medians %.1f vs %.1f ms, with the hooks (medians of %d runs)",
                  oursTotal * 1000, baselineTotal * 1000, runs);
    return out + buf;
}

// ---- Where the time of one ModulCreate goes ----

// When this thread made its first top-level window (the form) and when
// that window got its first WM_PAINT, which comes before its children's.
// Only a CBT hook and the form's own procedure look: a hook on every
// message would cost more than what it measures.
struct Marks {
    // Zero means not seen yet; DescribePhases refuses to report when either mark is still zero.
    double firstWindow = 0, firstPaint = 0;
    HWND form = nullptr;
    // The procedure the form had before MarkPaint was put in front of it; MarkPaint passes the
    // messages on to it.
    WNDPROC formProc = nullptr;
};
Marks* g_marks = nullptr;

LRESULT CALLBACK MarkPaint(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Only the first WM_PAINT sets the mark, and the clock is read before the form's own procedure
    // runs, so the painting itself falls into the phase after it.
    if (msg == WM_PAINT && g_marks && hwnd == g_marks->form && !g_marks->firstPaint) g_marks->firstPaint = Now();
    const WNDPROC proc = g_marks && hwnd == g_marks->form ? g_marks->formProc : nullptr;
    // CallWindowProcA is needed instead of a direct call, as the value SetWindowLongA returned may
    // be a handle that only it understands.
    return proc ? CallWindowProcA(proc, hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MarkWindow(int code, WPARAM wp, LPARAM lp) {
    // The CBT hook runs before the new window gets its first message. Three tests pick the form:
    // none has been found yet, the window has no parent, and its class is "Vx73Form"; other
    // top-level windows made on the way are passed over.
    if (code == HCBT_CREATEWND && g_marks && !g_marks->form &&
        !reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs->hwndParent && ClassOf(reinterpret_cast<HWND>(wp)) == "Vx73Form") {
        g_marks->firstWindow = Now();
        g_marks->form = reinterpret_cast<HWND>(wp);
        // The address goes through a LONG, so this needs a 32-bit process.
        g_marks->formProc = reinterpret_cast<WNDPROC>(
            SetWindowLongA(g_marks->form, GWL_WNDPROC, reinterpret_cast<LONG>(&MarkPaint)));
    }
    // A nonzero result would forbid the window, so the answer of the next hook is handed back
    // unchanged.
    return CallNextHookEx(nullptr, code, wp, lp);
}

Marks Marked(const std::function<void()>& run) {
    Marks marks;
    HHOOK cbt = SetWindowsHookExA(WH_CBT, MarkWindow, nullptr, GetCurrentThreadId());
    g_marks = &marks;
    run();
    if (cbt) UnhookWindowsHookEx(cbt);
    // The form keeps the procedure until it is destroyed (by the caller, now).
    return marks;
}

std::string Ms(const Samples& s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", s.Median() * 1000);
    return buf;
}

// ModulCreate's phases beside the baseline's, medians of `runs` runs.
std::string DescribePhases(Module& module, const FormCopy& copy, HANDLE look, int runs) {
    // Four phases of ours lie end to end: with the first window at 2 ms, the first paint at 12,
    // the return at 15 and the end at 16, they are 2, 10, 3 and 1 ms. The baseline has two, which
    // meet at madeAt.
    Samples before, windows, afterPaint, repaint, madeCopy, shownCopy;
    for (int i = 0; i < runs; ++i) {
        double total = 0, returned = 0;
        double t0 = 0;
        const Marks m = Marked([&] {
            // Read just before the call, because the marks are absolute times while Module::Create
            // gives spans from its own start. Adding `returned` to this treats the two starts as
            // one.
            t0 = Now();
            module.Create(&total, &returned);
        });
        module.Free();
        g_marks = nullptr;
        // With a mark missing, the differences below would be taken against 0 and come out as
        // nonsense.
        if (!m.firstWindow || !m.firstPaint) throw CannotMeasure("ModulCreate's first window or paint was not seen");
        before.Add(m.firstWindow - t0);
        windows.Add(m.firstPaint - m.firstWindow);
        afterPaint.Add(t0 + returned - m.firstPaint);
        repaint.Add(total - returned);

        std::vector<HFONT> fonts;
        double madeAt = 0;
        const double c0 = Now();
        HWND top = BuildCopy(copy, fonts, &madeAt, look);
        const double end = Now();
        DestroyCopy(top, fonts);
        Drain();
        // Making ends when the last window exists and is furnished; showing and painting is the
        // rest up to `end`.
        madeCopy.Add(madeAt - c0);
        shownCopy.Add(end - madeAt);
    }
    // Each phase has its own median, possibly from a different run, so the printed phases need not
    // add up to the median of the whole.
    return "before the first window (the layout's values, the creation handler, the host's setters, the show "
           "handler) " + Ms(before) + "; making and showing the windows until the first paint " + Ms(windows) +
           " (the baseline, making them: " + Ms(madeCopy) + "); from the first paint until ModulCreate returns (the "
           "first paint, the language handler) " + Ms(afterPaint) + " (the baseline's showing and paint: " +
           Ms(shownCopy) +
           "); painting what changed after the first paint " + Ms(repaint) + " (medians of " +
           std::to_string(runs) + " runs)";
}

// ---- Where the time goes, window by window ----

struct Creation {
    std::string className;
    double at;  // when CreateWindowEx began making it
};
// Null outside Creations, which turns the hook into a mere pass-through.
std::vector<Creation>* g_creations = nullptr;

LRESULT CALLBACK NoteCreation(int code, WPARAM wp, LPARAM lp) {
    // The class is read before the clock, so finding the name is charged to the window before this
    // one.
    if (code == HCBT_CREATEWND && g_creations) g_creations->push_back({ClassOf(reinterpret_cast<HWND>(wp)), Now()});
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The windows `run` makes on this thread, in order, and when it ended.
std::vector<Creation> Creations(const std::function<void()>& run, double& end) {
    std::vector<Creation> made;
    HHOOK cbt = SetWindowsHookExA(WH_CBT, NoteCreation, nullptr, GetCurrentThreadId());
    g_creations = &made;
    run();
    // Taken before the hook is removed, so the removal does not count as time of the last window.
    end = Now();
    g_creations = nullptr;
    if (cbt) UnhookWindowsHookEx(cbt);
    return made;
}

// Each window's time from its CreateWindowEx to the next one's (its
// creation messages and whatever is done to it before the next), and the
// last one's until painted, ours beside the baseline's; medians of `runs`.
std::string DescribeWindowTimes(Module& module, const FormCopy& copy, HANDLE look, int runs) {
    std::vector<Samples> ours, baseline;
    std::vector<std::string> oursClasses, baselineClasses;
    Samples oursBefore, oursTotal, baselineTotal;
    // Turns creation times into spans: windows begun at 0, 2 and 5 ms with the end at 9 give 2, 3
    // and 4 ms. Samples are gathered by position, so the spans belong together only as long as
    // each run makes its windows in the same order. The class names are those of the latest run
    // that reached the position.
    auto add = [](std::vector<Samples>& into, std::vector<std::string>& classes, const std::vector<Creation>& made,
                  double end) {
        // Grows to the longest run seen; a shorter run adds nothing to the later positions.
        if (into.size() < made.size()) into.resize(made.size());
        classes.resize(std::max(classes.size(), made.size()));
        for (size_t i = 0; i < made.size(); ++i) {
            into[i].Add((i + 1 < made.size() ? made[i + 1].at : end) - made[i].at);
            classes[i] = made[i].className;
        }
    };
    for (int r = 0; r < runs; ++r) {
        double end = 0, t0 = 0;
        const auto mine = Creations([&] {
            t0 = Now();
            module.Create();
        }, end);
        module.Free();
        // A run in which no window was seen has no first one to measure from, so it adds nothing
        // here.
        if (!mine.empty()) {
            oursBefore.Add(mine.front().at - t0);
            oursTotal.Add(end - t0);
        }
        add(ours, oursClasses, mine, end);
        std::vector<HFONT> fonts;
        HWND top = nullptr;
        const double b0 = Now();
        // `end` is used again for the baseline; our spans were already added above.
        const auto theirs = Creations([&] { top = BuildCopy(copy, fonts, nullptr, look); }, end);
        baselineTotal.Add(end - b0);
        DestroyCopy(top, fonts);
        Drain();
        add(baseline, baselineClasses, theirs, end);
    }
    auto ms = [](double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", s * 1000);
        return std::string(buf);
    };
    // Only ours gets this span: between its start and the form's first window the module does work
    // of its own, while the baseline's time so far is in its total alone.
    std::string out = "before the first window: ours " + ms(oursBefore.Median()) + " ms; then";
    std::map<std::string, std::pair<double, double>> byClass;
    const size_t n = std::max(ours.size(), baseline.size());
    for (size_t i = 0; i < n; ++i) {
        // The two sides are paired by position. Where one has fewer windows it shows "-" and 0,
        // and where the classes differ the baseline's is named beside ours.
        const std::string name = i < oursClasses.size() ? oursClasses[i] : "-";
        const std::string other = i < baselineClasses.size() ? baselineClasses[i] : "-";
        const double a = i < ours.size() ? ours[i].Median() : 0, b = i < baseline.size() ? baseline[i].Median() : 0;
        out += std::string(i ? ", " : " ") + std::to_string(i + 1) + " " + name +
               (name == other ? "" : " (baseline: " + other + ")") + " " + ms(a) + " vs " + ms(b);
        // Each side is booked under its own class, so the sums by class stay right even where the
        // pairs above do not match.
        byClass[name].first += a;
        byClass[other].second += b;
    }
    out += " ms (the last: until painted). By class, sums of those medians (ours vs baseline, ms):";
    bool first = true;
    for (const auto& [name, t] : byClass) {
        out += std::string(first ? " " : ", ") + name + " " + ms(t.first) + " vs " + ms(t.second);
        first = false;
    }
    return out + ". Totals with the hook: ours " + ms(oursTotal.Median()) + " ms, baseline " +
           ms(baselineTotal.Median()) + " ms (medians of " + std::to_string(runs) + " runs)";
}

// What the activation context costs by itself: making and releasing it
// from the module's manifest (what a form of the module does when no other
// is alive), and activating and deactivating it.
std::string DescribeContextCost(HMODULE module, HANDLE look) {
    // `look` must be a live context: it is only activated here, while the first measurement makes
    // contexts of its own.
    Samples make, activate;
    for (int r = 0; r < 15; ++r) {
        const double t0 = Now();
        {
            LookContext context(module);
        }
        make.Add(Now() - t0);
        const double t1 = Now();
        // One activation is too short to time alone, so a batch is timed and divided: 48 us for
        // the 24 is 2 us each.
        for (int i = 0; i < 24; ++i) {
            Activated active(look);
        }
        activate.Add((Now() - t1) / 24);
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "CreateActCtxA + ReleaseActCtx from the module's manifest %.2f ms, one "
                  "ActivateActCtx + DeactivateActCtx %.1f us (medians of 15)",
                  make.Median() * 1000, activate.Median() * 1e6);
    return buf;
}

// ---- What the process holds ----

using MemoryInfoFn = BOOL(WINAPI*)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
using GuiResourcesFn = DWORD(WINAPI*)(HANDLE, DWORD);

// Looked up at run time, first in psapi.dll, then under its K32 name in kernel32.dll. The library
// stays loaded, because the pointer is kept for the whole run. It is null when neither has it, and
// Take then leaves its byte counts at -1.
MemoryInfoFn MemoryInfo() {
    static MemoryInfoFn fn = [] {
        HMODULE psapi = LoadLibraryA("psapi.dll");
        auto f = Lookup<MemoryInfoFn>(psapi, "GetProcessMemoryInfo");
        if (!f) f = Lookup<MemoryInfoFn>(GetModuleHandleA("kernel32.dll"), "K32GetProcessMemoryInfo");
        return f;
    }();
    return fn;
}

GuiResourcesFn GuiResources() {
    static GuiResourcesFn fn = Lookup<GuiResourcesFn>(GetModuleHandleA("user32.dll"), "GetGuiResources");
    return fn;
}

// What the process holds at one moment; CycleFigures compares one from before the cycles with one
// from after. The value -1 means not known, which a measured 0 must not be mistaken for.
struct Snapshot {
    long long privateBytes = -1;
    long long pagefileBytes = -1;  // Wine: the anonymous resident memory
    long long heapBytes = -1;  // busy blocks of all heaps
    long long processHeap = 0, crtHeap = 0;  // of which the process heap's, the C runtime's
    int windows = 0;
    long gdi = -1, user = -1;  // GetGuiResources; -1 when it reports nothing
    long gdiProbed = 0;        // GDI objects found by asking every handle value
    long menusProbed = 0;
};

// The C runtime's heap (malloc, new): the module's own objects live there.
HANDLE CrtHeap() {
    using GetHeapFn = intptr_t(__cdecl*)();
    // The address is looked up once, but the function is asked for the heap on each call. Null
    // when the export is missing.
    static const auto fn = Lookup<GetHeapFn>(GetModuleHandleA("msvcrt.dll"), "_get_heap_handle");
    return fn ? reinterpret_cast<HANDLE>(fn()) : nullptr;
}

void WalkHeaps(Snapshot& s) {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    // When there are more heaps than fit, the function returns their number and the array is not
    // to be used. heapBytes then stays -1 and the report says "n/a".
    if (n == 0 || n > 64) return;
    s.heapBytes = 0;
    for (DWORD i = 0; i < n; ++i) {
        // The lock keeps other threads from changing the heap during the walk. A heap that cannot
        // be locked is missing from the sum.
        if (!HeapLock(heaps[i])) continue;
        long long busy = 0;
        // A zeroed entry tells HeapWalk to begin at the start; after that it goes on from what the
        // entry holds, so the same one is passed each time.
        PROCESS_HEAP_ENTRY e = {};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += e.cbData;
        HeapUnlock(heaps[i]);
        s.heapBytes += busy;
        // Two separate tests, so if the C runtime uses the process heap, both fields get the same
        // number.
        if (heaps[i] == GetProcessHeap()) s.processHeap = busy;
        if (heaps[i] == CrtHeap()) s.crtHeap = busy;
    }
}

Snapshot Take() {
    // Waiting messages are handled first, so that what they still release is not counted as held.
    Drain();
    Snapshot s;
    if (MemoryInfoFn f = MemoryInfo()) {
        // The older structure followed by the private usage, the layout of
        // PROCESS_MEMORY_COUNTERS_EX. The size given in `cb` and in the call tells the function
        // that the extra field is there.
        struct {
            PROCESS_MEMORY_COUNTERS base;
            SIZE_T privateUsage;
        } pmc = {};
        pmc.base.cb = sizeof pmc;
        if (f(GetCurrentProcess(), &pmc.base, sizeof pmc)) {
            s.privateBytes = pmc.privateUsage;
            s.pagefileBytes = pmc.base.PagefileUsage;
        }
    }
    WalkHeaps(s);
    s.windows = CountProcessWindows();
    if (GuiResourcesFn f = GuiResources()) {
        SetLastError(0);
        const DWORD gdi = f(GetCurrentProcess(), 0 /* GR_GDIOBJECTS */);
        const DWORD user = f(GetCurrentProcess(), 1 /* GR_USEROBJECTS */);
        // Two zeros are taken as no report rather than as a count, and both fields stay -1;
        // CycleFigures then turns to the probed numbers.
        if (gdi != 0 || user != 0) {
            s.gdi = gdi;
            s.user = user;
        }
    }
    // Tries every nonzero 16-bit value as a handle and counts those the system recognises. It is
    // done in each snapshot, but the result is shown only when GetGuiResources gave nothing.
    for (UINT_PTR h = 1; h < 0x10000; ++h) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h))) ++s.gdiProbed;
        if (IsMenu(reinterpret_cast<HMENU>(h))) ++s.menusProbed;
    }
    return s;
}

std::string Change(long long before, long long after) {
    const long long d = after - before;
    // Gives "+3 (5 -> 8)", "-3 (8 -> 5)" or "0 (5 -> 5)"; FormatCount supplies the minus.
    return (d > 0 ? "+" : "") + FormatCount(d) + " (" + FormatCount(before) + " -> " + FormatCount(after) + ")";
}

}  // namespace

// Describes the real form once, then times it against the copies, and only afterwards runs the
// passes with hooks. That order keeps the cost of the hooks out of the timed rows. Every step here
// frees the form it created before the next begins.
void CreateFigures(const Options& options, Module& module, Table& table) {
    // Each run starts without stored settings, so values left in the registry do not change what
    // the module does.
    RegistryState::Clean();
    // Warm up, then take the form's windows as they are once shown.
    for (int i = 0; i < 2; ++i) {
        module.Create();
        module.Free();
    }
    HWND form = module.Create();
    FormCopy copy;
    copy.module = module.Handle();
    CopyWindow(form, -1, nullptr, copy);
    // The controls and their classes as EnumChildWindows sees them; the copy
    // (walked with GetWindow, to keep who holds whom) must have the same.
    std::map<std::string, int> classes, copied;
    EnumChildWindows(form, CountClass, reinterpret_cast<LPARAM>(&classes));
    module.Free();
    // Starts at 1, because entry 0 is the form itself, which EnumChildWindows does not report.
    for (size_t i = 1; i < copy.windows.size(); ++i) ++copied[copy.windows[i].className];
    // Compares how many windows of each class there are. A window that either walk missed shows up
    // here, before any time is taken against an incomplete baseline.
    if (copied != classes) throw CannotMeasure("the form's windows could not be copied");
    std::string census;
    for (const auto& [name, count] : classes) census += (census.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    // The baseline creates its windows for the program's own instance, so the toolkit's class
    // names have to exist there too. The plain ones do nothing beyond DefWindowProcA, which leaves
    // the toolkit's work on our side of the comparison.
    for (const WindowCopy& w : copy.windows)
        if (IsOwnClass(w.className) && !RegisterPlainClass(w.className))
            throw CannotMeasure("cannot register a plain class " + w.className);

    const LookContext look(module.Handle());
    // A full run makes 3 + 15 rounds, a quick one 1 + 5; the warm-up rounds are not kept.
    const int warm = options.quick ? 1 : 3, runs = options.quick ? 5 : 15;
    Samples ours, baseline, bare;
    // Times the building up to the paint; destroying the copy and emptying the queue come after
    // the second reading, as ours leaves out Free().
    auto copyTime = [&](HANDLE context) {
        std::vector<HFONT> fonts;
        const double t0 = Now();
        HWND top = BuildCopy(copy, fonts, nullptr, context);
        const double t1 = Now();
        DestroyCopy(top, fonts);
        Drain();
        return t1 - t0;
    };
    // The order of the closures must match that of the Samples in the last list. Rotating the
    // three keeps any one from always running right after the same state of caches and memory.
    MeasureRotating(warm, runs,
                    {[&] {
                         double seconds = 0;
                         module.Create(&seconds);
                         module.Free();
                         return seconds;
                     },
                     [&] { return copyTime(look.Get()); }, [&] { return copyTime(INVALID_HANDLE_VALUE); }},
                    {&ours, &baseline, &bare});
    table.AddTimed("ModulCreate -> form visible and painted", ours, baseline, 1.25, "<= 1.25x");
    // A limit of 0 leaves this row without a verdict; it shows what the activation context adds to
    // the baseline.
    table.AddTimed("  against bare windows (no activation context)", ours, bare, 0, "(comparison)");
    std::map<std::string, long> oursByClass, baselineByClass;
    // Counted in a single run of each side, with the hooks in place, so the time it takes is not
    // used.
    const auto oursCensus = Census([&] { module.Create(); }, &oursByClass);
    module.Free();
    std::vector<HFONT> censusFonts;
    HWND censusTop = nullptr;
    const auto baselineCensus =
        Census([&] { censusTop = BuildCopy(copy, censusFonts, nullptr, look.Get()); }, &baselineByClass);
    DestroyCopy(censusTop, censusFonts);
    Drain();
    auto total = [](const std::map<UINT, long>& census) {
        long n = 0;
        for (const auto& entry : census) n += entry.second;
        return n;
    };
    Row messages;
    messages.figure = "messages sent by one ModulCreate until painted";
    messages.runs = 1;
    messages.ours = FormatCount(total(oursCensus));
    messages.baseline = FormatCount(total(baselineCensus));
    // A baseline without messages gives 0 instead of a division by zero, and the verdict below
    // asks for more than 0, so a count that failed reads as missed. 105 against 100 is 1.05 and
    // met; 120 against 100 is missed.
    const double messageRatio = total(baselineCensus) ? static_cast<double>(total(oursCensus)) / total(baselineCensus) : 0;
    messages.ratio = FormatRatio(messageRatio);
    messages.goal = "<= 1.1x";
    messages.verdict = messageRatio > 0 && messageRatio <= 1.1 ? Verdict::Met : Verdict::Missed;
    table.Add(messages);
    // One is taken off the number of windows for the top-level one, which the text names
    // separately.
    table.AddNote("ModulCreate's baseline: one top-level window and " + std::to_string(copy.windows.size() - 1) +
                  " child windows of the form's classes, texts, places and fonts: " + census +
                  " (the toolkit's own classes as plain DefWindowProc classes), made, shown and painted in the "
                  "activation context of the module's manifest (Common Controls 6), made once and activated "
                  "once around them, as a program with that manifest would; the second row: the same windows "
                  "without it (the system's plain classes).");
    table.AddNote("  the activation context: the baseline with it " + FormatTime(baseline.Median()) + ", without " +
                  FormatTime(bare.Median()) + " (" + FormatRatio(bare.Median() > 0 ? baseline.Median() / bare.Median()
                                                                                  : 0) +
                  "); " + DescribeContextCost(module.Handle(), look.Get()));
    table.AddNote("  messages during one ModulCreate until painted: " + DescribeCensus(oursCensus, 12));
    table.AddNote("  messages while the baseline's windows are made and painted: " + DescribeCensus(baselineCensus, 8));
    table.AddNote("  ours against the baseline, by message: " + DescribeDifference(oursCensus, baselineCensus, 40));
    std::string receivers;
    // Joined by name, so a class that got messages on one side only is listed with 0 for the
    // other.
    std::map<std::string, std::pair<long, long>> byClass;
    for (const auto& [name, n] : oursByClass) byClass[name].first = n;
    for (const auto& [name, n] : baselineByClass) byClass[name].second = n;
    for (const auto& [name, counts] : byClass)
        receivers += (receivers.empty() ? "" : ", ") + name + " " + std::to_string(counts.first) + " vs " +
                     std::to_string(counts.second);
    table.AddNote("  by the class of the window that gets them (ours vs baseline): " + receivers);
    // This and the two descriptions after it create and free the form `runs` times each, so the
    // notes take up a good part of the figure's running time.
    table.AddNote("  ModulCreate's time by phase: " + DescribePhases(module, copy, look.Get(), runs));
    table.AddNote("  message by message, the time in each (ms, ours vs baseline, the largest differences): " +
                  DescribeMessageTimes(module, copy, look.Get(), runs));
    table.AddNote("  window by window, from each CreateWindowEx to the next: " +
                  DescribeWindowTimes(module, copy, look.Get(), runs));
    Say("ModulCreate: ours %s, plain windows %s", FormatTime(ours.Median()).c_str(),
        FormatTime(baseline.Median()).c_str());
}

void CycleFigures(const Options& options, Module& module, Table& table) {
    RegistryState::Clean();
    // The first forms allocate things that stay for good, such as caches and classes. Ten rounds
    // let that settle, so the first snapshot does not blame it on the cycles.
    for (int i = 0; i < 10; ++i) {
        module.Create();
        module.Free();
    }
    Samples cycle;
    cycle.values.reserve(options.cycles);  // before the first snapshot: no growth of our own
    const Snapshot before = Take();
    const double t0 = Now();
    for (int i = 0; i < options.cycles; ++i) {
        // Each cycle includes the freeing, unlike the creation figure, so the two medians are not
        // the same quantity.
        const double t = Now();
        module.Create();
        module.Free();
        cycle.Add(Now() - t);
    }
    const double total = Now() - t0;
    // Lets messages and timers that come a little late be handled before the second snapshot.
    PumpFor(100);
    const Snapshot after = Take();
    const std::string n = FormatCount(options.cycles);

    Row mem;
    mem.figure = n + " ModulCreate/ModulFree cycles: private bytes";
    mem.runs = options.cycles;
    if (before.privateBytes < 0 || after.privateBytes < 0) throw CannotMeasure("GetProcessMemoryInfo is missing");
    // Wine leaves PrivateUsage at 0; its PagefileUsage is the process's
    // anonymous resident memory, the nearest it has.
    const bool privateKnown = before.privateBytes > 0 && after.privateBytes > 0;
    // One choice serves both snapshots, so the growth is not a difference between two kinds of
    // number.
    const long long b0 = privateKnown ? before.privateBytes : before.pagefileBytes;
    const long long b1 = privateKnown ? after.privateBytes : after.pagefileBytes;
    const long long growth = b1 - b0;
    mem.ours = FormatSignedBytes(growth) + " (" + FormatCount((b0 + 512) / 1024) + " -> " + FormatBytes(b1) + ")";
    mem.baseline = "-";
    mem.ratio = "-";
    mem.goal = "<= 64 KB growth";
    // The limit applies to the whole run: over the default 1,000 cycles, 64 KB is about 65 bytes a
    // cycle, so even a small block lost each time shows. Shrinking counts as met.
    mem.verdict = growth <= 64 * 1024 ? Verdict::Met : Verdict::Missed;
    table.Add(mem);

    // Both walks must have succeeded; with a -1 in the difference the row would show a made-up
    // change.
    const bool heapsKnown = before.heapBytes >= 0 && after.heapBytes >= 0;
    Row heap;
    heap.figure = "  heap blocks in use";
    heap.ours = heapsKnown ? FormatSignedBytes(after.heapBytes - before.heapBytes) + " (" +
                                 FormatCount((before.heapBytes + 512) / 1024) + " -> " + FormatBytes(after.heapBytes) +
                                 ")"
                           : "n/a";
    heap.baseline = heap.ratio = "-";
    heap.goal = "(for diagnosis)";
    table.Add(heap);

    Row win;
    win.figure = "  windows of the process";
    win.ours = Change(before.windows, after.windows);
    win.baseline = win.ratio = "-";
    win.goal = "0 windows left";
    // Having fewer windows than before is met as well; only extra ones are a miss.
    win.verdict = after.windows <= before.windows ? Verdict::Met : Verdict::Missed;
    table.Add(win);

    // Both snapshots must have a report, or both rows fall back to the probed counts together, so
    // a reported number is not compared with a probed one.
    const bool guiKnown = before.gdi >= 0 && after.gdi >= 0;
    Row gdi;
    gdi.figure = "  GDI objects";
    gdi.ours = guiKnown ? Change(before.gdi, after.gdi) : Change(before.gdiProbed, after.gdiProbed);
    gdi.baseline = gdi.ratio = "-";
    gdi.goal = "(reported)";
    table.Add(gdi);

    Row user;
    // The fallback can only find menus among the USER objects, so the row's name says so.
    user.figure = guiKnown ? "  USER objects" : "  USER objects: menus";
    user.ours = guiKnown ? Change(before.user, after.user) : Change(before.menusProbed, after.menusProbed);
    user.baseline = user.ratio = "-";
    user.goal = "(reported)";
    table.Add(user);

    Row time;
    time.figure = "  one cycle (create, paint, free)";
    time.runs = options.cycles;
    time.ours = FormatSpread(cycle);
    time.baseline = time.ratio = "-";
    time.goal = "(reported)";
    table.Add(time);

    table.AddNote("Create/free cycles: " +
                  std::string(privateKnown ? "private bytes are GetProcessMemoryInfo's PrivateUsage"
                                           : "GetProcessMemoryInfo's PrivateUsage is 0 under Wine; private bytes are "
                                             "its PagefileUsage, which Wine fills with the process's anonymous "
                                             "resident memory (RssAnon + VmSwap, in 4 KB pages)") +
                  ".");
    if (heapsKnown)
        table.AddNote("  heap blocks in use (HeapWalk over GetProcessHeaps): process heap " +
                      FormatSignedBytes(after.processHeap - before.processHeap) + ", C runtime heap (malloc, new) " +
                      (CrtHeap() ? FormatSignedBytes(after.crtHeap - before.crtHeap) : std::string("unknown")) +
                      ".");
    if (!guiKnown)
        table.AddNote("  GetGuiResources reports nothing under Wine: GDI objects are counted by GetObjectType on "
                      "every handle value, USER objects only as menus (IsMenu) and windows (enumerated).");
    // `total` covers the whole loop, our own bookkeeping included; it is told as progress only and
    // does not enter the table.
    Say("%s cycles in %.1f s: private bytes %s, windows %s", n.c_str(), total, FormatSignedBytes(growth).c_str(),
        Change(before.windows, after.windows).c_str());
}

}  // namespace bench
