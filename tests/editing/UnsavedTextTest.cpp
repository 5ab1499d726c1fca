// Text the editor holds unsaved is not dropped without a question: before
// another row, no row, New or another folder (typed or picked) the module
// asks Yes, No or Cancel. Cancel leaves everything as it was, No drops the
// text, Yes saves as OK does and the action goes on; a save that does not
// happen is as Cancel. Nothing is asked when nothing is unsaved, nor for
// Cancel (Undo), Delete, the host's close request or ModulFree.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EditingTest.h"
#include "RefusalTexts.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// The three texts differ, so a compared scene shows which file the editor holds. None ends in a
// line break, so text typed at the end joins the same line: kA with " eins" gives "echo a eins".
const std::string kA = "echo a";
const std::string kB = "echo b";
const std::string kC = "echo c";

// What the editor holds when the user acts.
enum class Held { TypedIntoFile, NewBatch };
// What the user does then.
enum class Action { OtherRow, NoRow, ArrowKey, New, TypeInFolder, PickFolder };

const char* NameOf(Held held) { return held == Held::TypedIntoFile ? "text typed into a.bat" : "a new batch"; }

const char* NameOf(Action action) {
    switch (action) {
    case Action::OtherRow: return "a click on another row";
    case Action::NoRow: return "a click below the rows";
    case Action::ArrowKey: return "the Down key in the list";
    case Action::New: return "New";
    case Action::TypeInFolder: return "a character typed into the folder field";
    case Action::PickFolder: return "a folder chosen in the picker";
    }
    // Reached only with a value outside the enumeration. A new Action needs its own case here as
    // well as in Do, AfterAction and kActions.
    return "?";
}

// Everything an action could change, in one value.
struct Scene {
    Ui ui;
    std::string editor;  // "<hidden>" when the editor is not shown
    std::string field;
    // No value and an empty string are different states: the first prints as none, the second as
    // "". Emptying the folder field must leave the second.
    std::optional<std::string> stored;  // "BatchDir"
    std::vector<std::string> files;     // names in the batch folder
    std::string a, b;                   // the bytes of a.bat and b.bat

