// "Fenster wechseln" / "Change Window": F12 pressed in the form and the
// entry of its context menu, both with real keys and clicks. The form
// broadcasts code 200 with 0 to every top-level window, synchronously, and
// as every module form does on hearing it, comes to the front itself.
#include <string>

#include "Harness.h"
#include "HostMessageSupport.h"
#include "SentListener.h"

namespace {

using namespace vx::test;

const HostNotice kSwitchWindows = {200, 0};
const SentNotice kSwitchWindowsSent = {200, 0, true};

class SwitchWindows : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        if (HasFatalFailure()) return;
        sent_ = std::make_unique<SentListener>();
        ASSERT_TRUE(sent_->Ready()) << "the listener on its own thread could not be made";
    }
    void TearDown() override {
        sent_.reset();
        ModuleTest::TearDown();
    }

    void ClearHeard() {
        Listener().Clear();
        sent_->Clear();
    }

    // What a listener of the host must have heard: code 200 with 0, once,
    // by a send that waited for it.
    void ExpectOneSwitchWindows() {
        EXPECT_EQ(Listener().Heard(), std::vector<HostNotice>{kSwitchWindows}) << "heard on the form's thread";
        EXPECT_EQ(sent_->Heard(), std::vector<SentNotice>{kSwitchWindowsSent}) << "heard on another thread";
    }

    // A point of the form's own client area, between the OK and the Undo
    // button: right-clicking there opens the form's menu.
    POINT BlankPointOf(HWND form) {
        const Place ok = PlaceIn(FindControl(form, "HotSpeedButtonOK"), form);
        const Place undo = PlaceIn(FindControl(form, "HotSpeedButtonUndo"), form);
        return ClientToScreenPoint(form, {(ok.left + ok.width + undo.left) / 2, ok.top + ok.height / 2});
    }

    static RECT Around(std::initializer_list<HWND> windows) {
        RECT all = {};
        for (HWND w : windows) {
            RECT r{};
            GetWindowRect(w, &r);
            UnionRect(&all, &all, &r);
        }
        return all;
    }

    std::unique_ptr<SentListener> sent_;
};

TEST_F(SwitchWindows, F12InTheFormBroadcastsAndBringsTheFormToTheFront) {
    for (const char* focused : {"T206_ListView_BatListe", "T206_Edit_BatVerz"}) {
        SCOPED_TRACE(std::string("focus in ") + focused);
        HWND form = CreateForm();
        ASSERT_NE(form, nullptr);
        HWND control = Control(focused);
        ASSERT_NE(control, nullptr);
        Input().Click(ScreenCentre(control));
        ASSERT_EQ(FocusOf(), control) << "the click did not give " << focused << " the focus; it is on "
                                      << Describe(FocusOf());
        const Place before = WindowPlace(form);
        CoverWindow cover(Around({form}));
        ASSERT_TRUE(IsAbove(cover.Handle(), form)) << "the window laid over the form is not above it";
        ASSERT_EQ(FocusOf(), control) << "laying a window over the form took the focus away";
        ClearHeard();

        Input().Key(VK_F12);

        ExpectOneSwitchWindows();
        EXPECT_TRUE(IsAbove(form, cover.Handle()))
            << "after F12 the form lies " << RelativeOrder(form, cover.Handle()) << " the window that was over it";
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_EQ(WindowPlace(form), before) << "F12 moved or resized the form";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(SwitchWindows, ContextMenuEntryBroadcastsAndBringsEveryModuleFormToTheFront) {
    struct Row {
        const char* label;
        int language;
        const char* entry;  // the entry as the menu shows it
        bool byKeys;        // chosen with Down and Return instead of a click
    };
    const Row rows[] = {
        {"German, clicked", 0, "Fenster wechseln\tF12", false},
        {"German, chosen with keys", 0, "Fenster wechseln\tF12", true},
        {"English, clicked", 1, "Change Window\tF12", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto args = DefaultCreateArgs();
        args.language = row.language;
        args.left = 560;
        HWND older = CreateForm(args);  // another module form that is open
        args.left = 100;
        HWND form = CreateForm(args);
        ASSERT_NE(older, nullptr);
        ASSERT_NE(form, nullptr);
        const POINT blank = BlankPointOf(form);
        ASSERT_EQ(WindowFromPoint(blank), form) << "the point for the right-click is not the form's own area";
        // Over the upper part of both forms, clear of the point to click.
        RECT upper = Around({form, older});
        upper.bottom = upper.top + 200;
        CoverWindow cover(upper);
        ASSERT_NE(WindowFromPoint(blank), cover.Handle()) << "the window laid over the forms hides the point";
        ClearHeard();

        std::string entry;
        bool menuOpened = false, coveredWhileOpen = false, highlighted = false, closedByTheChoice = false;
        Input().RunOffThread([&] {
            // The menu runs its own loop inside the right-click's handling on
            // the form's thread; this thread chooses the entry meanwhile.
            Input().RightClick(blank);
            HWND menuWindow = WaitForPopupMenu(3000);
            if (!menuWindow) return;
            menuOpened = true;
            HMENU menu = MenuOf(menuWindow);
            entry = MenuItemText(menu, 0);
            // The click activated the form: lay the window over it again.
            cover.Raise();
            coveredWhileOpen = IsAbove(cover.Handle(), form) && IsAbove(cover.Handle(), older);
            if (row.byKeys) {
                Input().Key(VK_DOWN);
                Input().Key(VK_RETURN);
            } else {
                // Pressed once the menu shows the entry under the pointer:
                // on a busy machine its loop may not have seen the move yet.
                Input().MoveTo(MenuItemCentre(menu, 0));
                const DWORD start = GetTickCount();
                while (!(GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE) && GetTickCount() - start < 3000) {
                    Sleep(10);
                    Input().MoveTo(MenuItemCentre(menu, 0));
                }
                highlighted = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE) != 0;
                Input().Click(MenuItemCentre(menu, 0));
            }
            closedByTheChoice = WaitForPopupMenuGone(2000);
            if (!closedByTheChoice) Input().Key(VK_ESCAPE);  // never leave the menu open
        });
        ASSERT_TRUE(menuOpened) << "the right-click on the form opened no menu";
        EXPECT_EQ(entry, row.entry) << "the menu's entry";
        ASSERT_TRUE(coveredWhileOpen) << "the window could not be laid over both forms while the menu was open";

        {
            SCOPED_TRACE(testing::Message() << "the menu closed by the choice: " << closedByTheChoice
                                            << (row.byKeys ? "" : highlighted ? "; the entry was highlighted"
                                                                              : "; the entry never highlighted"));
            ExpectOneSwitchWindows();
        }
        EXPECT_TRUE(IsAbove(form, cover.Handle()))
            << "the form lies " << RelativeOrder(form, cover.Handle()) << " the window that was over it";
        EXPECT_TRUE(IsAbove(older, cover.Handle()))
            << "the other module form lies " << RelativeOrder(older, cover.Handle()) << " the window over it";
        EXPECT_EQ(WaitForPopupMenu(0), nullptr) << "the menu is still open";
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
