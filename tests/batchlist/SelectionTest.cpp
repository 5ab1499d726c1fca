// Selecting a row with the mouse: the file in the editor, the buttons, the
// flags the host reads; clearing the selection; the file's line ends and
// zero bytes; files that cannot be read.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// Each test writes batch files into a temporary folder, makes the form on it, moves the selection
// and compares the selected row, the editor's text, the buttons and in places the files on disk.
// Rows are addressed by number, which rests on the sorted order of the names: eins.bat is row 0,
// zwei.bat row 1. A box the form will raise is announced with Expect before the click that raises
// it. The last test also hooks the thread's messages to see what happens between two selections.
class BatchListSelection : public BatchListTest {};

TEST_F(BatchListSelection, SelectingAnotherRowAsksAboutTypedTextAndAfterNoShowsTheFile) {
    TempFolder folder("vxbl-wahl");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\npause\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);

    ClickRow(0);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(EditorText(), "@echo eins\r\n");
    EXPECT_EQ(State(), kFileShown);

    ClickInto(Editor());
    // Ctrl+End puts the caret behind the final line end, so the typed text becomes a second line
    // and the first stays as it was read.
    Input().Key(VK_END, {VK_CONTROL});
    Input().Type(L"rem getippt");
    ASSERT_EQ(EditorText(), "@echo eins\r\nrem getippt") << "typing into the editor";
    ASSERT_TRUE(State().okEnabled) << "typing should enable OK";

    const std::string question =
        "Die Datei " + folder.PathOf("eins.bat") + " wurde geändert. Sollen die Änderungen gespeichert werden ?";
    // Announced before the click, since the question comes up while the selection is moving. IDNO
    // drops the typed text, so the file on disk must still hold its one old line.
    Dialogs().Expect({.text = question, .caption = "Speicherbestätigung", .answer = IDNO});
    ClickRow(1);
    EXPECT_TRUE(PumpUntil([&] { return Selection() == 1 && EditorText() == "@echo zwei\r\npause\r\n"; }, 3000))
        << "the typed text should be gone, the file shown; editor \"" << EditorText() << "\"";
    EXPECT_EQ(State(), kFileShown);
    EXPECT_EQ(folder.Read("eins.bat"), std::optional<std::string>("@echo eins\r\n")) << "the first file changed";
    EXPECT_EQ(Dialogs().CountMatching({.text = question}), 1) << "one question about the typed text";
    CheckNoUnexpectedBoxes();
}

TEST_F(BatchListSelection, ViewingAFileWithTextCountsAsAChangeViewingAnEmptyOneDoesNot) {
    TempFolder folder("vxbl-flags");
    ASSERT_TRUE(folder.Write("leer.bat", ""));
    ASSERT_TRUE(folder.Write("voll.bat", "@echo voll\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"leer.bat", "voll.bat"}));
    ASSERT_EQ(Module().Changed(), 0) << "ModulChanged before any selection";

    struct Step {
        int row;
        const char* editor;
        int changed;  // ModulChanged: 0 none, 1 changed, 2 changed and applied
    };
    // The order matters, because the flag sticks: the empty file leaves it at 0 on the first
    // visit, voll.bat raises it to 1, and going back to the empty file keeps the 1.
    const Step steps[] = {{0, "", 0}, {1, "@echo voll\r\n", 1}, {0, "", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after selecting " << Rows()[step.row]);
        ClickRow(step.row);
        EXPECT_EQ(Selection(), step.row);
        EXPECT_EQ(EditorText(), step.editor) << "editor";
        EXPECT_EQ(State(), kFileShown) << "OK stays disabled also when the view counts as a change";
        EXPECT_EQ(Module().Changed(), step.changed) << "ModulChanged";
    }
}

TEST_F(BatchListSelection, ClickingBelowTheRowsClearsTheSelectionAndHidesTheEditor) {
    TempFolder folder("vxbl-leerraum");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ClickRow(1);
    ASSERT_EQ(State(), kFileShown);

    ClickBelowTheRows();
    EXPECT_EQ(Selection(), -1) << "selected row";
    EXPECT_EQ(State(), kNoSelection);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"eins.bat", "zwei.bat"})) << "the rows stay";
}

