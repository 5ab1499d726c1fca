// New, typing and OK for a new batch: the name box, the file written under
// exactly the typed name, the question before an existing file is replaced,
// Cancel in between, ModulSaveChanges taking the same road, and what
// ModulChanged reports along the way.
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// Drives the batch form as a user would and compares four results with fixed expectations: the
// boxes shown, the files on disk, the form's state and the notices the host received. The tests
// share one road: open a form, press New, type, put the answers in place, then press OK or call
// ModulSaveChanges. The answers must stand ready before that call, because the boxes come up while
// it is still running. Tests that loop over a table free the form and remove the saved file at the
// end of each row, so the next row meets the same folder.
const std::vector<HostNotice> kApplied = {{9999, 2}};
// A Cancel before OK shows in the notice's second number: 1 here, against 2 when OK follows the
// typing directly.
const std::vector<HostNotice> kAppliedAfterCancel = {{9999, 1}};

class NewBatch : public EditingTest {
protected:
    // New, then the text typed into the empty editor.
    void StartANewBatch(std::wstring_view text) {
        // The ASSERT macros return from the function they stand in, so this helper has to be void.
        // Checking for an empty editor before typing lets the tests expect the file to hold the
        // typed text and nothing else.
        ClickOn("T206_SpeedButton_BatAdd");
        ASSERT_TRUE(Now().editor) << "New did not show the editor";
        ASSERT_EQ(EditorText(), "") << "New did not clear the editor";
        TypeAtEnd(text);
    }
};

TEST_F(NewBatch, OkSavesTheTypedTextUnderTheTypedNameAndRebuildsTheList) {
    struct Row {
        const char* label;
        std::wstring typed;
        std::string bytes;  // the file afterwards
    };
    // A typed \r must reach the file as \r\n, at the end of the text as well as between lines. The
    // "e" of the first row stands in a literal of its own because a hex escape takes every hex
    // digit that follows: "\xDFe" would be read as one number.
    const Row rows[] = {
        {"one line with umlauts", L"echo Grüße", "echo Gr\xFC\xDF" "e"},
        {"two lines", L"@echo off\recho zwei", "@echo off\r\necho zwei"},
        {"a text ending in a line break", L"echo ende\r", "echo ende\r\n"},
    };
    // Written once and left there for all rows, so the list after OK must show the old file beside
    // the new one.
    ASSERT_TRUE(Folder().Write("b.bat", "rem b"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        // The first flag is the editor's visibility and the fourth whether OK is enabled; the two
        // between stay false here, as no test in this file selects a row. The closing -1 means
        // that no row is selected.
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {"b.bat"}, -1})) << "after opening";

        ClickOn("T206_SpeedButton_BatAdd");
        EXPECT_EQ(Now(), (Ui{true, false, false, false, {"b.bat"}, -1})) << "after New";
        EXPECT_EQ(FocusOf(), Control("T206_Memo")) << "New should give the editor the focus";
        TypeAtEnd(row.typed);
        EXPECT_TRUE(Now().ok) << "typing should enable OK";

        NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"x.bat"});
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();
        // The whole list is compared, so an additional question or message fails the test just as
        // a missing name box does.
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
        EXPECT_EQ(hand.text, ".BAT") << "the name box's default";
        EXPECT_TRUE(hand.editFocused) << "the name box's edit should have the focus";
        EXPECT_TRUE(hand.caretAtStart) << "the caret should stand before the default with nothing selected, so "
                                          "a typed name keeps the ending";

        const std::optional<std::string> saved = Folder().Read("x.bat");
        ASSERT_TRUE(saved.has_value()) << "no x.bat in the folder: " << testing::PrintToString(Folder().Names());
        EXPECT_EQ(HexBytes(*saved), HexBytes(row.bytes)) << "x.bat byte for byte";
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {"b.bat", "x.bat"}, -1})) << "after OK";
        EXPECT_EQ(Listener().Heard(), kApplied) << "the host's notifications";
        EXPECT_EQ(Module().Changed(), 2) << "ModulChanged after OK";
        EXPECT_TRUE(TemporaryFilesIn(Folder().Path()).empty()) << "a temporary file was left";
        EXPECT_FALSE(AsksForAName()) << "after the save the editor should no longer hold a new batch";

        ASSERT_TRUE(FreeAllForms());
        // With x.bat left over, the next row would open on two files and be asked whether to
        // replace one.
        ASSERT_TRUE(DeleteFileA(Folder().PathOf("x.bat").c_str()));
    }
}

