// The keys people press, through the module's keyboard hook: in the list
// Del deletes (after its question), F2 renames, Enter goes into the editor;
// in the editor Ctrl+S saves as OK does and Ctrl+A selects all. None of
// them reaches the host's message loop.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

const std::vector<HostNotice> kApplied = {{9999, 2}};

// The rename box's words and the start of its refusals.
struct RenameWords {
    bool english = false;
    std::string Caption() const { return english ? "Rename Batch" : "Batch umbenennen"; }
    std::string Prompt() const {
        return english ? "Enter the new filename:" : "Bitte geben Sie den neuen Dateinamen ein:";
    }
    std::string RefusedStart(const std::string& from, const std::string& to) const {
        return english ? "The file " + from + " cannot be renamed to " + to + ": "
                       : "Die Datei " + from + " kann nicht in " + to + " umbenannt werden: ";
    }
};

// What reaches the host's message loop: a message hook of the "host",
// installed before the module's, sees each message after the module's hook.
struct KeySeen {
    UINT message;
    WPARAM key;
};
std::vector<KeySeen>* g_reached = nullptr;

LRESULT CALLBACK HostSees(int code, WPARAM wp, LPARAM lp) {
    const auto* msg = reinterpret_cast<const MSG*>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && g_reached &&
        (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSKEYDOWN))
        g_reached->push_back({msg->message, msg->wParam});
    return CallNextHookEx(nullptr, code, wp, lp);
}

class ListKeys : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Before the module's: called after it.
        hook_ = SetWindowsHookExA(WH_GETMESSAGE, HostSees, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook_, nullptr);
        g_reached = &reached_;
    }
    void TearDown() override {
        g_reached = nullptr;
        if (hook_) UnhookWindowsHookEx(hook_);
        EditingTest::TearDown();
    }
    // Whether the key (or a character it made) reached the host since the last call.
    bool Reached(WPARAM vk) {
        bool reached = false;
        for (const KeySeen& k : reached_)
            if ((k.message != WM_CHAR && k.key == vk) || (k.message == WM_CHAR && vk >= 'A' && vk <= 'Z' &&
                                                          k.key == static_cast<WPARAM>(vk - 'A' + 1)) ||
                (k.message == WM_CHAR && vk == VK_RETURN && k.key == '\r'))
                reached = true;
        reached_.clear();
        return reached;
    }
    void FocusTheList() {
        HWND list = Control("T206_ListView_BatListe");
        ASSERT_EQ(FocusOf(), list) << "the list does not have the focus";
    }
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD from = 0, to = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        return {from, to};
    }
    RenameWords Rename() const { return RenameWords{Texts().english}; }
    // Presses Tab until the list has the focus; false when it never got it.
    bool TabIntoTheList() {
        HWND list = Control("T206_ListView_BatListe");
        for (int press = 0; press < 30 && FocusOf() != list; ++press) {
            Input().Key(VK_TAB);
            PumpUntil([&] { return FocusOf() == list; }, 100);
        }
        return FocusOf() == list;
    }

private:
    HHOOK hook_ = nullptr;
    std::vector<KeySeen> reached_;
};

TEST_F(ListKeys, DelInTheListAsksAndDeletes) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        const std::string path = Folder().PathOf("a.bat");
        ClickRow("a.bat");
        FocusTheList();

        Answer(w.DeleteTitle(), IDNO);
        Input().Key(VK_DELETE);
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(path))});
        EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a") << "after No";
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 0})) << "after No";

        Answer(w.DeleteTitle(), IDYES);
        Input().Key(VK_DELETE);
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(path))});
        EXPECT_FALSE(Folder().Exists("a.bat")) << "after Yes";
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {"b.bat"}, -1})) << "after Yes";
        EXPECT_FALSE(Reached(VK_DELETE)) << "Del reached the host";

        // Nothing selected: Del asks nothing, as the disabled button.
        Input().Key(VK_DELETE);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_TRUE(Listener().Heard().empty()) << "Delete tells the host nothing";
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("b.bat").c_str());
    }
}

