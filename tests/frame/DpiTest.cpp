// The form on a screen of 120 pixels per inch: the "Big" message at every
// creation, and the layout scaled by 96/120. These tests need a Wine prefix
// set to 120 dpi (run-at-dpi.sh does that for CTest); anywhere else they are
// skipped, unless VX_EXPECT_DPI says which resolution the run must have.
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "DesignedLayout.h"
#include "Harness.h"

namespace {

using namespace vx::test;

class ScreenAt120Dpi : public ModuleTest {
protected:
    void SetUp() override {
        const char* expected = std::getenv("VX_EXPECT_DPI");
        if (expected) {
            ASSERT_EQ(ScreenDpi(), std::atoi(expected)) << "the run was set up for another resolution";
        } else if (ScreenDpi() != 120) {
            GTEST_SKIP() << "the screen has " << ScreenDpi() << " dpi; run-at-dpi.sh runs these at 120";
        }
        ModuleTest::SetUp();
        Dialogs().Expect({.text = "Big", .answer = IDOK, .times = -1});
    }

    int BigBoxes() { return Dialogs().CountMatching({.text = "Big"}); }
};

TEST_F(ScreenAt120Dpi, BigIsShownOncePerCreation) {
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

TEST_F(ScreenAt120Dpi, LayoutIsScaledBy96Over120) {
    auto args = DefaultCreateArgs();
    args.width = 410;
    args.height = 460;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(BigBoxes(), 1);
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, 460})) << "the host's size is not scaled";

    // The designed places times 96/120; a control anchored on its right or
    // bottom side then keeps its scaled distance to that side of its parent
    // as the host's size is applied. One pixel of rounding either way.
    auto scale = [](int v) { return MulDiv(v, 96, 120); };
    std::ostringstream wrong;
    for (const frame::DesignedControl& d : frame::kDesigned) {
        if (d.anchors == 0) continue;  // aligned controls follow their parent
        HWND control = FindControl(form, d.name);
        if (!control) {
            wrong << "  " << d.name << ": no window\n";
            continue;
        }
        const frame::DesignedControl* parent = d.parent ? frame::FindDesigned(d.parent) : nullptr;
        const int designedW = parent ? parent->place.width : frame::kClientWidth;
        const int designedH = parent ? parent->place.height : frame::kClientHeight;
        const Place client = ClientSize(GetParent(control));
        Place want{scale(d.place.left), scale(d.place.top), scale(d.place.width), scale(d.place.height)};
        const int gapRight = scale(designedW - d.place.left - d.place.width);
        const int gapBottom = scale(designedH - d.place.top - d.place.height);
        if (d.anchors & frame::R) {
            if (d.anchors & frame::L) want.width = client.width - gapRight - want.left;
            else want.left = client.width - gapRight - want.width;
        }
        if (d.anchors & frame::B) {
            if (d.anchors & frame::T) want.height = client.height - gapBottom - want.top;
            else want.top = client.height - gapBottom - want.height;
        }
        const Place got = PlaceInParent(control);
        if (std::abs(got.left - want.left) > 1 || std::abs(got.top - want.top) > 1 ||
            std::abs(got.width - want.width) > 1 || std::abs(got.height - want.height) > 1)
            wrong << "  " << d.name << ": expected " << want << ", got " << got << "\n";
    }
    EXPECT_EQ(wrong.str(), "") << "controls not scaled by 96/120";
}

}  // namespace