// The table pins where a missing name ends and a real one begins. The untouched default ".BAT"
// counts as no name, yet ".bat" and ".Bat" typed by hand are saved under just that name, so the
// comparison with the default must stay case-sensitive. Cancel discards even a typed name and
// leads to the same message as an empty box.
TEST_F(NewBatch, TheNameIsUsedExactlyAsTypedAndNoNameSavesNothing) {
    struct Row {
        const char* label;
        int language;
        NameReply reply;
        const char* savedAs;  // null: the missing-name message, nothing saved
        bool listed;          // the saved file matches *.bat
    };
    const Row rows[] = {
        {"the default kept", 0, {NameReply::KeepDefault}, nullptr, false},
        {"the default kept, English", 1, {NameReply::KeepDefault}, nullptr, false},
        {"the default deleted", 0, {NameReply::ClearIt}, nullptr, false},
        {"Esc", 0, {NameReply::Escape}, nullptr, false},
        {"Cancel clicked", 0, {NameReply::ClickCancel}, nullptr, false},
        {"a name typed, then Cancel clicked", 1, {NameReply::ClickCancel, L"anders.bat"}, nullptr, false},
        {"only the ending, in small letters", 0, {NameReply::TypeName, L".bat"}, ".bat", true},
        {"a name, OK clicked", 0, {NameReply::TypeName, L"klick.bat", true}, "klick.bat", true},
        {"only the ending, mixed case", 0, {NameReply::TypeName, L".Bat"}, ".Bat", true},
        {"a leading blank", 0, {NameReply::TypeName, L" lead.bat"}, " lead.bat", true},
        {"another ending", 0, {NameReply::TypeName, L"notes.txt"}, "notes.txt", false},
        {"no ending at all", 1, {NameReply::TypeName, L"plain"}, "plain", false},
        {"a name typed into the fresh box", 0, {NameReply::TypeBeforeDefault, L"neu"}, "neu.BAT", true},
        {"a name typed into the fresh box, English, OK clicked", 1,
         {NameReply::TypeBeforeDefault, L"new", true}, "new.BAT", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.label << ": the user " << row.reply);
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        StartANewBatch(L"echo n");
        if (row.savedAs == nullptr) Answer(kAppTitle, IDOK, w.MissingName());
        // Saved, but not listed: the user is told why it does not show.
        const std::string unlisted = row.savedAs && !row.listed ? w.SavedUnlisted(Folder().PathOf(row.savedAs)) : "";
        // This happens for "notes.txt" and "plain": both are written, but neither matches *.bat.
        if (!unlisted.empty()) Answer(kAppTitle, IDOK, unlisted);
        NameBoxHand hand(Dialogs(), w.NameCaption(), row.reply);
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();

        if (row.savedAs == nullptr) {
            // The outer parentheses are needed because the preprocessor would otherwise split the
            // macro's arguments at the comma inside the braces.
            EXPECT_EQ(TakeBoxes(), (std::vector<Box>{NameBox(w), Message(w.MissingName())}));
            EXPECT_TRUE(Folder().Names().empty()) << "saved anyway: " << testing::PrintToString(Folder().Names());
            EXPECT_EQ(Now(), (Ui{true, false, false, true, {}, -1})) << "nothing saved, nothing changes";
            EXPECT_EQ(EditorText(), "echo n");
        } else {
            std::vector<Box> expected = {NameBox(w)};
            if (!unlisted.empty()) expected.push_back(Message(unlisted));
            EXPECT_EQ(TakeBoxes(), expected);
            EXPECT_EQ(Folder().Names(), std::vector<std::string>{row.savedAs}) << "the folder after OK";
            EXPECT_EQ(Folder().Read(row.savedAs).value_or("<missing>"), "echo n");
            // A saved file may be missing from the list: after "notes.txt" the folder holds one
            // file while the form lists none.
            const std::vector<std::string> listed =
                row.listed ? std::vector<std::string>{row.savedAs} : std::vector<std::string>{};
            EXPECT_EQ(Now(), (Ui{false, false, false, false, listed, -1})) << "after OK";
        }
        EXPECT_EQ(Listener().Heard(), kApplied) << "OK always ends by telling the host";
        EXPECT_EQ(Module().Changed(), 2);
        EXPECT_EQ(AsksForAName(), row.savedAs == nullptr) << "whether the editor still holds a new batch";

        ASSERT_TRUE(FreeAllForms());
        // The saved name differs from row to row, so the folder itself is asked what to remove;
        // after a refused save the loop has nothing to do.
        for (const std::string& name : Folder().Names()) DeleteFileA(Folder().PathOf(name).c_str());
    }
}

