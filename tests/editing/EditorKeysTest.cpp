// Keys that dialogs give a meaning to, pressed in the editor and in the help
// texts: Esc changes nothing there (no window of the form goes, the form
// stays), a close request destroys no control, and Tab into the editor
// keeps its caret and selects nothing, so the next key replaces no text.
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// The complete list of notices the host may have heard once a save is done. Comparing the whole
// list also catches a notice sent twice.
const std::vector<HostNotice> kApplied = {{9999, 2}};

class EditorKeys : public EditingTest {
protected:
    // The edit's selection (EM_GETSEL): from, to.
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        // EM_GETSEL fills two 32-bit values through these pointers; its return value packs both
        // into 16 bits each and could not hold larger positions. Equal values mean a bare caret
        // with nothing selected.
        DWORD from = 0, to = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        return {from, to};
    }

    // Presses Tab until the editor has the focus; false when it never got it.
    bool TabIntoTheEditor() {
        HWND memo = Control("T206_Memo");
        // Real keys arrive through the message queue, so each press gets up to 100 ms of pumping
        // before the next. If the editor already has the focus, no Tab is pressed and the result
        // is true at once. The limit of 30 presses ends the loop when the focus never gets there.
        for (int press = 0; press < 30 && FocusOf() != memo; ++press) {
            Input().Key(VK_TAB);
            PumpUntil([&] { return FocusOf() == memo; }, 100);
        }
        return FocusOf() == memo;
    }
};

TEST_F(EditorKeys, EscInTheEditorChangesNothingAndTheNextSaveWritesTheText) {
    struct Row {
        const char* label;
        bool newBatch;
        bool byHost;  // ModulSaveChanges instead of a click on OK
    };
    // byHost is read only for an existing file; a new batch is saved through OK, because that path
    // needs the name box.
    const Row rows[] = {
        {"the selected file, OK", false, false},
        {"the selected file, ModulSaveChanges", false, true},
        {"a new batch, OK", true, false},
    };
    const std::string old = "echo alt\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", old));
        HWND form = OpenForm();
        ASSERT_NE(form, nullptr);
        const Words w = Texts();
        HWND memo = Control("T206_Memo");
        HWND group = Control("T206_GroupBox_Batch");
        if (row.newBatch) {
            ClickOn("T206_SpeedButton_BatAdd");
        } else {
            ClickRow("a.bat");
        }
        TypeAtEnd(L"echo neu");
        // Read back rather than computed, so the test need not know what text a new batch starts
        // with. For a.bat it is "echo alt", a line break and "echo neu".
        const std::string typed = EditorText();

        PressInEditor(VK_ESCAPE);
        // A key after Esc: once it shows, Esc and whatever it caused are done.
        Input().Type(L"!");
        EXPECT_TRUE(PumpUntil([&] { return EditorText() == typed + "!"; }, 1000))
            << "the editor shows \"" << EditorText() << "\" after Esc and \"!\"";
        // Both handles were taken before Esc, so a control destroyed and created anew would not
        // pass for the old one.
        EXPECT_TRUE(IsWindow(memo)) << "Esc destroyed the editor";
        EXPECT_TRUE(IsWindow(group)) << "Esc destroyed the editor's group";
        EXPECT_TRUE(HasVisibleStyle(group)) << "Esc hid the editor's group";
        EXPECT_TRUE(IsWindowVisible(form)) << "Esc hid the form";
        EXPECT_EQ(FocusOf(), memo) << "Esc took the focus from the editor";
        // Checked before the save, so that the notice expected at the end can only come from the
        // save itself.
        EXPECT_TRUE(Listener().Heard().empty()) << "Esc told the host something";

        const std::string saved = typed + "!";
        if (row.newBatch) {
            // The hand has to be waiting before the click opens the box. Done() then pumps this
            // thread's messages until the box has been answered.
            NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"n.bat"});
            ClickOn("HotSpeedButtonOK");
            ASSERT_TRUE(hand.Done()) << hand.Problem();
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
            // A file that was never written reads as "<missing>" and fails the comparison instead
            // of stopping the test on an empty optional.
            EXPECT_EQ(HexBytes(Folder().Read("n.bat").value_or("<missing>")), HexBytes(saved)) << "n.bat";
        } else {
            // The rule must stand before the save starts, since the question comes up during the
            // click or the call.
            Answer(w.SaveTitle(), IDYES);
            if (row.byHost) {
                const vx::host::SaveResult result = Module().SaveChanges();
                EXPECT_TRUE(result.ok() && result.value == 1)
                    << "ModulSaveChanges: " << (result.exception ? result.exception->message : "no exception");
            } else {
                ClickOn("HotSpeedButtonOK");
            }
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
        }
        // Saving the new batch as n.bat must leave a.bat with its old bytes.
        const std::string aAfter = row.newBatch ? old : saved;
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(aAfter)) << "a.bat";
        EXPECT_EQ(Listener().Heard(), kApplied);
        ASSERT_TRUE(FreeAllForms());
        // Empties the folder for the next row, so no file saved by this one is listed or asked
        // about there.
        for (const std::string& name : Folder().Names()) DeleteFileA(Folder().PathOf(name).c_str());
    }
}