    // The comparison is memberwise, so a field added to Scene is compared at once in each test. It
    // also has to be filled in Take and AfterAction, in the same order as declared, and printed
    // below so that a failure shows it.
    bool operator==(const Scene&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Scene& s) {
    return out << s.ui << ", editor \"" << s.editor << "\", field \"" << s.field << "\", BatchDir "
               << (s.stored ? "\"" + *s.stored + "\"" : std::string("none")) << ", files "
               << testing::PrintToString(s.files) << ", a.bat \"" << s.a << "\", b.bat \"" << s.b << "\"";
}

class UnsavedText : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        // The picker moves the current directory into the folders it opens.
        char buf[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, buf);
        cwd_ = buf;
    }
    void TearDown() override {
        // Windows does not remove a folder that is some process's current directory, and the
        // picker may have left it inside the batch folder. So the old directory is restored before
        // the base class's TearDown runs.
        SetCurrentDirectoryA(cwd_.c_str());
        EditingTest::TearDown();
    }

    // a.bat and b.bat in the batch folder, c.bat in its sub-folder "unter".
    void MakeFiles() {
        // The tests call this again for each case while the folder stays the same, so it first
        // undoes what the case before may have left: an n.bat saved under a new name, and the
        // read-only attribute on a.bat, which would make the write below fail. The results are
        // ignored because usually there is nothing to undo.
        DeleteFileA(Folder().PathOf("n.bat").c_str());
        SetFileAttributesA(Folder().PathOf("a.bat").c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(Folder().Write("a.bat", kA));
        ASSERT_TRUE(Folder().Write("b.bat", kB));
        // From the second case on the sub-folder is there already. It has to stay the only one,
        // because PickSubFolder selects it with a single Down key.
        if (!Folder().Exists("unter")) {
            ASSERT_TRUE(Folder().MakeFolder("unter"));
        }
        ASSERT_TRUE(Folder().Write("unter\\c.bat", kC));
    }

    // Both variants click a.bat first. For the new batch this leaves a.bat selected in the list
    // while the editor holds other text, which is what the New case of AfterAction (row 0 still
    // selected) and the Delete test build on.
    void Hold(Held held) {
        ClickRow("a.bat");
        if (held == Held::TypedIntoFile) {
            TypeAtEnd(L" eins");
        } else {
            ClickOn("T206_SpeedButton_BatAdd");
            TypeAtEnd(L"echo neu");
        }
    }

    // What a hidden editor still holds is nobody's business.
    Scene Take() const {
        // The state is read once, so the decision whether to read the editor fits the state stored
        // beside it. The values below follow the order of Scene's fields. A file that cannot be
        // read becomes "<missing>" and so still compares and prints.
        const Ui ui = Now();
        return {ui,
                ui.editor ? EditorText() : "<hidden>",
                FolderFieldText(),
                StoredFolder(),
                Folder().Names(),
                Folder().Read("a.bat").value_or("<missing>"),
                Folder().Read("b.bat").value_or("<missing>")};
    }

    // A file is named in its question by its full path; a new batch has no path yet, so its
    // question is a text without one.
    std::string QuestionFor(Held held) const {
        return held == Held::TypedIntoFile ? Texts().ChangedFile(Folder().PathOf("a.bat")) : Texts().UnsavedNewBatch();
    }

    // The user's action, with real input; returns when its boxes are answered.
    void Do(Action action, size_t boxes) {
        // The answers have to be set up with Answer, or a NameBoxHand, before this is called,
        // because it comes back only after the boxes have come and gone. The count leaves out the
        // folder picker, which is handled by PickSubFolder.
        switch (action) {
        case Action::OtherRow: ClickOnRow("b.bat"); break;
        case Action::NoRow: ClickOnBelowTheRows(); break;
        case Action::ArrowKey: {
            // A click on the row already selected changes nothing and gives
            // the list the focus.
            ClickOnRow("a.bat");
            // Key input goes to whichever window has the focus. Without the wait the Down key
            // could still reach the editor, where it would move the caret and select no row.
            HWND list = Control("T206_ListView_BatListe");
            ASSERT_TRUE(PumpUntil([&] { return FocusOf() == list; }, 1000)) << "the list did not get the focus";
            Input().Key(VK_DOWN);
            break;
        }
        case Action::New: ClickOn("T206_SpeedButton_BatAdd"); break;
        case Action::TypeInFolder: TypeIntoFolderField(L"x"); break;
        case Action::PickFolder: PickSubFolder(); break;
        }
        SettleAfter(boxes);
    }

    void PickSubFolder() {
        // Each key is sent only after the picker shows the path it is meant for. A Return sent too
        // early would act on the folder shown before, and the picker would then take the wrong
        // one.
        UseFolderPicker(Dialogs(), Input(), Control("T206_SpeedButton_BatVerz"), [&](HWND picker) {
            EXPECT_TRUE(WaitForPickerPath(picker, Folder().Path())) << "picker path " << PickerPath(picker);
            PressKey(VK_DOWN);    // the only sub-folder
            PressKey(VK_RETURN);  // opens it
            EXPECT_TRUE(WaitForPickerPath(picker, Folder().PathOf("unter"))) << "picker path " << PickerPath(picker);
            PressKey(VK_RETURN);  // takes it
        });
    }

    // Waits until `boxes` boxes (the picker not counted) came and went.
    void SettleAfter(size_t boxes) {
        // Picker windows are among the seen dialogs too, so they are filtered out by caption.
        // Counted in, the picker would satisfy a wait for one box before the question had come up.
        const auto ours = [&] {
            size_t n = 0;
            for (const SeenDialog& d : Dialogs().Seen())
                if (!IsPickerCaption(d.caption)) ++n;
            return n;
        };
        // At least the expected number, not exactly it: a surplus box does not end in a time-out
        // here but shows up by name when the caller compares the list of boxes.
        EXPECT_TRUE(PumpUntil([&] { return ours() >= boxes; }, 5000))
            << "expected " << boxes << " boxes, saw " << ours();
        // A box counts as seen while it is still open, so reaching the number is not enough; the
        // action goes on only after the last answer has closed its box.
        EXPECT_TRUE(PumpUntil([&] { return Dialogs().OpenBoxes().empty(); }, 5000)) << "a box stayed open";
        // Messages are pumped a little longer so that the rest of the action, or a box too many,
        // has happened before the caller looks at the result.
        Pump(60);
    }

    // The boxes but the picker, which only takes the user's keys.
    std::vector<Box> BoxesButThePicker() {
        std::vector<Box> boxes;
        for (const Box& b : TakeBoxes())
            if (!IsPickerCaption(b.caption)) boxes.push_back(b);
        return boxes;
    }

    // What the action leaves when the text was let go (No) or saved (Yes).
    Scene AfterAction(Held held, Action action, bool saved) const {
        // The expected scene is worked out from the three inputs, not read from the form. Example:
        // a new batch, New, saved gives the rows a.bat, b.bat and n.bat, no selected row and an
        // empty editor; the same without saving keeps two rows and row 0 selected.
        const std::string folder = Folder().Path();
        const bool rebuilt = saved && held == Held::NewBatch;  // the new batch's save rebuilds the list
        std::vector<std::string> rows = {"a.bat", "b.bat"};
        if (rebuilt) rows.push_back("n.bat");
        std::vector<std::string> files = {"a.bat", "b.bat"};
        if (rebuilt) files.push_back("n.bat");
        // The names are expected in sorted order, so "unter" comes after n.bat. It belongs to the
        // folder's contents but not to the rows, which hold the batch files.
        files.push_back("unter");
        const std::string a = saved && held == Held::TypedIntoFile ? kA + " eins" : kA;
        // Starts from a hidden editor and an unchanged folder; the cases below fill in what
        // differs. b.bat keeps its text in all of them, because nothing is ever typed into it
        // here.
        Scene s{{}, "<hidden>", folder, folder, files, a, kB};
        switch (action) {
        case Action::OtherRow:
        case Action::ArrowKey:
            // b.bat is row 1 with or without the rebuild, because n.bat sorts behind it. The
            // editor shows the file as loaded from disk.
            s.ui = {true, true, true, false, rows, 1};
            s.editor = kB;
            break;
        case Action::NoRow: s.ui = {false, false, false, false, rows, -1}; break;
        case Action::New:
            // New touches neither the selection nor the buttons; a rebuild cleared both.
            s.editor = "";
            s.ui = rebuilt ? Ui{true, false, false, false, rows, -1} : Ui{true, true, true, true, rows, 0};
            break;
        case Action::TypeInFolder:
            // The folder with an "x" at its end does not exist, so the list is empty. The setting
            // follows the field at once, without OK. The files of the scene stay the same, since
            // Take reads them from the batch folder and not from the one in the field.
            s.field = folder + "x";
            s.stored = s.field;
            s.ui = {false, false, false, false, {}, -1};
            break;
        case Action::PickFolder:
            // The chosen sub-folder is listed with its own file, and no row is selected, so the
            // editor stays hidden.
            s.field = Folder().PathOf("unter");
            s.stored = s.field;
            s.ui = {false, false, false, false, {"c.bat"}, -1};
            break;
        }
        return s;
    }

private:
    std::string cwd_;
};

struct Case {
    Held held;
    Action action;
    int language;
};

// Used for the trace of a failed case, for instance "text typed into a.bat, then New, English".
// Language 1 is English, the other value German.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << NameOf(c.held) << ", then " << NameOf(c.action) << (c.language == 1 ? ", English" : ", German");
}

// The order matters when EveryCase gives out the languages in turn: the first, third and fifth
// action get German, the others English.
const Action kActions[] = {Action::OtherRow, Action::NoRow,        Action::ArrowKey,
                           Action::New,      Action::TypeInFolder, Action::PickFolder};