TEST_F(BatchListSelection, TheEditorEndsEveryLineWithCrLfAndStopsAtAZeroByte) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string editor;
    };
    // CR LF, a lone CR and a lone LF each count as one line end: in d-gemischt.bat \r\n\n gives
    // two, and in e-lfcr.bat \n\r is no pair and gives two as well. Strings with a zero byte need
    // an explicit length, or the constructor would stop at the zero; for g-null-vorn.bat that is 1
    // + 8 + 2 = 11 bytes. The umlaut literals are split before the e, a hex digit that would
    // otherwise be read into the escape \xDF.
    const Row rows[] = {
        {"a-crlf.bat", "@echo off\r\necho eins\r\n", "@echo off\r\necho eins\r\n"},
        {"b-lf.bat", "@echo off\necho eins\n", "@echo off\r\necho eins\r\n"},
        {"c-cr.bat", "@echo off\recho eins\r", "@echo off\r\necho eins\r\n"},
        {"d-gemischt.bat", "eins\r\rzwei\n\ndrei\r\n\nvier", "eins\r\n\r\nzwei\r\n\r\ndrei\r\n\r\nvier"},
        {"e-lfcr.bat", "eins\n\rzwei", "eins\r\n\r\nzwei"},
        {"f-null.bat", std::string("echo vor\r\n\0echo nach\r\n", 23), "echo vor\r\n"},
        {"g-null-vorn.bat", std::string("\0echo nie\r\n", 11), ""},
        {"h-ohne-ende.bat", "echo ohne Zeilenende", "echo ohne Zeilenende"},
        {"i-umlaute.bat", "echo Gr\xFC\xDF" "e \xE4\xF6\xFC\r\n", "echo Gr\xFC\xDF" "e \xE4\xF6\xFC\r\n"},
        {"j-leer.bat", "", ""},
    };
    TempFolder folder("vxbl-zeilen");
    std::vector<std::string> names;
    for (const Row& row : rows) {
        ASSERT_TRUE(folder.Write(row.name, row.bytes)) << row.name;
        names.push_back(row.name);
    }
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), SortedAsLstrcmp(names));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> shown = Rows();
        // Looked up by name, as the list's order need not be this table's. The comparison above
        // has shown that the name is listed, so the index is valid.
        const int index = static_cast<int>(std::find(shown.begin(), shown.end(), row.name) - shown.begin());
        ClickRow(index);
        ASSERT_EQ(Selection(), index);
        const std::string got = EditorText();
        EXPECT_EQ(got, row.editor) << "editor for the bytes " << HexBytes(row.bytes) << "\n expected "
                                   << HexBytes(row.editor) << "\n      got " << HexBytes(got);
        // For several rows the editor's text differs from the bytes, so a form that saved what it
        // shows would be caught here.
        EXPECT_EQ(folder.Read(row.name), std::optional<std::string>(row.bytes)) << "viewing changed the file";
    }
}