TEST_F(ListKeys, TheRenameBoxOffersTheNameWithItsStemSelected) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("alt.bat", "echo alt"));
        ASSERT_NE(OpenForm(language), nullptr);
        const RenameWords r = Rename();
        ClickRow("alt.bat");
        FocusTheList();
        NameBoxHand hand(Dialogs(), r.Caption(),
                         {NameReply::Escape, L"", false, language == 1 ? "rename-box-english" : "rename-box-german"});
        Input().Key(VK_F2);
        ASSERT_TRUE(hand.Done()) << hand.Problem();
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{r.Caption(), r.Prompt(), "OK Cancel"}}));
        EXPECT_EQ(hand.text, "alt.bat");
        EXPECT_TRUE(hand.editFocused);
        EXPECT_EQ(hand.selectedFrom, 0u);
        EXPECT_EQ(hand.selectedTo, 3u) << "the name without \".bat\" selected";
        EXPECT_EQ(Folder().Names(), std::vector<std::string>{"alt.bat"}) << "Esc renames nothing";
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"alt.bat"}, 0}));
        EXPECT_FALSE(Reached(VK_F2)) << "F2 reached the host";
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("alt.bat").c_str());
    }
}

TEST_F(ListKeys, F2RenamesTheSelectedFileWhichStaysSelectedAndShown) {
    struct Row {
        const char* label;
        NameReply reply;
        int replaceAnswer;  // 0: no replace question expected
        std::vector<std::string> files;  // afterwards, with their texts
        std::vector<std::string> texts;
        std::vector<std::string> rows;
        int selected;
        const char* refused;  // the name refused, or null
    };
    const Row rows[] = {
        {"a new name typed over the selected stem", {NameReply::TypeBeforeDefault, L"neu"}, 0,
         {"neu.bat", "x.bat"}, {"echo a", "echo x"}, {"neu.bat", "x.bat"}, 0, nullptr},
        {"only the case changed", {NameReply::TypeBeforeDefault, L"A"}, 0,
         {"A.bat", "x.bat"}, {"echo a", "echo x"}, {"A.bat", "x.bat"}, 0, nullptr},
        {"the name of another file, not replaced", {NameReply::TypeBeforeDefault, L"x"}, IDNO,
         {"a.bat", "x.bat"}, {"echo a", "echo x"}, {"a.bat", "x.bat"}, 0, nullptr},
        {"the name of another file, replaced", {NameReply::TypeBeforeDefault, L"x"}, IDYES,
         {"x.bat"}, {"echo a"}, {"x.bat"}, 0, nullptr},
        {"a device name", {NameReply::TypeBeforeDefault, L"con"}, 0,
         {"a.bat", "x.bat"}, {"echo a", "echo x"}, {"a.bat", "x.bat"}, 0, "con.bat"},
        {"a character no name may hold", {NameReply::TypeBeforeDefault, L"a?b"}, 0,
         {"a.bat", "x.bat"}, {"echo a", "echo x"}, {"a.bat", "x.bat"}, 0, "a?b.bat"},
    };
    for (int language : {0, 1}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(language == 1 ? "English: " : "German: ") + row.label);
            ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
            ASSERT_TRUE(Folder().Write("x.bat", "echo x"));
            ASSERT_NE(OpenForm(language), nullptr);
            const Words w = Texts();
            const RenameWords r = Rename();
            ClickRow("a.bat");
            FocusTheList();
            // The hand takes the first box of the caption (the name box), the
            // answer the question after it.
            NameBoxHand hand(Dialogs(), r.Caption(), row.reply);
            if (row.replaceAnswer) Answer(r.Caption(), row.replaceAnswer);
            if (row.refused) Answer(kAppTitle, IDOK);
            Input().Key(VK_F2);
            ASSERT_TRUE(hand.Done()) << hand.Problem();
            const std::vector<Box> boxes = TakeBoxes();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0], (Box{r.Caption(), r.Prompt(), "OK Cancel"}));
            if (row.replaceAnswer) {
                EXPECT_EQ(boxes, (std::vector<Box>{boxes[0], Question(r.Caption(), w.ReplaceQuestion(Folder().PathOf("x.bat")))}));
            } else if (row.refused) {
                ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
                const std::string start = r.RefusedStart(Folder().PathOf("a.bat"), Folder().PathOf(row.refused));
                EXPECT_EQ(boxes[1].text.substr(0, start.size()), start) << boxes[1];
                EXPECT_EQ(boxes[1].buttons, "OK");
            } else {
                EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            }
            std::vector<std::string> texts;
            for (const std::string& name : Folder().Names()) texts.push_back(Folder().Read(name).value_or("?"));
            EXPECT_EQ(Folder().Names(), row.files);
            EXPECT_EQ(texts, row.texts);
            EXPECT_EQ(Now(), (Ui{true, true, true, false, row.rows, row.selected})) << "selected and shown";
            EXPECT_EQ(EditorText(), "echo a");

            // The document went along: a save goes to the file under its name now.
            const std::string shown = row.rows[row.selected];
            TypeAtEnd(L"!");
            Answer(w.SaveTitle(), IDYES);
            ClickOn("HotSpeedButtonOK");
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf(shown)))});
            EXPECT_EQ(Folder().Read(shown).value_or("<missing>"), "echo a!");
            EXPECT_EQ(Folder().Names(), row.files) << "the save made no other file";
            ASSERT_TRUE(FreeAllForms());
            for (const std::string& name : Folder().Names()) DeleteFileA(Folder().PathOf(name).c_str());
        }
    }
}