// With both languages this gives 2 x 6 x 2 = 24 cases, otherwise 12 with the language alternating.
// As there are six actions, the second half starts at n = 6, again with German, so an action has
// the same language for both kinds of text. A seventh action would start the second half at n = 7
// and shift that.
std::vector<Case> EveryCase(bool bothLanguages) {
    std::vector<Case> cases;
    int n = 0;
    for (Held held : {Held::TypedIntoFile, Held::NewBatch})
        for (Action action : kActions) {
            if (bothLanguages) {
                cases.push_back({held, action, 0});
                cases.push_back({held, action, 1});
            } else {
                cases.push_back({held, action, n++ % 2});
            }
        }
    return cases;
}

TEST_F(UnsavedText, CancelLeavesEverythingAsItWas) {
    for (const Case& c : EveryCase(true)) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeFiles();
        ASSERT_NE(OpenForm(c.language), nullptr);
        const Words w = Texts();
        Hold(c.held);
        const Scene before = Take();
        // Opening the form and typing may already have told the host something. The listener is
        // emptied here so that what it hears afterwards comes from the action alone.
        Listener().Clear();

        Answer(w.SaveTitle(), IDCANCEL, QuestionFor(c.held));
        Do(c.action, 1);
        // The whole list is compared, so a second question, or another box besides it, fails here
        // as well as a missing one.
        EXPECT_EQ(BoxesButThePicker(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(c.held))});
        EXPECT_EQ(Take(), before);
        EXPECT_TRUE(Listener().Heard().empty()) << "the host was told something";
        EXPECT_EQ(Module().Changed(), 1) << "nothing applied";
        // The scene cannot tell a new batch from a file by its text alone. This checks that the
        // module still treats the editor's content as a batch without a name.
        EXPECT_EQ(AsksForAName(), c.held == Held::NewBatch) << "the new batch is in the editor exactly as before";
        // The next case needs a form without selection, text or answers given in this one. If
        // freeing fails, the later cases would start from a wrong state, so the test ends.
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, NoDropsTheTextAndTheActionGoesOn) {
    for (const Case& c : EveryCase(false)) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeFiles();
        ASSERT_NE(OpenForm(c.language), nullptr);
        const Words w = Texts();
        Hold(c.held);
        Listener().Clear();

        Answer(w.SaveTitle(), IDNO, QuestionFor(c.held));
        Do(c.action, 1);
        EXPECT_EQ(BoxesButThePicker(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(c.held))});
        EXPECT_EQ(Take(), AfterAction(c.held, c.action, false));
        EXPECT_TRUE(Listener().Heard().empty()) << "the host was told something";
        // After No just New leaves a batch without a name in the editor; the other actions end on
        // a file or with the editor hidden, whatever was held before.
        EXPECT_EQ(AsksForAName(), c.action == Action::New);
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, YesSavesAsOkDoesAndTheActionGoesOn) {
    for (const Case& c : EveryCase(false)) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeFiles();
        ASSERT_NE(OpenForm(c.language), nullptr);
        const Words w = Texts();
        Hold(c.held);
        Listener().Clear();

        Answer(w.SaveTitle(), IDYES, QuestionFor(c.held));
        std::vector<Box> expected = {YesNoCancel(w.SaveTitle(), QuestionFor(c.held))};
        if (c.held == Held::NewBatch) {
            // The name box opens while Do is still waiting, so the hand that fills it in has to
            // exist beforehand. Done then tells whether it really met the box. The second box in
            // the count is this one.
            NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"n.bat"});
            Do(c.action, 2);
            EXPECT_TRUE(hand.Done()) << hand.Problem();
            expected.push_back(NameBox(w));
        } else {
            Do(c.action, 1);
        }
        // Without the save confirmation: the question was that.
        EXPECT_EQ(BoxesButThePicker(), expected);
        // Compares the editor and the list as well as the bytes of a.bat, so this covers both
        // halves: the text was saved and the action was still carried out afterwards.
        EXPECT_EQ(Take(), AfterAction(c.held, c.action, true));
        if (c.held == Held::NewBatch) {
            EXPECT_EQ(Folder().Read("n.bat").value_or("<missing>"), "echo neu");
        }
        // The base OK step after the action: a file it loaded counts as a change first.
        EXPECT_EQ(Listener().Heard(), (std::vector<HostNotice>{{9999, 2}})) << "one apply notification";
        EXPECT_EQ(Module().Changed(), 2) << "changed and applied, as after OK";
        EXPECT_EQ(AsksForAName(), c.action == Action::New);
        ASSERT_TRUE(FreeAllForms());
    }
}

