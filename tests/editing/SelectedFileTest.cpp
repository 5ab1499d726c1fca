// OK on the selected file: the question, the file written over only after
// Yes (with its line ends made CR LF and its attributes kept), Cancel before
// OK (nothing saved), OK and ModulSaveChanges with nothing selected, and the
// emptied folder field, which lists nothing and takes no new batch.
#include <string>
#include <vector>

#include "EditingTest.h"
#include "RefusalTexts.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// Follows the selected file from the row click through the editor to the disk. The tests load a
// file, change the text or the selection, then save by OK or by the host's call, and compare
// boxes, bytes, controls and notices. Throughout, telling the host is separate from writing: the
// notice also comes when the user says No or when there is nothing to save. Answers are given
// before the click that raises a box, and TakeBoxes is called after it.
const std::vector<HostNotice> kApplied = {{9999, 2}};

// Adds nothing to EditingTest; it only gives these tests a suite name of their own.
class SelectedFile : public EditingTest {};

TEST_F(SelectedFile, OkWritesOverTheFileOnlyAfterYes) {
    struct Row {
        const char* label;
        int language;
        int answer;
        DWORD attributes;  // of a.bat before and, after a save, still
    };
    const Row rows[] = {
        {"Yes", 0, IDYES, FILE_ATTRIBUTE_ARCHIVE},
        {"No", 0, IDNO, FILE_ATTRIBUTE_ARCHIVE},
        {"Yes, English", 1, IDYES, FILE_ATTRIBUTE_ARCHIVE},
        {"No, English", 1, IDNO, FILE_ATTRIBUTE_ARCHIVE},
        {"Yes on a hidden system file", 0, IDYES,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
    };
    const std::string old = "echo eins\r\necho zwei";
    // Limits the comparison to the three attributes the rows set, so that other bits the file
    // system may report do not matter.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", old));
        // A second file, never selected, shows that saving a.bat leaves the list, the selected row
        // and the folder's names alone.
        ASSERT_TRUE(Folder().Write("b.bat", "rem b"));
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), row.attributes));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();

        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), old) << "the file in the editor";
        // The first flag is the editor being shown and the fourth is OK, still off because nothing
        // was typed. The last number is the selected row, 0 for a.bat and -1 for none.
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 0})) << "after selecting";
        TypeAtEnd(L" drei");
        EXPECT_TRUE(Now().ok) << "typing should enable OK";

        Answer(w.SaveTitle(), row.answer);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
        // The old text has no closing line end, so the typed word continues its last line: "echo
        // zwei" becomes "echo zwei drei".
        const std::string expected = row.answer == IDYES ? "echo eins\r\necho zwei drei" : old;
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(expected)) << "a.bat afterwards";
        EXPECT_EQ(GetFileAttributesA(path.c_str()) & kKept, row.attributes & kKept) << "a.bat's attributes";
        EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat", "b.bat"}, 0}))
            << "saving over the selected file changes no control";
        EXPECT_EQ(EditorText(), "echo eins\r\necho zwei drei");
        EXPECT_EQ(Listener().Heard(), kApplied) << "the apply notification comes after Yes and No alike";
        // Viewing the file counted one and the finished OK a second, after No as well as after
        // Yes.
        EXPECT_EQ(Module().Changed(), 2);
        EXPECT_EQ(Folder().Names(), (std::vector<std::string>{"a.bat", "b.bat"})) << "the folder afterwards";
        ASSERT_TRUE(FreeAllForms());
        // The attributes stay on the file when the form is freed; clearing them gives the next row
        // an ordinary a.bat to write.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(SelectedFile, OtherLineEndsAreWrittenBackAsCrLf) {
    struct Row {
        const char* label;
        std::string bytes;
        std::string saved;
    };
    // The expected bytes are written out, so the last check does not rest on ToCrLf. In the third
    // row the CR LF pair stays one line end, the lone line feed becomes the empty line and the
    // final carriage return becomes CR LF. The second row shows that no line end is added where
    // the file has none.
    const Row rows[] = {
        {"line feeds", "echo a\necho b\n", "echo a\r\necho b\r\n"},
        {"carriage returns", "echo a\recho b", "echo a\r\necho b"},
        {"mixed, with an empty line", "echo a\r\n\necho c\r", "echo a\r\n\r\necho c\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", row.bytes));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        EXPECT_EQ(HexBytes(EditorText()), HexBytes(ToCrLf(row.bytes))) << "the editor holds CR LF";
        // A character typed and taken back: OK is enabled, the text as loaded.
        TypeAtEnd(L"x");
        PressInEditor(VK_BACK);
        // The save must wait until the backspace has taken effect, or the x could still be in the
        // text.
        EXPECT_TRUE(PumpUntil([&] { return EditorText() == ToCrLf(row.bytes); }, 1000)) << EditorText();

        // The question comes although the text equals the loaded one: a key typed and taken back
        // still leaves OK enabled.
        Answer(w.SaveTitle(), IDYES);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(row.saved));
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(SelectedFile, CancelThenOkSavesNothingOverTheFile) {
    for (bool byHost : {false, true}) {
        SCOPED_TRACE(byHost ? "ModulSaveChanges" : "OK");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(), nullptr);
        ClickRow("a.bat");
        TypeAtEnd(L"b");

        ClickOn("HotSpeedButtonUndo");
        // OK stays enabled and row 0 stays selected while the editor is empty. A save that looked
        // only at the selection would therefore write an empty a.bat.
        EXPECT_EQ(Now(), (Ui{false, true, true, true, {"a.bat"}, 0})) << "Cancel hides the editor and nothing else";
        EXPECT_EQ(EditorText(), "");
        EXPECT_EQ(Module().Nr(), 1);

        // The hidden, emptied editor is no text for the file: nothing is asked or saved.
        if (byHost) {
            const vx::host::SaveResult saved = Module().SaveChanges();
            EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
        } else {
            ClickOn("HotSpeedButtonOK");
        }
        EXPECT_TRUE(TakeBoxes().empty()) << "nothing to save, nothing to ask";
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes("echo a")) << "a.bat";
        EXPECT_EQ(Now(), (Ui{false, true, true, true, {"a.bat"}, 0}));
        // The second number is 1 after Cancel, where the other saves in these tests give the 2 of
        // kApplied.
        EXPECT_EQ(Listener().Heard(), (std::vector<HostNotice>{{9999, 1}})) << "the base OK step still runs";
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(SelectedFile, WithNothingSelectedOkAsksNothingAndTellsTheHost) {
    // Without a stored folder the form opens with OK enabled.
    ASSERT_NE(OpenFormOn(std::nullopt), nullptr);
    EXPECT_EQ(Now(), (Ui{false, false, false, true, {}, -1})) << "after opening without a folder";
    ClickOn("HotSpeedButtonOK");
    EXPECT_TRUE(TakeBoxes().empty()) << "OK with nothing to save asks nothing";
    EXPECT_EQ(Listener().Heard(), kApplied);
    // The notice goes out even so: only the change count depends on something having been changed.
    EXPECT_EQ(Module().Changed(), 0) << "nothing was changed, so nothing was applied";
    vx::host::SaveResult saved = Module().SaveChanges();
    EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
    EXPECT_TRUE(TakeBoxes().empty());
    // Heard collects until it is cleared, so this is one notice from the click and one from
    // ModulSaveChanges.
    EXPECT_EQ(Listener().Heard(), (std::vector<HostNotice>{{9999, 2}, {9999, 2}}));
    EXPECT_EQ(Module().Changed(), 0);
    ASSERT_TRUE(FreeAllForms());

    // A listed folder, nothing selected: OK is disabled, the host may still save.
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    ClickOn("HotSpeedButtonOK");
    // Empty also means that the two notices of the first form are gone, so the next comparison
    // counts from zero.
    EXPECT_TRUE(Listener().Heard().empty()) << "a click on the disabled OK did something";
    saved = Module().SaveChanges();
    EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Listener().Heard(), kApplied);
    EXPECT_EQ(Module().Changed(), 0);

    // A file viewed and the selection cleared again: the view counted as a change.
    ClickRow("a.bat");
    ClickBelowTheRows();
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"a.bat"}, -1})) << "after clearing the selection";
    EXPECT_EQ(Module().Changed(), 1) << "viewing a file that is not empty";
    // Drops whatever was heard so far, so that the check below sees only the notice of the next
    // save.
    Listener().Clear();
    saved = Module().SaveChanges();
    EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Listener().Heard(), kApplied);
    // Raised from 1 to 2 with nothing selected and nothing written, because the earlier view was
    // still a change to apply. Without a view, the same call above left it at 0.
    EXPECT_EQ(Module().Changed(), 2);
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a");
}

