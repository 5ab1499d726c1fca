// Which file the editor holds stays visible: the selected row stays marked
// while the editor has the focus, and after Cancel (editor hidden, row still
// selected) a click on that row opens the file again, read afresh.
#include <string>

#include "BatchListFixture.h"

#include <commctrl.h>

namespace batchlist {
namespace {

using namespace vx::test;

class OpenFile : public BatchListTest {
protected:
    // The row's mark as the list shows it, without the text: the right end
    // of its label, beyond the short caption.
    Picture RowBackground(int index) {
        RECT label{};
        label.left = LVIR_LABEL;
        SendMessageA(List(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&label));
        const Picture whole = CaptureClient(List());
        return whole.Crop(label.right - 40, label.top + 1, 36, label.bottom - label.top - 2);
    }
    static bool AllOf(const Picture& p, std::uint32_t colour) {
        for (std::uint32_t px : p.pixels)
            if (px != colour) return false;
        return !p.Empty();
    }
};

TEST_F(OpenFile, TheSelectedRowStaysMarkedWhileTheEditorHasTheFocus) {
    TempFolder folder("vxbl-mark");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    const Picture unselected = RowBackground(1);
    const std::uint32_t listColour = unselected.At(0, 0);
    ASSERT_TRUE(AllOf(unselected, listColour)) << "an unselected row should show the list's colour";

    ClickRow(1);
    ASSERT_EQ(State(), kFileShown);
    const Picture focused = RowBackground(1);
    EXPECT_FALSE(AllOf(focused, listColour)) << "the selected row is not marked while the list has the focus";

    ClickInto(Editor());
    ASSERT_EQ(FocusOf(), Editor());
    const Picture elsewhere = RowBackground(1);
    EXPECT_EQ(Selection(), 1);
    EXPECT_FALSE(AllOf(elsewhere, listColour)) << "the selected row is not marked while the editor has the focus";
    EXPECT_NE(elsewhere.At(0, 0), focused.At(0, 0)) << "without the focus the mark should be the greyed one";
    // Plain to see on the list's light colour, not a shade lighter or darker.
    EXPECT_GE(MeanBrightness(unselected) - MeanBrightness(elsewhere), 24.0)
        << "the greyed mark can hardly be told from the list's colour";
    EXPECT_TRUE(AllOf(RowBackground(0), listColour)) << "the other row is marked too";
}

TEST_F(OpenFile, AfterCancelAClickOnTheSelectedRowOpensTheFileAgainFromDisk) {
    TempFolder folder("vxbl-again");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);

    ClickRow(0);
    ASSERT_EQ(EditorText(), "@echo eins\r\n");
    Input().Click(ScreenCentre(Control("HotSpeedButtonUndo")));
    ASSERT_EQ(State(), (ListState{false, true, true, false})) << "after Cancel";
    ASSERT_EQ(Selection(), 0) << "Cancel keeps the row selected";

    // Changed on disk meanwhile: the click shows what is there now.
    ASSERT_TRUE(folder.Write("eins.bat", "@echo neu\r\npause\r\n"));
    ClickRow(0);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(State(), kFileShown) << "after the click on the selected row";
    EXPECT_EQ(EditorText(), "@echo neu\r\npause\r\n");

    // With the editor shown, a click on its row leaves what was typed.
    ClickInto(Editor());
    Input().Key(VK_END, {VK_CONTROL});
    Input().Type(L"rem getippt");
    ASSERT_EQ(EditorText(), "@echo neu\r\npause\r\nrem getippt");
    ClickRow(0);
    EXPECT_EQ(EditorText(), "@echo neu\r\npause\r\nrem getippt") << "a click on the open file's row reloaded it";
    EXPECT_TRUE(State().okEnabled) << "the typed change is still there to save";
}

}  // namespace
}  // namespace batchlist