TEST_F(BatchListSelection, AListedFileThatCannotBeReadIsReportedAndLeavesAnEmptyEditor) {
    struct Row {
        const char* label;
        bool replaced;  // else held open by the test without sharing
    };
    // A file removed goes from the list by itself (FolderFollowTest); a
    // folder of its name in its place stays listed and cannot be read.
    const Row rows[] = {{"replaced by a folder after the listing", true}, {"held open without sharing", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TempFolder folder("vxbl-weg");
        ASSERT_TRUE(folder.Write("da.bat", "@echo da\r\n"));
        ASSERT_TRUE(folder.Write("weg.bat", "@echo weg\r\n"));
        // Each pass makes a form on a folder of its own, so the keys are reset first and the form
        // is freed before the folder goes out of scope.
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
        ASSERT_EQ(Rows(), (std::vector<std::string>{"da.bat", "weg.bat"}));
        ClickRow(0);  // a file in the editor first: it must go
        ASSERT_EQ(EditorText(), "@echo da\r\n");

        const std::string path = folder.PathOf("weg.bat");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (row.replaced) {
            ASSERT_TRUE(DeleteFileA(path.c_str()));
            ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
            // The list has seen it: the row stays, under the same name.
            Pump(1000);
            ASSERT_EQ(Rows(), (std::vector<std::string>{"da.bat", "weg.bat"}));
        } else {
            // Share mode 0 makes further attempts to open the file for reading fail while this
            // handle is open, though the file stays in the listing.
            held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        Dialogs().Expect({.text = path, .answer = IDOK});
        ClickRow(1);
        // Closed before the checks, because a failing ASSERT returns at once and would leave the
        // file locked.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

        const std::vector<SeenDialog> seen = Dialogs().Seen();
        ASSERT_EQ(seen.size(), 1u) << "one message naming " << path;
        EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"}) << seen[0].Summary();
        EXPECT_EQ(Selection(), 1) << "the row stays selected";
        // Empty rather than still "@echo da", which would then stand in the editor as if it were
        // the content of weg.bat.
        EXPECT_EQ(EditorText(), "") << "editor";
        EXPECT_EQ(State(), kFileShown) << "the editor group shows, Delete and Run are on, OK stays off";
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

// What the form's windows are told while a selection moves on (one thread:
// the hook sees every message sent to them).
struct Told {
    int editorHidden = 0;   // the editor's group hidden
    int editorTexts = 0;    // texts put into the editor
};
// Null while nothing is to be counted. The test points it at a local for the move alone, so the
// preparation does not show up in the numbers.
Told* told = nullptr;
HWND toldGroup = nullptr, toldEditor = nullptr;

// Sees messages before the window gets them, and sent ones only, not posted ones. The fields of m
// are read behind the check for HC_ACTION, as lp need not point to a CWPSTRUCT otherwise.
LRESULT CALLBACK WatchSent(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && told) {
        if (m->hwnd == toldGroup && m->message == WM_SHOWWINDOW && !m->wParam) ++told->editorHidden;
        // SetWindowPos can hide a window without a WM_SHOWWINDOW, so its flag is looked at too.
        // One hiding may be counted by both checks, which does no harm where 0 is expected.
        if (m->hwnd == toldGroup && m->message == WM_WINDOWPOSCHANGING &&
            (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_HIDEWINDOW))
            ++told->editorHidden;
        // Emptying the editor this way is a text as well: clearing first and filling afterwards
        // would give 2.
        if (m->hwnd == toldEditor && m->message == WM_SETTEXT) ++told->editorTexts;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// From one file to the next the editor stays in view and gets the new text
// once: no hiding and showing it again, no emptying it first (each a
// repaint of the whole editor).
TEST_F(BatchListSelection, MovingToAnotherRowKeepsTheEditorShownAndFillsItOnce) {
    TempFolder folder("vxbl-weiter");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    struct Way {
        const char* label;
        std::function<void(int row)> select;
    };
    // Sets the selected and the focused bit together, because the focused row is the one the arrow
    // keys start from.
    const auto setState = [&](int row) {
        LVITEMA item = {};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        Pump(30);
    };
    const Way ways[] = {
        {"a click", [&](int row) { ClickRow(row); }},
        {"the arrow keys",
         [&](int row) {
             Input().Key(row == 1 ? VK_DOWN : VK_UP);
             PumpUntil([&] { return Selection() == row; }, 2000);
             Pump(30);
         }},
        {"LVM_SETITEMSTATE from outside", setState},
    };
    toldGroup = GetParent(Editor());
    toldEditor = Editor();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchSent, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        // Not by a click: two on one spot would make a double click.
        setState(0);
        SetFocus(List());
        // Waits until the first file is in the editor, so that its text is not counted as part of
        // the move.
        ASSERT_TRUE(PumpUntil([&] { return EditorText() == "@echo eins\r\n"; }, 2000)) << EditorText();
        Told seen;
        told = &seen;
        way.select(1);
        // Switched off before the checks and before seen goes out of scope, since told points to
        // it.
        told = nullptr;
        EXPECT_EQ(Selection(), 1);
        EXPECT_EQ(EditorText(), "@echo zwei\r\n");
        EXPECT_EQ(State(), kFileShown);
        EXPECT_EQ(seen.editorHidden, 0) << "the editor was hidden on the way";
        EXPECT_EQ(seen.editorTexts, 1) << "texts put into the editor";
    }
    UnhookWindowsHookEx(hook);
    CheckNoUnexpectedBoxes();
}

}  // namespace
}  // namespace batchlist