// Each row makes the save fail in another way after Yes. The scene must then be the one before the
// action, the text still unsaved in the editor, just as if Cancel had been chosen.
TEST_F(UnsavedText, ASaveThatDoesNotHappenAfterYesIsAsCancel) {
    struct Row {
        const char* label;
        Held held;
        Action action;
        int language;
        std::function<void()> prepare;  // after the text was typed
        std::optional<NameReply> name;               // the name box's answer
        std::function<std::vector<Box>(const Words&, const std::string& folder)> more;  // after the question
    };
    // Set only after the typing, so the file is loaded normally and the obstacle is met when
    // saving. MakeFiles takes the attribute off again for the next row.
    const auto readOnly = [this] {
        ASSERT_TRUE(SetFileAttributesA(Folder().PathOf("a.bat").c_str(), FILE_ATTRIBUTE_READONLY));
    };
    const std::string theirs = "echo von einem anderen Programm";
    // The last member of a row builds the boxes that follow the question, in the order they
    // appear. It is a function because the words depend on the form's language and the paths on
    // the test folder, both known only once the row runs.
    const Row rows[] = {
        {"a read-only file", Held::TypedIntoFile, Action::OtherRow, 0, readOnly, std::nullopt,
         [](const Words& w, const std::string& f) { return std::vector<Box>{Message(w.ReadOnlyRefusal(f + "\\a.bat"))}; }},
        {"a read-only file, typing into the folder field", Held::TypedIntoFile, Action::TypeInFolder, 1, readOnly,
         std::nullopt,
         [](const Words& w, const std::string& f) { return std::vector<Box>{Message(w.ReadOnlyRefusal(f + "\\a.bat"))}; }},
        {"the name box cancelled", Held::NewBatch, Action::New, 0, nullptr, NameReply{NameReply::Escape},
         [](const Words& w, const std::string&) { return std::vector<Box>{NameBox(w), Message(w.MissingName())}; }},
        {"a name Windows reserves", Held::NewBatch, Action::PickFolder, 1, nullptr,
         NameReply{NameReply::TypeName, L"CON"},
         [](const Words& w, const std::string& f) {
             return std::vector<Box>{NameBox(w),
                                     Message("The file cannot be saved as " + f +
                                             "\\CON: \"CON\" is a name Windows reserves for a device. Please "
                                             "choose another name.")};
         }},
        {"an existing name not to be replaced", Held::NewBatch, Action::NoRow, 0, nullptr,
         NameReply{NameReply::TypeName, L"b.bat"},
         [](const Words& w, const std::string& f) {
             // b.bat exists, so the name box is followed by the question whether to replace it.
             // The No set up in the loop below answers that, and b.bat must keep its text.
             return std::vector<Box>{NameBox(w), Question(w.SaveTitle(), w.ReplaceQuestion(f + "\\b.bat"))};
         }},
        {"another program's change kept", Held::TypedIntoFile, Action::ArrowKey, 1,
         [&] { ASSERT_TRUE(Folder().Write("a.bat", theirs)); }, std::nullopt,
         [](const Words& w, const std::string& f) {
             return std::vector<Box>{Question(w.SaveTitle(), w.ChangedElsewhere(f + "\\a.bat"))};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        Hold(row.held);
        // Before the scene is taken, since the preparation may itself change a.bat. In the row
        // with the other program's change, the scene to come back to holds that program's text,
        // not kA.
        if (row.prepare) row.prepare();
        const Scene before = Take();
        Listener().Clear();

        // The first two answers share a title. The Yes is tied to the text of the unsaved
        // question, while the No without a text is for the questions a save asks after it. A row
        // need not use all three.
        Answer(w.SaveTitle(), IDYES, QuestionFor(row.held));
        Answer(w.SaveTitle(), IDNO);  // keeps the file that is there
        Answer(kAppTitle, IDOK);
        std::vector<Box> expected = {YesNoCancel(w.SaveTitle(), QuestionFor(row.held))};
        for (const Box& b : row.more(w, Folder().Path())) expected.push_back(b);
        // Rows without a name never open the name box, and a hand waiting for it would report that
        // it was not done.
        if (row.name) {
            NameBoxHand hand(Dialogs(), w.NameCaption(), *row.name);
            // The number comes from the expected list: with the name box cancelled it is three,
            // the question, the name box and the message about the missing name.
            Do(row.action, expected.size());
            EXPECT_TRUE(hand.Done()) << hand.Problem();
        } else {
            Do(row.action, expected.size());
        }
        EXPECT_EQ(BoxesButThePicker(), expected);
        EXPECT_EQ(Take(), before) << "everything as before the action";
        EXPECT_FALSE(Folder().Exists("n.bat"));
        EXPECT_TRUE(Listener().Heard().empty()) << "the host was told something";
        EXPECT_EQ(Module().Changed(), 1) << "nothing applied";
        EXPECT_EQ(AsksForAName(), row.held == Held::NewBatch);
        ASSERT_TRUE(FreeAllForms());
    }
}

// After OK the file holds the saved text, and the editor's text counts as
// unsaved against that: typed back to exactly the text first loaded, it is
// no longer what the file holds.
TEST_F(UnsavedText, TextTypedBackToWhatWasLoadedBeforeASaveIsAskedAbout) {
    MakeFiles();
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    const std::string path = Folder().PathOf("a.bat");
    Hold(Held::TypedIntoFile);
    // OK asks its own question before saving, with other words than the one asked before an
    // action. Both appear in this test, so each answer is tied to its text.
    Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
    ClickOn("HotSpeedButtonOK");
    ASSERT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
    ASSERT_EQ(Folder().Read("a.bat").value_or("<missing>"), kA + " eins");

    // Back to the text as it was loaded, with the keyboard.
    HWND memo = Control("T206_Memo");
    // The click gives the editor the focus but puts the caret wherever it lands; Ctrl+End moves it
    // to the end. Five Backspaces then take away exactly " eins", so "echo a eins" becomes "echo
    // a" again.
    Input().Click(ScreenCentre(memo));
    Input().Key(VK_END, {VK_CONTROL});
    for (size_t i = 0; i < std::string(" eins").size(); ++i) Input().Key(VK_BACK);
    ASSERT_TRUE(PumpUntil([&] { return EditorText() == kA; }, 1000)) << "typed: " << EditorText();
    Listener().Clear();

    // The file now holds "echo a eins" and the editor "echo a". A comparison with the text first
    // loaded would find no difference, no question would come, and the typed text would be lost on
    // the way to b.bat.
    Answer(w.SaveTitle(), IDYES, w.ChangedFile(path));
    Do(Action::OtherRow, 1);
    EXPECT_EQ(BoxesButThePicker(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(path))});
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), kA) << "Yes saves the text typed back";
    EXPECT_EQ(Now().selected, 1) << "the other row is shown";
    EXPECT_EQ(EditorText(), kB);
    ASSERT_TRUE(FreeAllForms());
}

