// The form on a screen of more than 96 pixels per inch (120 and 144): the
// "Big" message at every creation, and the form as designed once it shows.
// The toolkit scales the designed layout to the screen as it loads it, and
// the module's own 96/dpi step brings it back: every control at its designed
// place and size, every font at its designed height, never smaller. These
// tests need a Wine prefix set to such a resolution and a host that says it
// is DPI aware (run-at-dpi.sh does both for CTest); at 96 dpi they are
// skipped, unless VX_EXPECT_DPI says which resolution the run must have.
// And a host that does not say so (HostNotDpiAware, run by run-at-dpi.sh
// with "not-aware"): the module goes by the resolution its process is given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "DesignedLayout.h"
#include "Harness.h"

namespace {

using namespace vx::test;

class ScreenAtHighDpi : public ModuleTest {
protected:
    void SetUp() override {
        const char* expected = std::getenv("VX_EXPECT_DPI");
        if (expected) {
            ASSERT_EQ(ScreenDpi(), std::atoi(expected)) << "the run was set up for another resolution";
        } else if (ScreenDpi() == 96) {
            GTEST_SKIP() << "the screen has 96 dpi; run-at-dpi.sh runs these at 120 and 144";
        }
        ModuleTest::SetUp();
        Dialogs().Expect({.text = "Big", .answer = IDOK, .times = -1});
    }

    int BigBoxes() { return Dialogs().CountMatching({.text = "Big"}); }
};

// The form made at the window size that gives the designed client area:
// every control at its designed place, every font at its designed height.
// `frameAsComputed`: the window's frame is the one AdjustWindowRectEx gives,
// so the client area is the designed one; otherwise (a process the system
// scales, whose frame is not what it is told) the places are checked
// against the client area the form has, as its anchors make them.
void ExpectTheDesignedForm(HWND form, const vx::host::CreateArgs& args, bool frameAsComputed = true) {
    const SIZE size = frame::DesignedWindowSize();
    // 410 wide as the form's show handler makes it; the frame may be wider
    // than at 96 dpi, and the client area narrower by as much.
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, size.cy})) << "the host's size is not scaled";
    const Place client = ClientSize(form);
    const int dx = client.width - frame::kClientWidth;
    const int dy = frameAsComputed ? 0 : client.height - frame::kClientHeight;
    if (frameAsComputed) {
        EXPECT_EQ(client.height, frame::kClientHeight) << "client area";
        EXPECT_EQ(dx, 410 - size.cx) << "client area narrower than the window's frame makes it";
    } else {
        std::printf("[ client   ] %d x %d in a window of %d x %d (designed: %d x %d)\n", client.width, client.height,
                    410, static_cast<int>(size.cy), frame::kClientWidth, frame::kClientHeight);
    }

    std::ostringstream wrong;
    for (const frame::DesignedControl& d : frame::kDesigned) {
        HWND control = FindControl(form, d.name);
        const Place want = frame::PlaceAfterResize(d, dx, dy);
        const Place got = control ? PlaceInParent(control) : Place{};
        if (!control) wrong << "  " << d.name << ": no window\n";
        else if (got != want) wrong << "  " << d.name << ": expected " << want << ", got " << got << "\n";
    }
    EXPECT_EQ(wrong.str(), "") << "controls not at their designed places (left, top, width x height in the parent)";

    struct FontRow {
        const char* control;
        const char* face;
        int height;
    };
    const FontRow fonts[] = {
        {"StaticTextTitle", "Tahoma", -12},        {"MemoHelpD", "Tahoma", -11},
        {"T206_ListView_BatListe", "Tahoma", -11}, {"T206_Edit_BatVerz", "Tahoma", -11},
        {"T206_Memo", "Courier", -11},
    };
    for (const FontRow& row : fonts) {
        SCOPED_TRACE(row.control);
        HWND control = FindControl(form, row.control);
        ASSERT_NE(control, nullptr);
        LOGFONTA font{};
        ASSERT_EQ(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font),
                  static_cast<int>(sizeof font));
        EXPECT_STREQ(font.lfFaceName, row.face);
        EXPECT_EQ(font.lfHeight, row.height) << "character height in pixels";
    }
}

