// The four image buttons under a real mouse: the lighter "hot" picture and
// the hand cursor while the pointer is over one, the normal picture and the
// arrow once it has left; for a disabled button too.
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;

constexpr std::uint32_t kTransparent = 0xFF00FF;  // the image list's clear colour
// How long a change is waited for: entering is reported with the move,
// leaving ~0.4 s late (Wine's hover timer); a busy machine takes longer.
constexpr DWORD kEnterMs = 5000;
constexpr DWORD kLeaveMs = 5000;

struct ButtonRow {
    const char* name;
    int normal;  // picture of the image list
    int hot;
};
const ButtonRow kButtons[] = {{"HotSpeedButtonOK", 0, 1},
                              {"HotSpeedButtonUndo", 2, 3},
                              {"HotSpeedButtonInfo", 4, 5},
                              {"HotSpeedButtonRegistry", 6, 7}};

class HotButtons : public ModuleTest {
protected:
    Picture ImageListPicture(int index) {
        if (strip_.Empty()) strip_ = LoadBitmapStrip(Module().Handle(), "IMAGELIST1");
        return strip_.Crop(index * 32, 0, 32, 32);
    }

    // A point of the form between the Undo and the Info button: no control.
    POINT Elsewhere() {
        const Place undo = PlaceIn(Control("HotSpeedButtonUndo"), Form());
        const Place info = PlaceIn(Control("HotSpeedButtonInfo"), Form());
        return ClientToScreenPoint(Form(), {(undo.left + undo.width + info.left) / 2, undo.top + undo.height / 2});
    }

    Picture strip_;
};

TEST_F(HotButtons, PointerOverAButtonShowsTheHotPictureAndTheHand) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    for (const ButtonRow& row : kButtons) {
        SCOPED_TRACE(row.name);
        HWND button = Control(row.name);
        ASSERT_NE(button, nullptr);
        const Picture normal = ImageListPicture(row.normal), hot = ImageListPicture(row.hot);
        ASSERT_FALSE(normal.Empty()) << "no picture " << row.normal << " in the module's image list";
        EXPECT_GT(MeanBrightness(hot), MeanBrightness(normal)) << "the hot picture should be the lighter one";

        const Picture before = CaptureClient(button);
        EXPECT_TRUE(FindPicture(before, normal, kTransparent)) << "normal picture before the pointer came";
        EXPECT_FALSE(FindPicture(before, hot, kTransparent)) << "hot picture before the pointer came";

        // Twice: after the first leave the button's cursor is the default
        // one, and the next entry must bring the hand back.
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(testing::Message() << "pointer over the button, time " << pass);
            // Settled: the leave timers read the pointer's place themselves.
            ASSERT_TRUE(Input().MoveToAndSettle(ScreenCentre(button)));
            PumpUntil([&] { return FindPicture(CaptureClient(button), hot, kTransparent).has_value(); }, kEnterMs);
            const Picture over = CaptureClient(button);
            EXPECT_TRUE(FindPicture(over, hot, kTransparent)) << "hot picture with the pointer over the button";
            EXPECT_FALSE(FindPicture(over, normal, kTransparent)) << "normal picture still shown over the button";
            EXPECT_GT(MeanBrightness(over), MeanBrightness(before)) << "the button should look lighter when hot";
            EXPECT_EQ(CursorName(CurrentCursor()), "hand") << "cursor over the button";

            ASSERT_TRUE(Input().MoveToAndSettle(Elsewhere()));
            PumpUntil([&] { return DifferentPixels(CaptureClient(button), before) == 0; }, kLeaveMs);
            const Picture after = CaptureClient(button);
            EXPECT_TRUE(FindPicture(after, normal, kTransparent)) << "normal picture after the pointer left";
            EXPECT_EQ(DifferentPixels(after, before), 0) << "the button does not look as before the hover";
            EXPECT_EQ(CursorName(CurrentCursor()), "arrow") << "cursor after leaving the button";
        }
    }
}

TEST_F(HotButtons, ADisabledButtonSwapsItsPictureToo) {
    auto args = DefaultCreateArgs();
    args.validOsMask = 0;  // not valid here: OK and Undo are disabled
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    for (const char* name : {"HotSpeedButtonOK", "HotSpeedButtonUndo"}) {
        SCOPED_TRACE(name);
        HWND button = Control(name);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(IsEnabled(button)) << "the button should be disabled on a gated tip";

        const Picture before = CaptureClient(button);
        ASSERT_TRUE(Input().MoveToAndSettle(ScreenCentre(button)));
        PumpUntil([&] { return DifferentPixels(CaptureClient(button), before) > 0; }, kEnterMs);
        const Picture over = CaptureClient(button);
        EXPECT_GT(DifferentPixels(over, before), 0) << "the picture did not change under the pointer";
        EXPECT_GT(MeanBrightness(over), MeanBrightness(before)) << "the hot picture should be lighter";
        EXPECT_EQ(CursorName(CurrentCursor()), "hand") << "cursor over the disabled button";

        ASSERT_TRUE(Input().MoveToAndSettle(Elsewhere()));
        PumpUntil([&] { return DifferentPixels(CaptureClient(button), before) == 0; }, kLeaveMs);
        EXPECT_EQ(DifferentPixels(CaptureClient(button), before), 0) << "the normal picture is not back";
        EXPECT_EQ(CursorName(CurrentCursor()), "arrow") << "cursor after leaving the button";
        EXPECT_FALSE(IsEnabled(button)) << "hovering enabled the button";
    }
}

}  // namespace