TEST_F(UnsavedText, TheFolderFieldComesBackWithItsCaret) {
    struct Row {
        const char* label;
        std::function<void(InputDriver&)> keys;  // in the field, the caret at its end
        // The selection is the one from before the key that raised the question. Backspace at
        // position 3 therefore expects 3 again, not 2, and a character typed over the first two
        // expects 0 to 2. The minus one stands in because the folder's path, and so its length, is
        // not known here.
        int start, end;                           // the selection expected afterwards; -1: the text's length
    };
    const auto right = [](InputDriver& in, int n) {
        for (int i = 0; i < n; ++i) in.Key(VK_RIGHT);
    };
    const Row rows[] = {
        {"a character typed at the end", [](InputDriver& in) { in.Type(L"x"); }, -1, -1},
        {"a character typed in the middle", [&](InputDriver& in) { in.Key(VK_HOME); right(in, 3); in.Type(L"x"); },
         3, 3},
        {"Backspace in the middle", [&](InputDriver& in) { in.Key(VK_HOME); right(in, 3); in.Key(VK_BACK); }, 3, 3},
        {"Delete in the middle", [&](InputDriver& in) { in.Key(VK_HOME); right(in, 3); in.Key(VK_DELETE); }, 3, 3},
        {"all of it selected and deleted",
         [](InputDriver& in) {
             in.Key(VK_HOME, {VK_SHIFT});
             in.Key(VK_DELETE);
         },
         0, -1},
        {"two characters typed over",
         [](InputDriver& in) {
             in.Key(VK_HOME);
             in.Key(VK_RIGHT, {VK_SHIFT});
             in.Key(VK_RIGHT, {VK_SHIFT});
             in.Type(L"Q");
         },
         0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        Hold(Held::TypedIntoFile);
        const Scene before = Take();
        HWND field = Control("T206_Edit_BatVerz");
        Input().Click(ScreenCentre(field));
        // The click can put the caret anywhere in the path. End gives the rows one fixed starting
        // point, from which they count or select.
        Input().Key(VK_END);

        Answer(w.SaveTitle(), IDCANCEL, QuestionFor(Held::TypedIntoFile));
        row.keys(Input());
        SettleAfter(1);
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(Held::TypedIntoFile))});
        EXPECT_EQ(Take(), before);
        DWORD start = 0, end = 0;
        // The message gives the lower position as start and the higher as end, whichever end the
        // caret is at. That is why the selection made backwards with Shift+Home is expected as 0
        // to the length of the text.
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const int length = static_cast<int>(before.field.size());
        EXPECT_EQ(static_cast<int>(start), row.start < 0 ? length : row.start) << "selection start";
        EXPECT_EQ(static_cast<int>(end), row.end < 0 ? length : row.end) << "selection end";
        EXPECT_EQ(FocusOf(), field) << "the focus should be back in the field";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, AfterNoTheEmptiedFieldTakesANewFolderWithoutAskingAgain) {
    TempFolder other("editing-anders");
    ASSERT_TRUE(other.Write("o.bat", "echo o"));
    MakeFiles();
    ASSERT_NE(OpenForm(1), nullptr);
    const Words w = Texts();
    Hold(Held::TypedIntoFile);
    Answer(w.SaveTitle(), IDNO, QuestionFor(Held::TypedIntoFile));
    // Deleting the path changes the folder, so the question comes here and No lets the text go.
    // The editor is hidden afterwards and holds nothing more to ask about.
    EmptyTheFolderField();
    SettleAfter(1);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(Held::TypedIntoFile))});
    // An empty field lists nothing, as a folder that is not there; the text was let go.
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1}));
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(""));

    std::wstring typed(other.Path().begin(), other.Path().end());
    // The path arrives character by character, and the folder named in the field changes with each
    // of them. If the module still counted the dropped text as unsaved, the first character would
    // bring the question again.
    TypeIntoFolderField(typed);
    EXPECT_TRUE(PumpUntil([&] { return FolderFieldText() == other.Path(); }, 2000)) << FolderFieldText();
    // There is no box to wait for here, so a late question gets this time to appear before the
    // boxes are checked.
    Pump(60);
    EXPECT_TRUE(TakeBoxes().empty()) << "one question for the text is enough";
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"o.bat"}, -1}));
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(other.Path()));

    // Typing into the editor again makes it count once more.
    ClickRow("o.bat");
    TypeAtEnd(L"!");
    Answer(w.SaveTitle(), IDCANCEL, w.ChangedFile(other.PathOf("o.bat")));
    TypeIntoFolderField(L"x");
    SettleAfter(1);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(other.PathOf("o.bat")))});
    EXPECT_EQ(FolderFieldText(), other.Path());
    ASSERT_TRUE(FreeAllForms());
}

TEST_F(UnsavedText, ARightClickOnAnotherRowAsksOnceItsContextMenuIsClosed) {
    MakeFiles();
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    Hold(Held::TypedIntoFile);
    const Scene before = Take();
    HWND list = Control("T206_ListView_BatListe");
    RECT r{};
    // The left member is also an input of this message: it says which part of the row is wanted
    // and is then overwritten with the rectangle. The row asked for is index 1, b.bat.
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
    // Eight pixels inside the label and halfway down the row. The mouse is placed here beforehand
    // because the input sent below only presses the button and does not move it.
    Input().MoveTo(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));

    // The right click selects the row and opens the form's context menu,
    // whose loop runs until Esc; the test's thread runs it meanwhile.
    Answer(w.SaveTitle(), IDCANCEL, QuestionFor(Held::TypedIntoFile));
    bool menuOpen = false;
    size_t boxesWhileOpen = 0;
    Input().RunOffThread([&] {
        // The position members stay zero and no move flag is set, so the click happens where the
        // mouse already is.
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        SendInput(2, click, sizeof(INPUT));
        // The wait for the menu, whose window class is #32768, ends after three seconds at the
        // latest, so that a missing menu is reported as a failure and does not hang the test.
        const DWORD start = GetTickCount();
        while (!(menuOpen = !ProcessTopLevelWindows("#32768", true).empty()) && GetTickCount() - start < 3000) Sleep(10);
        // Time enough for a question that did not wait (the module looks every 10 ms).
        Sleep(300);
        // Read while the menu is still open, that is before Esc is sent. Afterwards the question
        // is expected, and the count could no longer tell whether it had waited.
        boxesWhileOpen = Dialogs().Seen().size();
        INPUT esc[2] = {};
        esc[0].type = esc[1].type = INPUT_KEYBOARD;
        esc[0].ki.wVk = esc[1].ki.wVk = VK_ESCAPE;
        esc[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, esc, sizeof(INPUT));
    });
    SettleAfter(1);
    EXPECT_TRUE(menuOpen) << "no context menu came up";
    EXPECT_EQ(boxesWhileOpen, 0u) << "the question should wait for the menu to close";
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(Held::TypedIntoFile))});
    EXPECT_EQ(Take(), before);
    ASSERT_TRUE(FreeAllForms());
}