TEST_F(SelectedFile, AnEmptiedFolderFieldListsNothingAndSavesNothingInTheDriveRoot) {
    // The root of the current drive: the current directory is the batch
    // folder's, on C:.
    InDirectory here(Folder().Path());
    ASSERT_TRUE(here.Changed());
    const std::vector<std::string> rootBefore = NamesIn("C:");

    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    TypeAtEnd(L"x");
    // The typed text is not saved: emptying the field asks first.
    const std::string shown = Folder().Path() + "\\a.bat";
    // No gives up the typed x, which is why a.bat must still read "echo a" at the end.
    Answer(w.SaveTitle(), IDNO, w.ChangedFile(shown));
    EmptyTheFolderField();
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(shown))});
    EXPECT_EQ(reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir").value_or("<none>"), "")
        << "BatchDir after emptying the field";
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1})) << "the rows go, as for a folder that is not there";

    // Nothing selected: OK (the host's save) asks nothing and saves nothing.
    vx::host::SaveResult saved = Module().SaveChanges();
    EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
    EXPECT_TRUE(TakeBoxes().empty());

    // A new batch has no folder to go to.
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo wurzel");
    Answer(kAppTitle, IDOK, NoFolder(w));
    ClickOn("HotSpeedButtonOK");
    // A single box: the missing folder is told before any name is asked for, so no path is ever
    // built from an empty folder.
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(NoFolder(w))});
    EXPECT_EQ(NamesIn("C:"), rootBefore) << "something was saved in C:\\";
    // OK is on because text was typed, and no row is selected. The refused batch is not lost and
    // can be saved once a folder is chosen.
    EXPECT_EQ(Now(), (Ui{true, false, false, true, {}, -1})) << "the new batch stays in the editor";
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a");
    EXPECT_EQ(Folder().Names(), std::vector<std::string>{"a.bat"});
}

}  // namespace