TEST_F(ScreenAtHighDpi, BigIsShownOncePerCreation) {
    struct Row {
        const char* step;
        std::function<void()> act;
        int boxesAfter;
    };
    const Row rows[] = {
        {"first ModulCreate", [this] { CreateForm(); }, 1},
        {"a second form while the first is open", [this] { CreateForm(); }, 2},
        {"host messages to the form", [this] { SendHostMessage(Form(), 13, 500), SendHostMessage(Form(), 200, 0); }, 2},
        {"ModulFree", [this] { FreeAllForms(); }, 2},
        {"ModulCreate after ModulFree", [this] { CreateForm(); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        row.act();
        EXPECT_EQ(BigBoxes(), row.boxesAfter) << "\"Big\" boxes so far";
    }
    for (const SeenDialog& box : Dialogs().Seen()) {
        EXPECT_EQ(box.Text(), "Big") << box.Summary();
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"}) << box.Summary();
    }
}

TEST_F(ScreenAtHighDpi, TheFormShowsAtItsDesignedSizeWithItsDesignedFonts) {
    const SIZE size = frame::DesignedWindowSize();
    auto args = DefaultCreateArgs();
    args.width = size.cx;
    args.height = size.cy;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(BigBoxes(), 1);
    ExpectTheDesignedForm(form, args);
}

TEST_F(ScreenAtHighDpi, TheHostsSizeIsTakenAsSent) {
    auto args = DefaultCreateArgs();
    args.width = 410;
    args.height = 460;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, 460}));
    SendHostMessage(form, 13, 520);
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, 520}));
    // Anchored at the bottom, the commands keep their designed distance to it.
    const Place ok = PlaceInParent(FindControl(form, "HotSpeedButtonOK"));
    EXPECT_EQ(ClientSize(form).height - (ok.top + ok.height), frame::kClientHeight - (381 + 36));
}

// The user sizes the form down to its designed client area, but never to
// more than the window it was designed as and shows at (410 x 460): where
// the frame is wider than at 96 dpi, the smallest size is that window.
TEST_F(ScreenAtHighDpi, TheUserCanSizeTheFormBackToItsDesignedWindow) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(WindowPlace(form), (Place{100, 100, 410, 460})) << "the suite host's default size";
    const SIZE designed = frame::DesignedWindowSize();
    MINMAXINFO info{};
    SendMessageA(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, std::min<LONG>(410, designed.cx)) << "smallest width the user can size to";
    EXPECT_EQ(info.ptMinTrackSize.y, std::min<LONG>(460, designed.cy)) << "smallest height the user can size to";
}

// A host that does not say it is DPI aware, on a screen of more than 96 dpi
// (VX_SCREEN_DPI): Windows from Vista on give its process 96 dpi and scale
// its windows themselves, as Wine 10 does; XP gave every process the
// screen's resolution, as Wine 8 does. The module goes by what its process
// is given: at 96 the form as at 96 dpi and no "Big"; given the screen's,
// the form as in an aware host. (Wine 10 gives such a window a frame 6
// pixels lower than AdjustWindowRectEx tells the process: there the places
// are those the anchors give in the client area the form has.)
class HostNotDpiAware : public ModuleTest {
protected:
    void SetUp() override {
        const char* screen = std::getenv("VX_SCREEN_DPI");
        if (!screen) GTEST_SKIP() << "run-at-dpi.sh runs these on a screen of more than 96 dpi";
        screenDpi_ = std::atoi(screen);
        ModuleTest::SetUp();
        if (ScreenDpi() > 96) Dialogs().Expect({.text = "Big", .answer = IDOK, .times = -1});
    }

    int screenDpi_ = 0;
};

TEST_F(HostNotDpiAware, TheFormIsAsAtTheResolutionTheProcessIsGiven) {
    const int given = ScreenDpi();
    std::printf("[ dpi      ] the screen has %d dpi; this process, not DPI aware, is given %d\n", screenDpi_, given);
    ASSERT_TRUE(given == 96 || given == screenDpi_) << "given " << given << " dpi on a screen of " << screenDpi_;
    const SIZE size = frame::DesignedWindowSize();
    auto args = DefaultCreateArgs();
    args.width = size.cx;
    args.height = size.cy;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Dialogs().CountMatching({.text = "Big"}), given > 96 ? 1 : 0) << "\"Big\" boxes at " << given << " dpi";
    ExpectTheDesignedForm(form, args, given == screenDpi_);
    // And the host's size is taken as sent at this resolution too.
    SendHostMessage(form, 13, 520);
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, 520}));
}

}  // namespace