TEST_F(ListKeys, F2AsksAboutUnsavedTypingFirst) {
    struct Row {
        const char* label;
        int answer;               // to the unsaved-text question
        bool renamed;
        std::string file;         // what the file holds afterwards
        std::string editor;       // what the editor shows afterwards
    };
    const Row rows[] = {
        {"Yes: saved, then renamed", IDYES, true, "echo a typed", "echo a typed"},
        {"No: renamed, shown as it is on disk", IDNO, true, "echo a", "echo a"},
        {"Cancel: nothing", IDCANCEL, false, "echo a", "echo a typed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(1), nullptr);
        const Words w = Texts();
        const RenameWords r = Rename();
        ClickRow("a.bat");
        TypeAtEnd(L" typed");
        ClickRow("a.bat");
        FocusTheList();
        Answer(w.SaveTitle(), row.answer);
        std::optional<NameBoxHand> hand;
        if (row.answer != IDCANCEL) hand.emplace(Dialogs(), r.Caption(), NameReply{NameReply::TypeBeforeDefault, L"b"});
        Input().Key(VK_F2);
        if (hand) {
            ASSERT_TRUE(hand->Done()) << hand->Problem();
        }
        std::vector<Box> expected = {YesNoCancel(w.SaveTitle(), w.ChangedFile(Folder().PathOf("a.bat")))};
        if (hand) expected.push_back({r.Caption(), r.Prompt(), "OK Cancel"});
        EXPECT_EQ(TakeBoxes(), expected);
        const std::string name = row.renamed ? "b.bat" : "a.bat";
        EXPECT_EQ(Folder().Names(), std::vector<std::string>{name});
        EXPECT_EQ(Folder().Read(name).value_or("<missing>"), row.file);
        EXPECT_EQ(EditorText(), row.editor);
        EXPECT_EQ(Now().rows, std::vector<std::string>{name});
        EXPECT_EQ(Now().selected, 0);
        EXPECT_EQ(Listener().Heard(), row.answer == IDYES ? kApplied : std::vector<HostNotice>{})
            << "a save by the question ends as OK does";
        ASSERT_TRUE(FreeAllForms());
        for (const std::string& n : Folder().Names()) DeleteFileA(Folder().PathOf(n).c_str());
    }
}

// No to the unsaved-text question lets the typing go only for a rename that
// takes place: a name box cancelled (or a name refused) keeps the typing the
// user's, and the next row asks about it again, as after a Delete declined.
TEST_F(ListKeys, NoThenRenameCancelledKeepsTheTypingUnsaved) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
    ASSERT_NE(OpenForm(1), nullptr);
    const Words w = Texts();
    const RenameWords r = Rename();
    ClickRow("a.bat");
    TypeAtEnd(L" typed");
    ClickRow("a.bat");
    FocusTheList();
    Answer(w.SaveTitle(), IDNO);
    NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::Escape, L""});
    Input().Key(VK_F2);
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(Folder().PathOf("a.bat"))),
                                             {r.Caption(), r.Prompt(), "OK Cancel"}}));
    ASSERT_EQ(EditorText(), "echo a typed") << "the cancelled rename left the typing in the editor";
    ASSERT_EQ(Folder().Names(), (std::vector<std::string>{"a.bat", "b.bat"}));

    // Another row: the typing still shown must be asked about.
    Answer(w.SaveTitle(), IDCANCEL);
    ClickOnRow("b.bat");
    PumpUntil([&] { return !Dialogs().Seen().empty(); }, 2000);
    Pump(100);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(Folder().PathOf("a.bat")))})
        << "the typing went without a question";
    EXPECT_EQ(EditorText(), "echo a typed");
}

