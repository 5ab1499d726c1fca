// What the editor shows says what can be done with it: a file that is
// read-only when it is opened is shown read-only and takes no typing, and a
// view cut at a zero byte says so on the editor's group, in the form's
// language, before the user learns it at OK.
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

class ShownView : public EditingTest {
protected:
    std::string GroupCaption() const { return WindowText(Control("T206_GroupBox_Batch")); }
    bool EditorReadOnly() const {
        return (GetWindowLongA(Control("T206_Memo"), GWL_STYLE) & ES_READONLY) != 0;
    }
    // Clicks into the editor and types, without waiting for the text to change.
    void TryTyping(std::wstring_view text) {
        Input().Click(ScreenCentre(Control("T206_Memo")));
        Input().Key(VK_END, {VK_CONTROL});
        Input().Type(text);
        Pump(100);
    }
};

TEST_F(ShownView, AReadOnlyFileIsShownReadOnlyAndTakesNoTyping) {
    const std::string old = "echo alt\r\n";
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", old));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();

        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), old);
        EXPECT_EQ(GroupCaption(), w.ReadOnlyCaption()) << "the editor group tells that the file is read-only";
        EXPECT_TRUE(EditorReadOnly()) << "the editor should take no typing";
        TryTyping(L"echo neu");
        EXPECT_EQ(EditorText(), old) << "typing changed a read-only file's text";
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 0})) << "OK stays disabled";
        EXPECT_TRUE(TakeBoxes().empty());

        // Nothing is unsaved: another row opens without a question, as a
        // file that may be written, and takes typing again.
        ClickRow("b.bat");
        EXPECT_TRUE(TakeBoxes().empty()) << "a question about text nobody could type";
        EXPECT_EQ(GroupCaption(), w.EditorCaption());
        EXPECT_FALSE(EditorReadOnly());
        TypeAtEnd(L"x");

        // The host's save over the read-only file is refused by the document, with the reason.
        Answer(w.SaveTitle(), IDNO);
        ClickRow("a.bat");
        TakeBoxes();
        Answer(kAppTitle, IDOK, w.ReadOnlyRefusal(path));
        const vx::host::SaveResult saved = Module().SaveChanges();
        EXPECT_TRUE(saved.ok()) << "ModulSaveChanges gave " << saved.value;
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(w.ReadOnlyRefusal(path))});
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(old));

        // Cancel empties and hides it; shown again, it is read-only again.
        ClickOn("HotSpeedButtonUndo");
        EXPECT_FALSE(EditorReadOnly()) << "nothing is shown: the editor is as for any file";
        ASSERT_TRUE(FreeAllForms());
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        StartOver();
    }
}

// A read-only view is greyed, not only captioned: the editor that takes no
// typing must not look like the one that does (the caption sits above it,
// the caret blinks in it all the same).
TEST_F(ShownView, AReadOnlyEditorIsPaintedUnlikeAnEditableOne) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a\r\n"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
    const std::string path = Folder().PathOf("a.bat");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_NE(OpenForm(0), nullptr);
    // The editor's background, below the one line of text.
    auto background = [&] {
        const Picture p = CaptureClient(Control("T206_Memo"));
        return p.At(p.width / 2, p.height - 4);
    };
    ClickRow("b.bat");
    const std::uint32_t editable = background();
    ClickRow("a.bat");
    ASSERT_TRUE(EditorReadOnly());
    EXPECT_NE(background(), editable) << "the read-only editor is painted as the editable one";
    ASSERT_TRUE(FreeAllForms());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ShownView, ACutViewSaysSoOnTheEditorGroup) {
    const std::string bytes("echo vor\0echo nach\r\n", 20);
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        ASSERT_TRUE(Folder().Write("a.bat", bytes));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), "echo vor");
        EXPECT_EQ(GroupCaption(), w.CutCaption()) << "the editor group tells that the view is cut";
        EXPECT_FALSE(EditorReadOnly()) << "a cut view of a writable file still takes typing";
        ClickRow("b.bat");
        EXPECT_EQ(GroupCaption(), w.EditorCaption()) << "a whole file shows the plain caption";
        ClickRow("a.bat");
        EXPECT_EQ(GroupCaption(), w.CutCaption());
        EXPECT_TRUE(TakeBoxes().empty());
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

}  // namespace
