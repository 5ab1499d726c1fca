// OK and ModulSaveChanges when the editor holds nothing that may go over a
// file: a selected file that could not be read, a new batch without a
// folder, an editor whose window is gone. Nothing is written, files stay
// byte for byte, and the user is told why.
#include <string>
#include <vector>

#include "EditingTest.h"
#include "RefusalTexts.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

const std::vector<HostNotice> kApplied = {{9999, 2}};

class RefusedSave : public EditingTest {
protected:
    // OK by a click, or the host's ModulSaveChanges; true when that call
    // returned 1 (a click always counts as such).
    bool SaveBy(bool byHost, std::string* raised = nullptr) {
        if (!byHost) {
            ClickOn("HotSpeedButtonOK");
            return true;
        }
        const vx::host::SaveResult result = Module().SaveChanges();
        if (result.exception && raised) *raised = result.exception->message;
        return result.ok() && result.value == 1;
    }
};

TEST_F(RefusedSave, AFileThatCouldNotBeReadIsNeverSavedOverIt) {
    struct Row {
        const char* label;
        int language;
        bool folder;  // a folder named like a batch (access denied) instead of a file held open
        bool typed;   // typing enables OK; without it only the host can save
        bool byHost;
    };
    const Row rows[] = {
        {"held open, typed, OK", 0, false, true, false},
        {"held open, typed, OK, English", 1, false, true, false},
        {"held open, ModulSaveChanges", 0, false, false, true},
        {"held open, typed, ModulSaveChanges", 1, false, true, true},
        {"a folder, typed, OK", 0, true, true, false},
    };
    const std::string old = "echo gesperrt\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", "echo da\r\n"));
        if (row.folder) {
            ASSERT_TRUE(Folder().MakeFolder("b.bat"));
        } else {
            ASSERT_TRUE(Folder().Write("b.bat", old));
        }
        const std::string path = Folder().PathOf("b.bat");
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        {
            FileLock lock(path);
            ASSERT_TRUE(row.folder || lock.Held());
            Answer(kAppTitle, IDOK, path);
            ClickRow("b.bat");
        }
        const std::vector<Box> told = TakeBoxes();
        ASSERT_EQ(told.size(), 1u) << "the failed load should be told: " << testing::PrintToString(told);
        EXPECT_EQ(told[0].text.rfind(w.ReadFailedStart(path), 0), 0u) << told[0];
        EXPECT_EQ(EditorText(), "");
        if (row.typed) TypeAtEnd(L"echo neu");

        Answer(kAppTitle, IDOK, Unreadable(w, path));
        EXPECT_TRUE(SaveBy(row.byHost));
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(Unreadable(w, path))}) << "told instead of asked";
        if (!row.folder) {
            EXPECT_EQ(HexBytes(Folder().Read("b.bat").value_or("<missing>")), HexBytes(old)) << "b.bat changed";
        }
        EXPECT_EQ(Folder().Names(), (std::vector<std::string>{"a.bat", "b.bat"}));
        EXPECT_TRUE(TemporaryFilesIn(Folder().Path()).empty());
        EXPECT_EQ(Listener().Heard(), kApplied) << "OK still ends by telling the host";
        EXPECT_EQ(Now(), (Ui{true, true, true, row.typed, {"a.bat", "b.bat"}, 1}));

        // A file that reads again is saved as usual once it is selected anew.
        if (!row.folder) {
            // The typed text is the user's: leaving it asks first.
            if (row.typed) Answer(w.SaveTitle(), IDNO, w.ChangedFile(path));
            ClickRow("a.bat");
            if (row.typed) {
                EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(path))});
            }
            ClickRow("b.bat");
            EXPECT_EQ(EditorText(), old);
            TypeAtEnd(L"x");
            Answer(w.SaveTitle(), IDYES);
            EXPECT_TRUE(SaveBy(row.byHost));
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
            EXPECT_EQ(HexBytes(Folder().Read("b.bat").value_or("<missing>")), HexBytes(old + "x"));
        }
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(path.c_str());
        RemoveDirectoryA(path.c_str());
    }
}