TEST_F(NewBatch, AnExistingNameIsReplacedOnlyAfterYes) {
    struct Row {
        const char* label;
        int language;
        int answer;
        NameReply reply;
    };
    const Row rows[] = {
        {"Yes", 0, IDYES, {NameReply::TypeName, L"x.bat"}},
        {"No", 0, IDNO, {NameReply::TypeName, L"x.bat"}},
        {"No, English", 1, IDNO, {NameReply::TypeName, L"x.bat"}},
        {"Yes, the name in capitals", 0, IDYES, {NameReply::TypeName, L"X.BAT"}},
    };
    const std::string old = "echo alt\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Written anew for each row, since a Yes changes the contents and the end of the loop
        // deletes the file.
        ASSERT_TRUE(Folder().Write("x.bat", old));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        StartANewBatch(L"echo neu");
        Answer(w.SaveTitle(), row.answer);
        NameBoxHand hand(Dialogs(), w.NameCaption(), row.reply);
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();

        // Copies each wide character into one byte, which is right only for ASCII names such as
        // those in this table. The path keeps the typed capitals, so the question must name X.BAT
        // although the file on disk is x.bat.
        const std::string path = Folder().PathOf(std::string(row.reply.name.begin(), row.reply.name.end()));
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{NameBox(w), Question(w.SaveTitle(), w.ReplaceQuestion(path))}));
        // One file, whichever case its name has now.
        const std::vector<std::string> names = Folder().Names();
        ASSERT_EQ(names.size(), 1u) << "the folder after OK: " << testing::PrintToString(names);
        EXPECT_EQ(_stricmp(names[0].c_str(), "x.bat"), 0) << names[0];
        if (row.answer == IDYES) {
            // The new text has 8 bytes and the old file 10, so a write that did not shorten the
            // file would leave the old \r\n behind.
            EXPECT_EQ(Folder().Read(names[0]).value_or("<missing>"), "echo neu") << "Yes should replace the file";
            EXPECT_EQ(Now(), (Ui{false, false, false, false, names, -1})) << "after the replacement";
        } else {
            EXPECT_EQ(HexBytes(Folder().Read("x.bat").value_or("<missing>")), HexBytes(old)) << "No kept the file?";
            EXPECT_EQ(Now(), (Ui{true, false, false, true, {"x.bat"}, -1})) << "No should change nothing";
            EXPECT_EQ(EditorText(), "echo neu");
        }
        EXPECT_EQ(Listener().Heard(), kApplied) << "the apply notification comes after Yes and No alike";
        EXPECT_EQ(Module().Changed(), 2);
        EXPECT_EQ(AsksForAName(), row.answer == IDNO) << "after No the new batch should stay in the editor";
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf(names[0]).c_str());
    }
}