// The field does report a change in these rows, but the path in it is the same as before. Taking
// that for another folder would rebuild the list and hide the editor with the text in it.
TEST_F(UnsavedText, TypingThatLeavesTheFolderAsItWasKeepsTheText) {
    struct Row {
        const char* label;
        Held held;
        std::function<void(InputDriver&, wchar_t last)> keys;  // in the field, the caret at its end
    };
    const Row rows[] = {
        {"the last character typed over with itself", Held::TypedIntoFile,
         [](InputDriver& in, wchar_t last) {
             in.Key(VK_LEFT, {VK_SHIFT});
             in.Type(std::wstring(1, last));
         }},
        {"the last character typed over with itself, a new batch", Held::NewBatch,
         [](InputDriver& in, wchar_t last) {
             in.Key(VK_LEFT, {VK_SHIFT});
             in.Type(std::wstring(1, last));
         }},
        {"the whole path pasted over itself", Held::TypedIntoFile,
         [](InputDriver& in, wchar_t) {
             // From the caret at the end Shift+Home selects the whole path; it is copied and
             // pasted over that selection, which leaves the same text. The clipboard holds the
             // path afterwards.
             in.Key(VK_HOME, {VK_SHIFT});
             in.Key('C', {VK_CONTROL});
             in.Key('V', {VK_CONTROL});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        ASSERT_NE(OpenForm(), nullptr);
        Hold(row.held);
        const Scene before = Take();
        HWND field = Control("T206_Edit_BatVerz");
        Input().Click(ScreenCentre(field));
        Input().Key(VK_END);

        // The folder stays what it was: nothing to ask about, nothing to drop.
        row.keys(Input(), static_cast<wchar_t>(static_cast<unsigned char>(before.field.back())));
        // No question is expected, so there is nothing to wait for; this gives a wrong one time to
        // come up.
        Pump(100);
        EXPECT_EQ(FolderFieldText(), before.field);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(AsksForAName(), row.held == Held::NewBatch);
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, TextTypedIntoAViewCutAtAZeroByteIsAskedAboutToo) {
    // The view cannot be saved over the file, but what the user typed is
    // still theirs: the question comes, and Yes is told why nothing was saved.
    const std::string cut("echo vor\0echo nach\r\n", 20);
    struct Row {
        const char* label;
        int answer;
        int language;
    };
    const Row rows[] = {{"Cancel", IDCANCEL, 0}, {"No", IDNO, 1}, {"Yes", IDYES, 0}, {"Yes, English", IDYES, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        // The text is 8 + 1 + 9 + 2 = 20 bytes long and is built with that length, because a
        // string made from the literal alone would end at the zero byte. Written after MakeFiles,
        // which would put kA back, and before the form loads it.
        ASSERT_TRUE(Folder().Write("a.bat", cut));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        const std::string path = Folder().PathOf("a.bat");
        ClickRow("a.bat");
        TypeAtEnd(L" eins");
        const Scene before = Take();
        Listener().Clear();

        Answer(w.SaveTitle(), row.answer, w.ChangedFile(path));
        Answer(kAppTitle, IDOK, w.CutView(path));
        ClickOnRow("b.bat");
        std::vector<Box> expected = {YesNoCancel(w.SaveTitle(), w.ChangedFile(path))};
        // Yes first gets the question and then the reason for not saving; Cancel and No end after
        // the question. The number of boxes to wait for follows from this list.
        if (row.answer == IDYES) expected.push_back(Message(w.CutView(path)));
        SettleAfter(expected.size());
        EXPECT_EQ(BoxesButThePicker(), expected);
        if (row.answer == IDNO) {
            EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 1}));
            EXPECT_EQ(EditorText(), kB);
        } else {
            EXPECT_EQ(Take(), before) << "everything as before the click";
        }
        // The bytes after the zero are the ones a save of the cut view would lose. Written as hex,
        // they and the zero byte itself can be seen in a failure.
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(cut)) << "the file changed";
        EXPECT_TRUE(Listener().Heard().empty()) << "the host was told something";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, TextTypedAfterAFileCouldNotBeReadIsAskedAboutToo) {
    // The editor shows such a file empty; what the user types into it is
    // theirs as in any other file.
    struct Row {
        const char* label;
        int answer;
        bool released;  // the other program lets the file go before the answer
    };
    const Row rows[] = {{"Cancel", IDCANCEL, false}, {"No", IDNO, false}, {"Yes, the file still held", IDYES, false},
                        {"Yes, the file let go", IDYES, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        const std::string path = Folder().PathOf("b.bat");
        // Held in an optional so that a row can let the file go in the middle of the case with
        // reset. It is taken before the row is clicked, so that loading the file is what fails.
        std::optional<FileLock> lock;
        ASSERT_TRUE(lock.emplace(path).Held());
        Answer(kAppTitle, IDOK);
        ClickRow("b.bat");
        std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        // A search limited to position 0 finds the text only at the very beginning, so this checks
        // the start of the message and leaves the rest of it open.
        EXPECT_EQ(boxes[0].text.rfind(w.ReadFailedStart(path), 0), 0u) << boxes[0];
        TypeAtEnd(L"echo getippt");
        // Before the scene is taken, so that b.bat is read under the same conditions for both
        // scenes. Let go in between, the file could read differently and the comparison would fail
        // although the form had changed nothing.
        if (row.released) lock.reset();
        const Scene before = Take();

        Answer(w.SaveTitle(), row.answer, w.ChangedFile(path));
        Answer(kAppTitle, IDOK);  // the save that is refused
        ClickOnRow("a.bat");
        // A view that never held the file is not saved over it, also once
        // the other program let it go: Yes ends as Cancel.
        const bool fails = row.answer == IDYES;
        SettleAfter(fails ? 2 : 1);
        boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), fails ? 2u : 1u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], YesNoCancel(w.SaveTitle(), w.ChangedFile(path)));
        if (fails) {
            EXPECT_EQ(boxes[1], Message(Unreadable(w, path)));
        }
        if (row.answer == IDCANCEL || fails) {
            EXPECT_EQ(Take(), before) << "everything as before the click";
        } else {
            EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 0}));
            EXPECT_EQ(EditorText(), kA);
        }
        // The lock has to be gone before the file is read back. Its text must still be kB after
        // each answer, even after Yes.
        lock.reset();
        EXPECT_EQ(Folder().Read("b.bat").value_or("<missing>"), kB);
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(UnsavedText, NothingIsAskedWhenNothingIsUnsavedOrTheUserDecidedAlready) {
    struct Row {
        const char* label;
        std::function<void()> steps;
        // Each entry is a part of the text expected in the box at the same place in the order. An
        // empty list means that no box at all may come.
        std::vector<std::string> boxes;  // the texts of the boxes that come (answered Yes/OK)
    };
    // The editor was changed, but its text equals the file's again. Rows using this check that the
    // text itself decides and not the mere fact that something was typed.
    const auto typeAndTakeBack = [this] {
        ClickRow("a.bat");
        TypeAtEnd(L"x");
        PressInEditor(VK_BACK);
        ASSERT_TRUE(PumpUntil([&] { return EditorText() == kA; }, 1000));
    };
    const Row rows[] = {
        {"a file only viewed, another row",
         [this] {
             ClickRow("a.bat");
             ClickRow("b.bat");
         },
         {}},
        {"a character typed and deleted again, another row",
         [&] {
             typeAndTakeBack();
             ClickRow("b.bat");
         },
         {}},
        {"a character typed and deleted again, another folder",
         [&] {
             typeAndTakeBack();
             TypeIntoFolderField(L"x");
         },
         {}},
        {"an empty new batch, another row",
         [this] {
             // A new batch without any text has nothing to lose, so it is left without a question.
             ClickOn("T206_SpeedButton_BatAdd");
             ClickRow("b.bat");
         },
         {}},
        {"an empty new batch, New again",
         [this] {
             ClickOn("T206_SpeedButton_BatAdd");
             ClickOn("T206_SpeedButton_BatAdd");
         },
         {}},
        {"typed, then Cancel, then another row",
         [this] {
             Hold(Held::TypedIntoFile);
             ClickOn("HotSpeedButtonUndo");
             ClickRow("b.bat");
         },
         {}},
        {"a new batch, then Cancel, then New",
         [this] {
             Hold(Held::NewBatch);
             ClickOn("HotSpeedButtonUndo");
             ClickOn("T206_SpeedButton_BatAdd");
         },
         {}},
        {"typed and saved with OK, then another row",
         [this] {
             Hold(Held::TypedIntoFile);
             // The box named below is the confirmation OK itself asks for. After it the file holds
             // the typed text, so moving on to b.bat must not add a second one.
             ClickOn("HotSpeedButtonOK");
             ClickRow("b.bat");
         },
         {"wirklich gespeichert"}},
        {"a new batch saved with OK (the list is rebuilt)",
         [this] {
             Hold(Held::NewBatch);
             // Created before OK is clicked, because the name box comes up during that click.
             // Saving rebuilds the list, which must not take the text just saved for unsaved.
             NameBoxHand hand(Dialogs(), Texts().NameCaption(), {NameReply::TypeName, L"n.bat"});
             ClickOn("HotSpeedButtonOK");
             EXPECT_TRUE(hand.Done()) << hand.Problem();
         },
         {"Bitte geben Sie einen Dateinamen ein:"}},
        {"typed, then Delete",
         [this] {
             // The text belongs to the file about to be deleted, so Delete's own question is the
             // single one. A new batch is different, since Delete would drop it along with another
             // file; the last test covers that.
             Hold(Held::TypedIntoFile);
             ClickOn("T206_SpeedButton_BatDel");
         },
         {"wirklich gelöscht"}},
        {"typed, then the host's close request",
         [this] {
             Hold(Held::TypedIntoFile);
             SendHostMessage(Form(), 0, 0);
             Pump(100);
             EXPECT_TRUE(Forms().empty()) << "the form should be gone";
         },
         {}},
        {"a new batch, then ModulFree",
         [this] {
             Hold(Held::NewBatch);
             EXPECT_EQ(Module().Free(), 1);
             Pump(100);
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        MakeFiles();
        ASSERT_NE(OpenForm(), nullptr);
        Dialogs().Expect({.text = "wirklich", .answer = IDYES, .times = -1});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
        row.steps();
        Pump(60);
        std::vector<std::string> texts;
        for (const Box& b : TakeBoxes()) texts.push_back(b.text);
        // A fatal check, because the loop below uses one index for both lists and would read past
        // the end of the shorter one.
        ASSERT_EQ(texts.size(), row.boxes.size()) << testing::PrintToString(texts);
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_NE(texts[i].find(row.boxes[i]), std::string::npos) << texts[i];
        // The last two rows have already closed the form themselves, so this must also succeed
        // when none is left.
        ASSERT_TRUE(FreeAllForms());
    }
}

// Run lists the folder anew afterwards, which hides the editor: unsaved text
// is asked about first, and what runs is the file as it is on disk after the
// answer (Yes: the text just saved).
TEST_F(UnsavedText, RunAsksFirstAndStartsTheFileAsSavedAfterTheAnswer) {
    struct Row {
        Held held;
        int answer;
        int language;
    };
    const Row rows[] = {
        {Held::TypedIntoFile, IDCANCEL, 0}, {Held::NewBatch, IDCANCEL, 1}, {Held::TypedIntoFile, IDNO, 1},
        {Held::NewBatch, IDNO, 0},          {Held::TypedIntoFile, IDYES, 0}, {Held::NewBatch, IDYES, 1},
    };
    // The batch tells what it was when it ran: " eins" typed at its end
    // becomes part of what it writes.
    const std::string batch = "@echo a> ran.txt";
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(NameOf(row.held)) + ", then Run, answered " +
                     (row.answer == IDYES ? "Yes" : row.answer == IDNO ? "No" : "Cancel") +
                     (row.language == 1 ? ", English" : ", German"));
        MakeFiles();
        // A ran.txt left by the row before would pass for proof that the batch ran this time.
        DeleteFileA(Folder().PathOf("ran.txt").c_str());
        // Replaces the text from MakeFiles. With " eins" typed at its end the line is "@echo a>
        // ran.txt eins"; the command processor takes out the redirection and writes "a eins",
        // otherwise just "a". So ran.txt tells which version was on disk when it ran.
        ASSERT_TRUE(Folder().Write("a.bat", batch));
        // Remembered before Run is clicked, so that only windows that came up since are closed at
        // the end of the row.
        const std::vector<HWND> windowsBefore = ForeignWindows();
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        Hold(row.held);
        const Scene before = Take();
        Listener().Clear();

        Answer(w.SaveTitle(), row.answer, QuestionFor(row.held));
        std::vector<Box> expected = {YesNoCancel(w.SaveTitle(), QuestionFor(row.held))};
        {
            // Only a new batch saved with Yes brings the name box. The optional keeps the hand
            // alive across the click and the wait, and the block ends its life before the boxes
            // are compared.
            std::optional<NameBoxHand> hand;
            if (row.answer == IDYES && row.held == Held::NewBatch) {
                hand.emplace(Dialogs(), w.NameCaption(), NameReply{NameReply::TypeName, L"n.bat"});
                expected.push_back(NameBox(w));
            }
            ClickOn("T206_SpeedButton_BatRUN");
            SettleAfter(expected.size());
            if (hand) {
                EXPECT_TRUE(hand->Done()) << hand->Problem();
            }
        }
        EXPECT_EQ(TakeBoxes(), expected);

        if (row.answer == IDCANCEL) {
            EXPECT_EQ(Take(), before) << "nothing started, nothing rebuilt";
            EXPECT_TRUE(Listener().Heard().empty()) << "the host was told something";
            EXPECT_EQ(AsksForAName(), row.held == Held::NewBatch);
        } else {
            // Yes changes exactly one file: a.bat when the text was typed into it, or the new
            // n.bat. What runs is a.bat in both cases, as the selected row, so after saving a new
            // batch its output has no "eins" in it.
            const bool savedFile = row.answer == IDYES && row.held == Held::TypedIntoFile;
            const bool savedNew = row.answer == IDYES && row.held == Held::NewBatch;
            EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), savedFile ? batch + " eins" : batch);
            EXPECT_EQ(Folder().Read("n.bat").value_or("<missing>"), savedNew ? "echo neu" : "<missing>");
            std::vector<std::string> rows = {"a.bat", "b.bat"};
            if (savedNew) rows.push_back("n.bat");
            EXPECT_EQ(Now(), (Ui{false, false, false, false, rows, -1})) << "after Run";
            std::optional<std::string> ran;
            // The command processor creates the file before it writes to it, so an existing file
            // may still be empty. The wait goes on until a line break is there, which means the
            // line is complete.
            PumpUntil([&] { return (ran = Folder().Read("ran.txt")) && ran->find('\n') != std::string::npos; },
                      15000);
            ASSERT_TRUE(ran.has_value()) << "a.bat did not run";
            EXPECT_EQ(ran->find("eins") != std::string::npos, savedFile) << "it wrote: " << *ran;
            const std::vector<HostNotice> applied = {{9999, 2}};
            EXPECT_EQ(Listener().Heard(), row.answer == IDYES ? applied : std::vector<HostNotice>{});
            EXPECT_FALSE(AsksForAName());
        }
        ASSERT_TRUE(FreeAllForms());
        // The batch may still be finishing in its own window. It gets a moment before the windows
        // opened since the start of the row are closed, so that they do not disturb the next one.
        Pump(200);
        CloseForeignWindowsSince(windowsBefore);
    }
}

