// The flat buttons' hover frame goes all round, also on the form's white
// background, where a raised edge's light lines cannot be seen.
#include "LookTest.h"

namespace look {
namespace {

using namespace vx::test;

class HoverFrames : public LookTest {};

// Pixels of the outermost ring that show the background; 0 for a whole frame.
int BackgroundInRing(const Picture& p, std::uint32_t background) {
    int count = 0;
    for (int x = 0; x < p.width; ++x) count += (p.At(x, 0) == background) + (p.At(x, p.height - 1) == background);
    for (int y = 1; y < p.height - 1; ++y)
        count += (p.At(0, y) == background) + (p.At(p.width - 1, y) == background);
    return count;
}

TEST_F(HoverFrames, TheFrameUnderThePointerIsWholeAndGoesWithIt) {
    HWND form = CreateWithFiles({"eins.bat"});
    ASSERT_NE(form, nullptr);
    const std::uint32_t white = 0xFFFFFF;
    for (const char* name : {"HotSpeedButtonUndo", "HotSpeedButtonInfo", "HotSpeedButtonRegistry",
                             "T206_SpeedButton_BatAdd", "T206_SpeedButton_BatVerz"}) {
        SCOPED_TRACE(name);
        HWND button = Control(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(IsEnabled(button));
        const Picture before = CaptureClient(button);
        ASSERT_EQ(before.At(0, 0), white) << "the button should lie on the white background";
        EXPECT_EQ(BackgroundInRing(before, white), 2 * (before.width + before.height) - 4) << "a frame before hovering";

        ASSERT_TRUE(Input().MoveTo(ScreenCentre(button)));
        EXPECT_TRUE(PumpUntil([&] { return BackgroundInRing(CaptureClient(button), white) == 0; }, 1000))
            << BackgroundInRing(CaptureClient(button), white) << " pixels of the frame's ring show the background";

        ASSERT_TRUE(Input().MoveTo(InputDriver::Parking()));
        EXPECT_TRUE(PumpUntil([&] { return DifferentPixels(CaptureClient(button), before) == 0; }, 1500))
            << "the frame stayed after the pointer left";
    }
}

}  // namespace
}  // namespace look