// A name typed with a folder in it takes the file out of the listed folder:
// a row of the same name that stays there is another file, and must not be
// shown selected as if it were the renamed one (Del and Run would name the
// moved file while the list points at the other).
TEST_F(ListKeys, F2IntoASubfolderDoesNotClaimAnotherRowOfThatName) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
    ASSERT_TRUE(CreateDirectoryA(Folder().PathOf("sub").c_str(), nullptr));
    ASSERT_NE(OpenForm(1), nullptr);
    const RenameWords r = Rename();
    ClickRow("a.bat");
    FocusTheList();
    Answer(kAppTitle, IDOK);  // a refusal, should there be one
    NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"sub\\b"});
    Input().Key(VK_F2);
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    TakeBoxes();
    const Ui now = Now();
    const bool bRowSelected = now.selected >= 0 && now.rows[now.selected] == "b.bat";
    EXPECT_FALSE(bRowSelected && EditorText() != "echo b")
        << "the row of " << Folder().PathOf("b.bat") << " is selected while the editor shows the moved file ("
        << EditorText() << "); " << now;
    DeleteFileA(Folder().PathOf("sub\\b.bat").c_str());
    ASSERT_TRUE(FreeAllForms());
    RemoveDirectoryA(Folder().PathOf("sub").c_str());
}