TEST_F(RefusedSave, ANewBatchWithoutAFolderIsNotSavedAnywhere) {
    struct Row {
        const char* label;
        int language;
        bool stored;  // a folder stored and then emptied in the field; else none stored yet
        bool byHost;
    };
    const Row rows[] = {
        {"nothing stored, OK", 0, false, false},
        {"nothing stored, ModulSaveChanges, English", 1, false, true},
        {"the field emptied, OK", 0, true, false},
        {"the field emptied, OK, English", 1, true, false},
    };
    // "\name" would be the root of the current drive: make that C:.
    InDirectory here(Folder().Path());
    ASSERT_TRUE(here.Changed());
    const std::vector<std::string> rootBefore = NamesIn("C:");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(row.stored ? OpenForm(row.language) : OpenFormOn(std::nullopt, row.language), nullptr);
        const Words w = Texts();
        if (row.stored) {
            EmptyTheFolderField();
            EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1})) << "an empty field lists nothing";
        }
        ClickOn("T206_SpeedButton_BatAdd");
        TypeAtEnd(L"echo wurzel");

        Answer(kAppTitle, IDOK, NoFolder(w));
        EXPECT_TRUE(SaveBy(row.byHost));
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(NoFolder(w))}) << "told, and no name asked";
        EXPECT_EQ(NamesIn("C:"), rootBefore) << "something was saved in the drive's root";
        EXPECT_EQ(Folder().Names(), std::vector<std::string>{"a.bat"});
        EXPECT_EQ(Listener().Heard(), kApplied) << "OK still ends by telling the host";
        EXPECT_EQ(Now(), (Ui{true, false, false, true, {}, -1})) << "the new batch stays in the editor";
        EXPECT_EQ(EditorText(), "echo wurzel");
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(RefusedSave, ASaveNeverReadsAnEditorWithoutAWindow) {
    struct Row {
        const char* label;
        bool newBatch;
        bool byHost;
    };
    const Row rows[] = {
        {"the selected file, OK", false, false},
        {"the selected file, ModulSaveChanges", false, true},
        {"a new batch, ModulSaveChanges", true, true},
    };
    const std::string old = "echo alt\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", old));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        if (row.newBatch) {
            ClickOn("T206_SpeedButton_BatAdd");
        } else {
            ClickRow("a.bat");
        }
        TypeAtEnd(L"echo neu");
        // However it went: the editor's window is gone, its object lives on.
        ASSERT_TRUE(DestroyWindow(Control("T206_Memo")));

        const std::string path = Folder().PathOf(row.newBatch ? "n.bat" : "a.bat");
        std::string raised;
        std::optional<NameBoxHand> hand;
        if (row.newBatch) {
            hand.emplace(Dialogs(), w.NameCaption(), NameReply{NameReply::TypeName, L"n.bat"});
        } else {
            Answer(w.SaveTitle(), IDYES);
        }
        if (!row.byHost) Answer(kAppTitle, IDOK, EditorGone(w, path));
        EXPECT_EQ(SaveBy(row.byHost, &raised), !row.byHost) << "ModulSaveChanges should raise";
        if (hand) {
            EXPECT_TRUE(hand->Done()) << hand->Problem();
        }
        std::vector<Box> expected = {row.newBatch ? NameBox(w) : Question(w.SaveTitle(), w.SaveQuestion(path))};
        if (!row.byHost) expected.push_back(Message(EditorGone(w, path)));
        EXPECT_EQ(TakeBoxes(), expected);
        if (row.byHost) {
            EXPECT_EQ(raised, EditorGone(w, path));
        }
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(old)) << "a.bat";
        EXPECT_EQ(Folder().Names(), std::vector<std::string>{"a.bat"});
        EXPECT_TRUE(Listener().Heard().empty()) << "a refused save must not tell the host it was applied";
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
