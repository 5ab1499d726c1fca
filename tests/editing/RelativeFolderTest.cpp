// A batch folder given relative to the current directory ("." or a bare
// name, as a user types it or "BatchDir" holds it): the rows are the files
// the listing found, and opening or deleting a row reaches that file even
// when the current directory moved after the listing (the picker opened and
// cancelled, or the host's own change).
#include <string>
#include <vector>

#include "EditingTest.h"
#include "FolderPicker.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

const std::string kListed = "rem aufgelistet";
const std::string kElsewhere = "rem anderswo";

class RelativeFolder : public EditingTest {};

TEST_F(RelativeFolder, ARowOpensAndDeletesTheListedFileAfterTheCurrentDirectoryMoved) {
    enum class Move { PickerCancelled, HostChangesIt };
    struct Row {
        const char* label;
        Move move;
    };
    const Row rows[] = {{"the picker opened a sub-folder and was cancelled", Move::PickerCancelled},
                        {"the host changed its current directory", Move::HostChangesIt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", kListed));
        if (!Folder().Exists("anderswo")) {
            ASSERT_TRUE(Folder().MakeFolder("anderswo"));
        }
        ASSERT_TRUE(Folder().Write("anderswo\\a.bat", kElsewhere));
        const std::string listed = Folder().PathOf("a.bat");
        const std::string elsewhere = Folder().PathOf("anderswo");

        InDirectory here(Folder().Path());
        ASSERT_TRUE(here.Changed());
        ASSERT_NE(OpenFormOn(std::string(".")), nullptr);
        const Words w = Texts();
        ASSERT_EQ(Now(), (Ui{false, false, false, false, {"a.bat"}, -1})) << "the folder \".\" lists the test's folder";

        if (row.move == Move::PickerCancelled) {
            UseFolderPicker(Dialogs(), Input(), Control("T206_SpeedButton_BatVerz"), [&](HWND picker) {
                EXPECT_TRUE(WaitForPickerPath(picker, Folder().Path())) << "picker path " << PickerPath(picker);
                PressKey(VK_DOWN);    // the only sub-folder
                PressKey(VK_RETURN);  // opens it
                EXPECT_TRUE(WaitForPickerPath(picker, elsewhere)) << "picker path " << PickerPath(picker);
                PressKey(VK_ESCAPE);
            });
            EXPECT_EQ(TakeBoxes().size(), 1u) << "the picker alone";
            EXPECT_EQ(FolderFieldText(), ".") << "cancelled: the folder stays";
        } else {
            ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.c_str()));
        }
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {"a.bat"}, -1})) << "the list still shows the listing";

        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), kListed) << "the row is the file the listing found, " << listed;
        EXPECT_TRUE(TakeBoxes().empty());

        Answer(w.DeleteTitle(), IDYES);
        ClickOn("T206_SpeedButton_BatDel");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(listed))});
        EXPECT_FALSE(Folder().Read("a.bat").has_value()) << "the listed file should be deleted";
        EXPECT_EQ(Folder().Read("anderswo\\a.bat").value_or("<missing>"), kElsewhere)
            << "a file that was never listed was deleted";
        ASSERT_TRUE(FreeAllForms());
    }
}

// A new batch goes into the folder the list showed at New, as the rows do.
TEST_F(RelativeFolder, ANewBatchGoesIntoTheListedFolderAfterTheCurrentDirectoryMoved) {
    ASSERT_TRUE(Folder().Write("a.bat", kListed));
    ASSERT_TRUE(Folder().MakeFolder("anderswo"));
    ASSERT_TRUE(Folder().Write("anderswo\\a.bat", kElsewhere));
    InDirectory here(Folder().Path());
    ASSERT_TRUE(here.Changed());
    ASSERT_NE(OpenFormOn(std::string(".")), nullptr);
    const Words w = Texts();
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo neu");
    // The host's own file dialog, say, while the new batch is being typed.
    ASSERT_TRUE(SetCurrentDirectoryA(Folder().PathOf("anderswo").c_str()));

    NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"n.bat"});
    ClickOn("HotSpeedButtonOK");
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
    EXPECT_EQ(Folder().Read("n.bat").value_or("<missing>"), "echo neu") << "the listed folder should get it";
    EXPECT_FALSE(Folder().Exists("anderswo\\n.bat")) << "saved into a folder the list never showed";
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"a.bat", "n.bat"}, -1})) << "after OK";
    ClickRow("a.bat");
    EXPECT_EQ(EditorText(), kListed) << "the list should still show the folder it showed";
    ASSERT_TRUE(FreeAllForms());
}

}  // namespace