// Yes to the replace question lets the file in the way go only for a rename
// that takes place: a rename that then fails (the file is held open by
// another program) leaves the other file where it was.
TEST_F(ListKeys, AReplacingRenameThatFailsKeepsTheFileInTheWay) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("x.bat", "echo x"));
    ASSERT_NE(OpenForm(1), nullptr);
    const RenameWords r = Rename();
    ClickRow("a.bat");
    FocusTheList();
    // Another program holds a.bat open and lets nobody move it.
    HANDLE held = CreateFileA(Folder().PathOf("a.bat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"x"});
    Answer(r.Caption(), IDYES);
    Answer(kAppTitle, IDOK);
    Input().Key(VK_F2);
    ASSERT_TRUE(hand.Done()) << hand.Problem();
    const std::vector<Box> boxes = TakeBoxes();
    CloseHandle(held);
    ASSERT_EQ(boxes.size(), 3u) << testing::PrintToString(boxes) << " (the move did not fail here)";
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a");
    EXPECT_EQ(Folder().Read("x.bat").value_or("<missing>"), "echo x") << "the rename failed, yet x.bat went";
}

// Names Windows takes for the file itself (trailing dots and blanks go):
// no replace question about the file itself, and the file stays.
TEST_F(ListKeys, F2ToTheSameNameWithATrailingDotKeepsTheFile) {
    for (const wchar_t* typed : {L"a.bat.", L"a.bat "}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(typed).size()));
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(1), nullptr);
        const RenameWords r = Rename();
        ClickRow("a.bat");
        FocusTheList();
        NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeName, typed});
        Answer(r.Caption(), IDYES);
        Answer(kAppTitle, IDOK);
        Input().Key(VK_F2);
        ASSERT_TRUE(hand.Done()) << hand.Problem();
        const std::vector<Box> boxes = TakeBoxes();
        EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a");
        ASSERT_TRUE(FreeAllForms());
        for (const std::string& n : Folder().Names()) DeleteFileA(Folder().PathOf(n).c_str());
    }
}

TEST_F(ListKeys, EnterInTheListGoesIntoTheEditor) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    HWND memo = Control("T206_Memo");
    ClickRow("a.bat");
    FocusTheList();
    Input().Key(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return FocusOf() == memo; }, 1000)) << "the focus stayed in the list";
    EXPECT_EQ(EditorText(), "echo a") << "Enter typed nothing";
    EXPECT_FALSE(Reached(VK_RETURN)) << "Enter reached the host";

    // After Cancel the row is still selected, the editor hidden: Enter opens it again.
    ClickOn("HotSpeedButtonUndo");
    ClickRow("a.bat");
    ASSERT_EQ(Now(), (Ui{true, true, true, false, {"a.bat"}, 0})) << "a click opens it again";
    ClickOn("HotSpeedButtonUndo");
    ASSERT_FALSE(Now().editor);
    ASSERT_TRUE(TabIntoTheList()) << "Tab never reached the list";
    ASSERT_EQ(Now().selected, 0);
    Input().Key(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return FocusOf() == memo; }, 1000)) << "Enter did not open the row";
    EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat"}, 0}));
    EXPECT_EQ(EditorText(), "echo a");
}

TEST_F(ListKeys, CtrlSInTheEditorSavesAsOkDoes) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        TypeAtEnd(L"!");

        Answer(w.SaveTitle(), IDNO);
        PressInEditor('S', {VK_CONTROL});
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
        EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a") << "after No";
        EXPECT_EQ(Listener().Heard(), kApplied) << "OK's last step, also after No";
        Listener().Clear();

        Answer(w.SaveTitle(), IDYES);
        PressInEditor('S', {VK_CONTROL});
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
        EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a!") << "after Yes";
        EXPECT_EQ(Listener().Heard(), kApplied);
        EXPECT_EQ(EditorText(), "echo a!") << "no character typed";
        EXPECT_FALSE(Reached('S')) << "Ctrl+S reached the host";

        // A new batch: the name box, as OK.
        ClickOn("T206_SpeedButton_BatAdd");
        Input().Type(L"echo neu");
        NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"neu.bat"});
        PressInEditor('S', {VK_CONTROL});
        ASSERT_TRUE(hand.Done()) << hand.Problem();
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
        EXPECT_EQ(Folder().Read("neu.bat").value_or("<missing>"), "echo neu");
        ASSERT_TRUE(FreeAllForms());
        for (const std::string& n : Folder().Names()) DeleteFileA(Folder().PathOf(n).c_str());
    }
}

// What the editor's own window is given of Ctrl+A: Wine's edit selects all
// for it, the edit of Windows before Vista does nothing.
WNDPROC g_editProc = nullptr;
int g_editGotCtrlA = 0;
LRESULT CALLBACK EditSees(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if ((msg == WM_KEYDOWN && wp == 'A') || (msg == WM_CHAR && wp == 1)) ++g_editGotCtrlA;
    return CallWindowProcA(g_editProc, hwnd, msg, wp, lp);
}

