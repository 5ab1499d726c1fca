// The three group boxes keep their whole etched frame: every child lies
// inside it and below the caption, and the frame's dark line shows along
// all four sides, also where a child fills the group.
#include <sstream>

#include "LookTest.h"

namespace look {
namespace {

using namespace vx::test;

class GroupFrames : public LookTest {};

// The height of a line in the font of this control (the groups' captions
// use the form's font, as the folder field does).
int LineHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return tm.tmHeight;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) children.push_back(c);
    return children;
}

TEST_F(GroupFrames, ChildrenLieInsideTheFrameAndEverySideOfItShows) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        HWND form = CreateWithFiles({"eins.bat", "zwei.bat"}, language);
        ASSERT_NE(form, nullptr);
        ClickOn("T206_SpeedButton_BatAdd");  // the editor's group comes up
        ASSERT_TRUE(IsWindowVisible(Control("T206_GroupBox_Batch")));
        ASSERT_TRUE(Input().MoveTo(InputDriver::Parking()));
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const std::uint32_t dark = ToPixel(GetSysColor(COLOR_BTNSHADOW));

        for (const char* name : {"T206_GroupBox_Liste", "T206_GroupBoxBatVerz", "T206_GroupBox_Batch"}) {
            SCOPED_TRACE(name);
            HWND group = Control(name);
            ASSERT_NE(group, nullptr);
            const Place size = ClientSize(group);
            const int caption = LineHeight(Control("T206_Edit_BatVerz"));
            // The frame takes the outer two pixels; its top runs through the caption's middle.
            std::ostringstream outside;
            for (HWND child : ChildrenOf(group)) {
                const Place p = PlaceInParent(child);
                if (p.left < 2 || p.top < caption || p.left + p.width > size.width - 2 ||
                    p.top + p.height > size.height - 2)
                    outside << "  " << Describe(child) << " at " << p << "\n";
            }
            EXPECT_EQ(outside.str(), "") << "children over the frame of a group of " << size << ", caption "
                                         << caption << " high";

            // Along each side a dark pixel in its outer two lines, all the way.
            const Picture shown = ScreenOf(group);
            ASSERT_EQ(shown.width, size.width);
            auto darkAt = [&](int x, int y) { return shown.At(x, y) == dark; };
            const int top = caption / 2, w = shown.width, h = shown.height;
            int left = 0, right = 0, bottom = 0, upper = 0;
            for (int y = top + 2; y < h - 2; ++y) {
                left += !(darkAt(0, y) || darkAt(1, y));
                right += !(darkAt(w - 1, y) || darkAt(w - 2, y));
            }
            for (int x = 2; x < w - 2; ++x) bottom += !(darkAt(x, h - 1) || darkAt(x, h - 2));
            // The top line beside the caption (right of it; the caption starts near the left).
            for (int x = w / 2; x < w - 2; ++x) upper += !(darkAt(x, top) || darkAt(x, top + 1));
            EXPECT_EQ(left, 0) << "pixels of the left side without the frame's dark line";
            EXPECT_EQ(right, 0) << "pixels of the right side without the frame's dark line";
            EXPECT_EQ(bottom, 0) << "pixels of the bottom side without the frame's dark line";
            EXPECT_EQ(upper, 0) << "pixels of the top side without the frame's dark line";
        }
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
}  // namespace look
