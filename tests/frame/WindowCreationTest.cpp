// How ModulCreate makes the form's windows: each once, at its final place,
// with its final text and states, in its final z-order, and nothing moved,
// renamed or reordered before the first paint; the tooltip windows come
// when they are needed. And what the windows are once ModulCreate is done.
#include "Harness.h"

#include <commctrl.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vx::test;

// What one window went through, as this thread's hooks saw it.
struct Seen {
    int creations = 0;
    bool createdBeforePaint = false;
    RECT createdAt = {};  // the CREATESTRUCT's place
    std::string createdText;
    DWORD createdStyle = 0;
    int textsBeforePaint = 0;    // WM_SETTEXT
    int movesBeforePaint = 0;    // WM_WINDOWPOSCHANGED with a new place, size or z-order
    int showingsBeforePaint = 0; // WM_WINDOWPOSCHANGED that only shows or activates
};

struct Watch {
    std::map<HWND, Seen> windows;
    bool painted = false;
    std::vector<std::string> createdClasses;  // in order, with "|paint" at the first paint
};

Watch* g_watch = nullptr;

bool IsModuleWindow(HWND hwnd) { return ClassName(GetAncestor(hwnd, GA_ROOT)) == "Vx73Form"; }

LRESULT CALLBACK OnCbt(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && g_watch) {
        const auto* cbt = reinterpret_cast<CBT_CREATEWNDA*>(lp);
        const CREATESTRUCTA* cs = cbt->lpcs;
        Seen& s = g_watch->windows[reinterpret_cast<HWND>(wp)];
        ++s.creations;
        s.createdBeforePaint = !g_watch->painted;
        s.createdAt = {cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy};
        // A name that is an atom or a resource id is none of the form's.
        s.createdText = (cs->lpszName && HIWORD(reinterpret_cast<UINT_PTR>(cs->lpszName))) ? cs->lpszName : "";
        s.createdStyle = static_cast<DWORD>(cs->style);
        g_watch->createdClasses.push_back(HIWORD(reinterpret_cast<UINT_PTR>(cs->lpszClass)) ? cs->lpszClass : "#atom");
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK OnSent(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && g_watch && !g_watch->painted) {
        const auto* m = reinterpret_cast<CWPSTRUCT*>(lp);
        if (m->message == WM_PAINT && IsModuleWindow(m->hwnd)) {
            g_watch->painted = true;
            g_watch->createdClasses.push_back("|paint");
        } else if (m->message == WM_SETTEXT) {
            ++g_watch->windows[m->hwnd].textsBeforePaint;
        } else if (m->message == WM_WINDOWPOSCHANGED) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
            const UINT still = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
            Seen& s = g_watch->windows[m->hwnd];
            if ((pos->flags & still) == still) ++s.showingsBeforePaint;
            // Shown, a form comes to the top: only its place and size count.
            else if (!(GetWindowLongA(m->hwnd, GWL_STYLE) & WS_CHILD) && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) ==
                                                                            (SWP_NOMOVE | SWP_NOSIZE))
                ++s.showingsBeforePaint;
            else
                ++s.movesBeforePaint;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// Hooks this thread's windows while the object lives.
class Hooks {
public:
    explicit Hooks(Watch& watch) {
        g_watch = &watch;
        cbt_ = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
        sent_ = SetWindowsHookExA(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
    }
    ~Hooks() {
        if (cbt_) UnhookWindowsHookEx(cbt_);
        if (sent_) UnhookWindowsHookEx(sent_);
        g_watch = nullptr;
    }
    bool Installed() const { return cbt_ && sent_; }

private:
    HHOOK cbt_ = nullptr, sent_ = nullptr;
};

// The form and every window in it, parents before their children, each
// parent's children in z-order (top first).
void Collect(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Collect(c, out);
}

std::vector<HWND> TreeOf(HWND form) {
    std::vector<HWND> all;
    Collect(form, all);
    return all;
}

int Depth(HWND hwnd) {
    int depth = 0;
    for (HWND p = GetParent(hwnd); p && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD); p = GetParent(p)) {
        ++depth;
        hwnd = p;
    }
    return depth;
}

RECT PlaceAsCreated(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The list view makes and places its header itself.
bool MadeByTheToolkit(HWND hwnd) { return ClassName(hwnd) != WC_HEADERA; }

class WindowCreation : public ModuleTest {};

TEST_F(WindowCreation, EachWindowIsMadeOnceWhereAndAsItBelongsAndNothingChangesItBeforeTheFirstPaint) {
    struct Row {
        const char* label;
        int language;
        int validOsMask;
    };
    const Row rows[] = {{"German", 0, -1}, {"English", 1, -1}, {"the tip not valid here", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto args = DefaultCreateArgs();
        args.language = row.language;
        args.validOsMask = row.validOsMask;
        args.caption = "Batch Verwalter/Generator";
        Watch watch;
        HWND form = nullptr;
        {
            Hooks hooks(watch);
            ASSERT_TRUE(hooks.Installed());
            form = Create(args).form;
        }
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(watch.painted) << "no paint seen";
        const std::vector<HWND> tree = TreeOf(form);
        EXPECT_EQ(tree.size(), 24u) << "the form and its windows";
        for (HWND w : tree) {
            const Seen& s = watch.windows[w];
            SCOPED_TRACE(Describe(w));
            EXPECT_EQ(s.creations, 1) << "made once";
            EXPECT_TRUE(s.createdBeforePaint);
            if (!MadeByTheToolkit(w)) continue;
            EXPECT_EQ(s.movesBeforePaint, 0) << "moved, sized or reordered before the first paint";
            EXPECT_EQ(s.textsBeforePaint, 0) << "given a text before the first paint";
            // Enabled and visible as made: the handlers of the showing
            // changed nothing on a window.
            const DWORD style = GetWindowLongA(w, GWL_STYLE);
            EXPECT_EQ(s.createdStyle & WS_DISABLED, style & WS_DISABLED) << "enabled as made";
            EXPECT_EQ(s.createdStyle & WS_TABSTOP, style & WS_TABSTOP) << "tab stop as made";
            if (w != form && row.language != 1) {
                // English swaps the help texts after the first paint.
                EXPECT_EQ(s.createdStyle & WS_VISIBLE, style & WS_VISIBLE) << "visible as made";
            }
            if (w != form) {
                EXPECT_EQ(PlaceOf(s.createdAt), PlaceOf(PlaceAsCreated(w))) << "made at its place";
            }
        }
        // The host's place and caption, and the width of 410, at once.
        EXPECT_EQ(PlaceOf(watch.windows[form].createdAt), (Place{args.left, args.top, 410, args.height}));
        EXPECT_EQ(watch.windows[form].createdText, "Batch Verwalter/Generator");
        EXPECT_EQ(watch.windows[Control("StaticTextTitle")].createdText, "Batch Verwalter/Generator");
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(WindowCreation, TheTooltipWindowsComeAfterTheFirstPaintAndTheListsOnlyWithThePointer) {
    Watch watch;
    HWND form = nullptr;
    {
        Hooks hooks(watch);
        ASSERT_TRUE(hooks.Installed());
        form = Create(DefaultCreateArgs()).form;
    }
    ASSERT_NE(form, nullptr);
    std::string order;
    for (const std::string& c : watch.createdClasses) order += c + " ";
    bool painted = false;
    for (const std::string& c : watch.createdClasses) {
        if (c == "|paint") painted = true;
        if (c == TOOLTIPS_CLASSA) {
            EXPECT_TRUE(painted) << "a tooltip window made before the first paint: " << order;
        }
    }
    auto tipsOfForm = [&] {
        int n = 0;
        for (HWND tip : ProcessTopLevelWindows(TOOLTIPS_CLASSA))
            if (GetWindow(tip, GW_OWNER) == form) ++n;
        return n;
    };
    EXPECT_EQ(tipsOfForm(), 1) << "the hints' tooltip window, and no other yet";
    EXPECT_EQ(HintOf(Control("T206_SpeedButton_BatAdd")), "Neuen Batch erstellen");
    Input().MoveTo(ScreenCentre(Control("T206_ListView_BatListe")));
    EXPECT_TRUE(PumpUntil([&] { return tipsOfForm() == 2; }, 2000)) << "the list's label tip with the pointer";
}

// ---- What the windows are once ModulCreate is done ----

// Every child's place is in its parent's client area; the form's own line
// gives its place on the screen and its client area, not its window size,
// which holds the platform's frame.
std::string Line(HWND w) {
    std::ostringstream out;
    const std::string text = WindowText(w);
    RECT r = PlaceAsCreated(w);
    out << std::string(2 * Depth(w), ' ') << ClassName(w) << " #" << GetWindowLongA(w, GWL_ID) << " '"
        << (text.size() > 24 ? text.substr(0, 24) + "...(" + std::to_string(text.size()) + ")" : text) << "' (";
    if (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) {
        out << r.left << ", " << r.top << ", " << r.right - r.left << " x " << r.bottom - r.top << ")";
    } else {
        RECT client{};
        GetClientRect(w, &client);
        out << r.left << ", " << r.top << ") client " << client.right << " x " << client.bottom;
    }
    out << " style 0x" << std::hex << GetWindowLongA(w, GWL_STYLE) << " ex 0x" << GetWindowLongA(w, GWL_EXSTYLE);
    return out.str();
}

// The client area the record was made with: the suite host's 410 x 460
// under a 19-pixel caption. Another frame (Wine 10's caption is 26 pixels,
// XP's too) gets the window size that gives the same client area, so that
// the record checks the layout and not the frame.
constexpr SIZE kRecordedClient = {402, 433};

SIZE WindowSizeForRecordedClient() {
    RECT r = {0, 0, kRecordedClient.cx, kRecordedClient.cy};
    AdjustWindowRectEx(&r, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, WS_EX_CONTROLPARENT);
    return {r.right - r.left, r.bottom - r.top};
}

// Recorded from the windows as they were made one by one and then moved
// into place and order: the same windows, tree, places, texts, styles and
// z-order.
const char* const kGermanForm[] = {
    "Vx73Form #0 'Batch Verwalter/Generato...(25)' (100, 100) client 402 x 433 style 0x16ce0000 ex 0x10100",
    "  Vx73Container #100 '' (397, 5, 5 x 423) style 0x56000000 ex 0x10000",
    "  Vx73Container #101 '' (0, 5, 5 x 423) style 0x56000000 ex 0x10000",
    "  Vx73Container #111 'Batch Bearbeitung' (16, 272, 369 x 104) style 0x46000000 ex 0x10000",
    "    Edit #112 '' (2, 15, 365 x 87) style 0x543114c4 ex 0x0",
    "  Vx73Container #113 'Batch Liste' (16, 104, 369 x 113) style 0x56000000 ex 0x10000",
    "    Vx73Container #114 '' (331, 15, 36 x 96) style 0x56000000 ex 0x10000",
    "      Vx73SpeedButton #115 '' (8, 2, 23 x 22) style 0x54010000 ex 0x0",
    "      Vx73SpeedButton #116 '' (8, 30, 23 x 22) style 0x5c010000 ex 0x0",
    "      Vx73SpeedButton #117 '' (8, 58, 23 x 22) style 0x5c010000 ex 0x0",
    "    SysListView32 #118 '' (2, 15, 329 x 96) style 0x5401104d ex 0x0",
    "      SysHeader32 #0 '' (0, 0, 329 x 17) style 0x500000c2 ex 0x0",
    "  Vx73Container #119 'Batch Verzeichnis:' (16, 224, 369 x 41) style 0x56000000 ex 0x10000",
    "    Edit #121 '' (2, 15, 335 x 19) style 0x54010080 ex 0x0",
    "    Vx73SpeedButton #120 '' (340, 15, 23 x 21) style 0x54010000 ex 0x0",
    "  Edit #106 'The Batch Manager/Genera...(322)' (16, 32, 369 x 65) style 0x44201844 ex 0x0",
    "  Vx73Container #102 '' (0, 0, 402 x 5) style 0x56000000 ex 0x10000",
    "  Vx73Container #103 '' (0, 428, 402 x 5) style 0x56000000 ex 0x10000",
    "  Edit #104 'Der Batch Verwalter/Gene...(386)' (16, 32, 369 x 65) style 0x54201844 ex 0x0",
    "  Vx73SpeedButton #107 '' (16, 388, 100 x 36) style 0x54010000 ex 0x0",
    "  Vx73SpeedButton #108 'Abbrechen' (144, 388, 100 x 36) style 0x54010000 ex 0x0",
    "  Vx73SpeedButton #109 '' (312, 388, 36 x 36) style 0x54010000 ex 0x0",
    "  Vx73SpeedButton #110 '' (350, 388, 36 x 36) style 0x54010000 ex 0x0",
    "  Static #105 'Batch Verwalter/Generato...(25)' (16, 8, 369 x 33) style 0x54000080 ex 0x0",
};

TEST_F(WindowCreation, AfterModulCreateTheWindowsAreWhatTheyWere) {
    auto args = DefaultCreateArgs();
    args.caption = "Batch Verwalter/Generator";
    const SIZE window = WindowSizeForRecordedClient();
    args.width = window.cx;
    args.height = window.cy;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(ClientSize(form), (Place{0, 0, kRecordedClient.cx, kRecordedClient.cy}))
        << "the form's client area in a window of " << window.cx << " x " << window.cy;
    std::vector<std::string> lines;
    for (HWND w : TreeOf(form)) lines.push_back(Line(w));
    std::string all;
    for (const std::string& l : lines) all += "    \"" + l + "\",\n";
    ASSERT_EQ(lines.size(), std::size(kGermanForm)) << all;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], kGermanForm[i]) << "window " << i << "\n" << all;
}

// A window Windows refuses to make (no memory for it, a hook that says no):
// the user is told in the standard error box which one and why, no half
// form stays, and the host's calls go on working.
const char* g_refusedClass = nullptr;
int g_refusals = 0;

LRESULT CALLBACK RefuseCreation(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && g_refusedClass && g_refusals == 0) {
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
        if (HIWORD(reinterpret_cast<UINT_PTR>(cs->lpszClass)) && lstrcmpiA(cs->lpszClass, g_refusedClass) == 0 &&
            IsModuleWindow(cs->hwndParent ? cs->hwndParent : reinterpret_cast<HWND>(wp))) {
            ++g_refusals;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(WindowCreation, AWindowThatCannotBeMadeIsToldAndLeavesNoHalfForm) {
    struct Row {
        const char* cls;
        const char* name;  // the control the message names
    };
    const Row rows[] = {{"Vx73Form", "FormVendix73"}, {"SysListView32", "T206_ListView_BatListe"},
                        {"Vx73SpeedButton", nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls);
        g_refusedClass = row.cls;
        g_refusals = 0;
        HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        Dialogs().Expect({.text = "Das Fenster von ", .caption = "Vendix73", .answer = IDOK});
        const Created made = Create();
        UnhookWindowsHookEx(hook);
        g_refusedClass = nullptr;
        EXPECT_EQ(g_refusals, 1) << "the hook refused nothing";
        EXPECT_EQ(made.form, nullptr) << "a form came up without one of its windows";
        EXPECT_TRUE(Forms().empty()) << "a form of the module is left";
        const std::vector<SeenDialog> seen = Dialogs().Seen();
        ASSERT_EQ(seen.size(), 1u) << "one error box";
        std::string text;
        for (const std::string& t : seen[0].texts) text += t;
        if (row.name) {
            EXPECT_NE(text.find(row.name), std::string::npos) << text;
        }
        EXPECT_EQ(Module().Free(), 1);
        CheckNoUnexpectedBoxes();
        Dialogs().ClearSeen();
    }
    // And then a form comes up as ever.
    ASSERT_NE(CreateForm(), nullptr);
}

}  // namespace