TEST_F(ListKeys, CtrlAInTheEditorSelectsAll) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo eins\r\necho zwei"));
    ASSERT_NE(OpenForm(), nullptr);
    HWND memo = Control("T206_Memo");
    ClickRow("a.bat");
    TypeAtEnd(L"");
    g_editGotCtrlA = 0;
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSees)));
    PressInEditor('A', {VK_CONTROL});
    SetWindowLongPtrA(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
    EXPECT_EQ(Selection(memo), std::make_pair(DWORD{0}, static_cast<DWORD>(EditorText().size())));
    EXPECT_EQ(g_editGotCtrlA, 0) << "the module left Ctrl+A to the edit, which selects nothing before Vista";
    EXPECT_FALSE(Reached('A')) << "Ctrl+A reached the host";
    Input().Type(L"z");
    EXPECT_TRUE(PumpUntil([&] { return EditorText() == "z"; }, 1000)) << "typing replaced the whole text";
}

TEST_F(ListKeys, F5ReachesNoHost) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    ClickRow("a.bat");
    FocusTheList();
    Input().Key(VK_F5);
    EXPECT_FALSE(Reached(VK_F5)) << "F5 reached the host from the list";
    Input().Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return FocusOf() == Control("T206_Memo"); }, 1000));
    Reached(VK_RETURN);
    Input().Key(VK_F5);
    EXPECT_FALSE(Reached(VK_F5)) << "F5 reached the host from the editor";
    EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat"}, 0})) << "F5 keeps the open file";
}

}  // namespace

namespace {
// After each key's box, the keyboard is where the user left it: in the list,
// so the next Del, F2 or arrow works without a click.
TEST_F(ListKeys, TheListKeepsTheFocusAfterTheKeysBoxes) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
    ASSERT_TRUE(Folder().Write("c.bat", "echo c"));
    ASSERT_NE(OpenForm(0), nullptr);
    const Words w = Texts();
    const RenameWords r = Rename();
    HWND list = Control("T206_ListView_BatListe");
    ClickRow("a.bat");
    FocusTheList();

    Answer(w.DeleteTitle(), IDNO);
    Input().Key(VK_DELETE);
    TakeBoxes();
    EXPECT_EQ(FocusOf(), list) << "after No to the delete question";

    {
        NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::Escape});
        Input().Key(VK_F2);
        ASSERT_TRUE(hand.Done()) << hand.Problem();
    }
    TakeBoxes();
    EXPECT_EQ(FocusOf(), list) << "after Esc in the rename box";

    {
        NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"neu"});
        Input().Key(VK_F2);
        ASSERT_TRUE(hand.Done()) << hand.Problem();
    }
    TakeBoxes();
    EXPECT_EQ(FocusOf(), list) << "after a rename";

    Answer(w.DeleteTitle(), IDYES);
    Input().Key(VK_DELETE);
    TakeBoxes();
    EXPECT_FALSE(Folder().Exists("neu.bat"));
    EXPECT_EQ(FocusOf(), list) << "after a delete";
}

// Cancel hides the editor and keeps the row selected (Enter opens it
// again): F2 on that row renames it as on any selected row.
TEST_F(ListKeys, F2RenamesARowAfterCancelHidTheEditor) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(0), nullptr);
    const RenameWords r = Rename();
    ClickRow("a.bat");
    ClickOn("HotSpeedButtonUndo");
    HWND list = Control("T206_ListView_BatListe");
    SetFocus(list);
    Pump(100);
    ASSERT_EQ(ListViewSelection(list), 0) << "Cancel kept the row selected";
    NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"neu"});
    Input().Key(VK_F2);
    EXPECT_TRUE(hand.Done()) << "F2 on the selected row brought no rename box: " << hand.Problem();
    TakeBoxes();
    EXPECT_TRUE(Folder().Exists("neu.bat")) << "the row was not renamed";
}
}  // namespace