// The host's call has to run the same name box as the button, and it returns only after the box is
// answered, so the hand is made first here too.
TEST_F(NewBatch, ModulSaveChangesAsksForTheNameAsAClickWould) {
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    StartANewBatch(L"echo s");
    NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"s.bat"});
    const vx::host::SaveResult saved = Module().SaveChanges();
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    // The streamed part is evaluated only when the assertion fails, so the exception is not
    // touched after a successful call.
    ASSERT_TRUE(saved.ok()) << "ModulSaveChanges raised " << saved.exception->message;
    EXPECT_EQ(saved.value, 1) << "ModulSaveChanges' result";
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
    EXPECT_EQ(hand.text, ".BAT");
    EXPECT_EQ(Folder().Read("s.bat").value_or("<missing>"), "echo s");
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"s.bat"}, -1}));
    EXPECT_EQ(Listener().Heard(), kApplied);
    EXPECT_EQ(Module().Changed(), 2);
}

// Cancel empties and hides the editor but does not end the new batch: OK stays enabled, asks for a
// name and writes whatever the editor holds, which is now nothing.
TEST_F(NewBatch, CancelAfterNewKeepsTheNewBatchAndOkSavesItEmpty) {
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    StartANewBatch(L"echo weg");
    EXPECT_EQ(Module().Nr(), 2) << "ModulNr before Cancel";

    ClickOn("HotSpeedButtonUndo");
    EXPECT_EQ(Now(), (Ui{false, false, false, true, {}, -1})) << "Cancel hides the editor and leaves OK enabled";
    EXPECT_EQ(EditorText(), "") << "Cancel should clear the editor";
    EXPECT_EQ(Module().Nr(), 1) << "ModulNr after Cancel";
    EXPECT_TRUE(Listener().Heard().empty()) << "Cancel tells the host nothing";
    EXPECT_EQ(Module().Changed(), 1) << "Cancel changes no change flag";

    NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"leer.bat"});
    ClickOn("HotSpeedButtonOK");
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)}) << "OK after Cancel should still ask for a name";
    // The "<missing>" fallback keeps an absent file apart from an empty one; both would otherwise
    // compare equal to "".
    EXPECT_EQ(HexBytes(Folder().Read("leer.bat").value_or("<missing>")), "") << "an empty editor is a 0-byte file";
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"leer.bat"}, -1}));
    EXPECT_EQ(Listener().Heard(), kAppliedAfterCancel) << "the notification tells of the Cancel";
}

// Follows the flag through two rounds: 0 when untouched, 1 once something is typed, 2 after OK.
// The 2 remains until the next typing, which sets it back to 1.
TEST_F(NewBatch, ModulChangedFollowsTypingAndOk) {
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    EXPECT_EQ(Module().Changed(), 0) << "after opening";
    ClickOn("T206_SpeedButton_BatAdd");
    EXPECT_EQ(Module().Changed(), 0) << "New alone is no change";
    TypeAtEnd(L"a");
    EXPECT_EQ(Module().Changed(), 1) << "after typing";

    {
        // The braces limit the hand to this one save; the second batch is typed but never saved.
        NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"a.bat"});
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();
    }
    EXPECT_EQ(Module().Changed(), 2) << "after OK";

    ClickOn("T206_SpeedButton_BatAdd");
    // New empties the editor from code, and that must not count as typing, or the flag would drop
    // to 1 here.
    EXPECT_EQ(Module().Changed(), 2) << "New clears the editor without a change";
    TypeAtEnd(L"b");
    EXPECT_EQ(Module().Changed(), 1) << "after typing again";
    // One name box for the whole test: it belongs to the save of a.bat, and neither New nor typing
    // may open another.
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
}

}  // namespace