// Delete answered No deletes nothing and changes nothing: a new batch in the
// editor stays a new batch, unsaved, and is asked about before it goes.
TEST_F(UnsavedText, DeleteAsksAboutANewBatchFirstAndNoKeepsItInTheEditor) {
    MakeFiles();
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    Hold(Held::NewBatch);
    // The editor holds the new batch while a.bat is still the selected row, so Delete is about
    // a.bat although its text is not the one shown.
    const Scene before = Take();

    // Deleting rebuilds the list, which would drop the new batch: asked first.
    Answer(w.SaveTitle(), IDCANCEL, QuestionFor(Held::NewBatch));
    ClickOn("T206_SpeedButton_BatDel");
    SettleAfter(1);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(Held::NewBatch))});
    EXPECT_EQ(Take(), before) << "Cancel: Delete does nothing";

    // No lets the new batch go; Delete answered No then changes nothing.
    Answer(w.SaveTitle(), IDNO, QuestionFor(Held::NewBatch));
    // The two boxes have different titles, so each No goes to its own question: the first lets the
    // new batch go, the second keeps a.bat.
    Answer(w.DeleteTitle(), IDNO);
    ClickOn("T206_SpeedButton_BatDel");
    SettleAfter(2);
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{YesNoCancel(w.SaveTitle(), QuestionFor(Held::NewBatch)),
                                             Question(w.DeleteTitle(), w.DeleteQuestion(Folder().PathOf("a.bat")))}));
    // The first No alone must not empty the editor. The new batch goes only when the deletion
    // really rebuilds the list, and here that does not happen.
    EXPECT_EQ(Take(), before) << "Delete answered No";
    EXPECT_TRUE(AsksForAName()) << "OK still saves the new batch under a new name";
    ASSERT_TRUE(FreeAllForms());
}

}  // namespace