TEST_F(EditorKeys, ACloseRequestDestroysNoControlOfTheForm) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    HWND form = OpenForm();
    ASSERT_NE(form, nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    TypeAtEnd(L"b");

    // What the dialog manager's Esc sends to an edit's parent, sent to each.
    std::vector<std::pair<std::string, HWND>> controls;
    for (const std::string& name : AllControlNames())
        if (HWND hwnd = FindControl(form, name)) controls.emplace_back(name, hwnd);
    // With no controls found, the loops below would check nothing and the test would pass.
    ASSERT_FALSE(controls.empty());
    // The default handling of WM_CLOSE destroys the window that receives it. All requests go out
    // before the first check, and the pumping afterwards lets posted messages take effect too.
    for (const auto& [name, hwnd] : controls) SendMessageA(hwnd, WM_CLOSE, 0, 0);
    Pump(50);
    for (const auto& [name, hwnd] : controls) EXPECT_TRUE(IsWindow(hwnd)) << name << " was destroyed";
    EXPECT_TRUE(IsWindowVisible(form)) << "the form was hidden";
    EXPECT_EQ(EditorText(), "echo ab");

    // A full save at the end shows that the controls still work together, not merely that their
    // windows exist.
    Answer(w.SaveTitle(), IDYES);
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
    EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes("echo ab"));
}

TEST_F(EditorKeys, EscInAHelpTextDoesNothing) {
    struct Row {
        int language;
        const char* memo;
    };
    const Row rows[] = {{0, "MemoHelpD"}, {1, "MemoHelpUS"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.memo);
        HWND form = OpenForm(row.language);
        ASSERT_NE(form, nullptr);
        HWND memo = Control(row.memo);
        ASSERT_TRUE(IsWindowVisible(memo)) << "the help text of this language is not shown";
        const std::string text = WindowText(memo);
        // With an empty text the caret would already stand at text.size(), and the wait after
        // Ctrl+End would prove nothing about Esc.
        ASSERT_FALSE(text.empty()) << "no help text to move in";
        Input().Click(ScreenCentre(memo));
        ASSERT_TRUE(PumpUntil([&] { return FocusOf() == memo; }, 1000)) << "the click did not focus the help text";

        Input().Key(VK_ESCAPE);
        // A key after Esc: once the caret has moved, Esc has been handled.
        Input().Key(VK_END, {VK_CONTROL});
        // The start of the selection is compared, so a selection merely reaching to the end does
        // not count.
        EXPECT_TRUE(PumpUntil([&] { return Selection(memo).first == text.size(); }, 1000))
            << "Ctrl+End after Esc did not reach the help text";
        EXPECT_TRUE(IsWindowVisible(form)) << "Esc hid the form";
        EXPECT_TRUE(IsWindow(memo) && HasVisibleStyle(memo)) << "Esc took the help text away";
        EXPECT_EQ(FocusOf(), memo) << "the help text lost the focus";
        EXPECT_TRUE(Listener().Heard().empty()) << "Esc told the host something";
        ASSERT_TRUE(FreeAllForms());
    }
}

// A dialog's Tab normally selects the whole text of an edit it enters, and the next key would then
// replace all of it.
TEST_F(EditorKeys, TabIntoTheEditorKeepsTheCaretAndSelectsNothing) {
    struct Row {
        const char* label;
        bool caretToEnd;  // else the caret stays where loading put it
        std::string saved;
    };
    const std::string old = "echo eins\r\necho zwei\r\n";
    // The X marks where the caret stood: in front of the first line, or after the last line break.
    const Row rows[] = {
        {"after loading: at the start", false, "Xecho eins\r\necho zwei\r\n"},
        {"put at the end, then Tab away and back", true, "echo eins\r\necho zwei\r\nX"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", old));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        HWND memo = Control("T206_Memo");
        ClickRow("a.bat");
        ASSERT_EQ(EditorText(), old);
        if (row.caretToEnd) {
            ASSERT_TRUE(TabIntoTheEditor()) << "Tab never reached the editor";
            Input().Key(VK_END, {VK_CONTROL});
            ASSERT_TRUE(PumpUntil([&] { return Selection(memo).first == old.size(); }, 1000));
            Input().Key(VK_TAB);
            // The focus must really have left, because TabIntoTheEditor returns at once while the
            // editor still has it.
            ASSERT_TRUE(PumpUntil([&] { return FocusOf() != memo; }, 1000)) << "Tab stayed in the editor";
        }
        ASSERT_TRUE(TabIntoTheEditor()) << "Tab never reached the editor";
        // The text is two lines of 11 characters with their line breaks, so the caret is expected
        // at 22 in the second row and at 0 in the first.
        const DWORD caret = row.caretToEnd ? static_cast<DWORD>(old.size()) : 0;
        EXPECT_EQ(Selection(memo), std::make_pair(caret, caret)) << "the editor's selection after Tab";

        // Had Tab selected the text, the editor would now hold "X" alone.
        Input().Type(L"X");
        EXPECT_TRUE(PumpUntil([&] { return EditorText() == row.saved; }, 1000))
            << "the editor shows \"" << EditorText() << "\" after typing X";
        Answer(w.SaveTitle(), IDYES);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(row.saved));
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