namespace {
// A rename the system refuses is told as the module's other failures are:
// the reason in the form's words, the system's code after it.
TEST_F(ListKeys, ARefusedRenameGivesTheReasonInTheFormsWordsAndTheCode) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(language), nullptr);
        const RenameWords r = Rename();
        ClickRow("a.bat");
        FocusTheList();
        std::vector<Box> boxes;
        {
            FileLock lock(Folder().PathOf("a.bat"));
            NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"neu"});
            Answer(kAppTitle, IDOK);
            Input().Key(VK_F2);
            ASSERT_TRUE(hand.Done()) << hand.Problem();
            boxes = TakeBoxes();
        }
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        const std::string start = language == 1
            ? "The file " + Folder().PathOf("a.bat") + " could not be renamed to " + Folder().PathOf("neu.bat") + ": "
            : "Die Datei " + Folder().PathOf("a.bat") + " konnte nicht in " + Folder().PathOf("neu.bat") +
                  " umbenannt werden: ";
        EXPECT_EQ(boxes[1].text.substr(0, start.size()), start) << boxes[1];
        const std::string reason = language == 1 ? "another program is using the file (code 32)."
                                                 : "ein anderes Programm verwendet die Datei (Code 32).";
        EXPECT_EQ(boxes[1].text.substr(std::min(start.size(), boxes[1].text.size())), reason) << boxes[1];
        EXPECT_TRUE(Folder().Exists("a.bat"));
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("a.bat").c_str());
    }
}
}  // namespace

namespace {
// New keeps the row selected, and Delete and Run act on it: so does F2, and
// the new batch stays in the editor.
TEST_F(ListKeys, F2RenamesTheSelectedRowWhileANewBatchIsInTheEditor) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(0), nullptr);
    const RenameWords r = Rename();
    HWND list = Control("T206_ListView_BatListe");
    ClickRow("a.bat");
    ClickOn("T206_SpeedButton_BatAdd");
    SetFocus(list);
    Pump(100);
    ASSERT_EQ(ListViewSelection(list), 0) << "New kept the row selected";
    {
        NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"neu"});
        Input().Key(VK_F2);
        EXPECT_TRUE(hand.Done()) << "F2 on the selected row brought no rename box: " << hand.Problem();
    }
    TakeBoxes();
    EXPECT_TRUE(Folder().Exists("neu.bat")) << "the selected row was not renamed";
    EXPECT_TRUE(AsksForAName()) << "the new batch left the editor";
}
}  // namespace

namespace {
// The rename box is an ANSI box: a letter the code page cannot hold comes
// out as "?". The refusal says so, as the new batch's name box does; else
// the user is told off for a "?" never typed.
TEST_F(ListKeys, ARenameToALetterTheCodePageLacksExplainsTheQuestionMark) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(language), nullptr);
        const RenameWords r = Rename();
        ClickRow("a.bat");
        FocusTheList();
        NameBoxHand hand(Dialogs(), r.Caption(), {NameReply::TypeBeforeDefault, L"\u4E2Dx"});
        Answer(kAppTitle, IDOK);
        Input().Key(VK_F2);
        ASSERT_TRUE(hand.Done()) << hand.Problem();
        const std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes) << testing::PrintToString(Folder().Names());
        const std::string hint = language == 1
            ? "A character that the system's code page cannot hold is shown as \"?\"."
            : "Ein Zeichen, das die Codepage des Systems nicht darstellen kann, erscheint als \x84?\x93.";
        EXPECT_NE(boxes[1].text.find(hint), std::string::npos) << boxes[1];
        EXPECT_TRUE(Folder().Exists("a.bat"));
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("a.bat").c_str());
    }
}
}  // namespace
