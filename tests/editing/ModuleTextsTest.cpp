// The module's own words follow the form's language: the folder picker's
// labels and buttons, the name box's buttons, and the messages of a save or
// a read that failed (the reason in words first, the system's code after
// it), German in a German form and English in an English one.
#include <string>
#include <vector>

#include "DirectoryPicker.h"
#include "EditingTest.h"
#include "InputBox.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

class ModuleTexts : public EditingTest {};

// Alt and a letter, from the calling (second) thread.
void PressAlt(char letter) {
    INPUT in[4] = {};
    const WORD keys[] = {VK_MENU, static_cast<WORD>(letter), static_cast<WORD>(letter), VK_MENU};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, in, sizeof(INPUT));
}

// Waits until the focus of the window's thread is on `target`.
bool FocusComesTo(HWND window, HWND target) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    for (DWORD begin = GetTickCount(); GetTickCount() - begin < 2000; Sleep(10))
        if (FocusOf(thread) == target) return true;
    return false;
}

TEST_F(ModuleTexts, TheFolderPickerSpeaksTheFormsLanguage) {
    namespace Ids = vx::DirectoryPickerIds;
    struct Row {
        int language;
        std::vector<std::string> texts;  // caption, path, directories, files, drives, OK, Cancel, Help
        char drives, directories;        // the labels' mnemonics
    };
    const Row rows[] = {
        {0, {"Verzeichnis auswählen", "Pfad:", "&Verzeichnisse:", "Dateien: (*.*)", "&Laufwerke:", "OK", "Abbrechen",
             "&Hilfe"}, 'L', 'V'},
        {1, {"Select Directory", "Path:", "&Directories:", "Files: (*.*)", "D&rives:", "OK", "Cancel", "&Help"},
         'R', 'D'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "language " << row.language);
        ASSERT_NE(OpenForm(row.language), nullptr);
        std::vector<std::string> shown;
        UseFolderPicker(Dialogs(), Input(), Control("T206_SpeedButton_BatVerz"), [&](HWND picker) {
            shown.push_back(WindowText(picker));
            for (int id : {Ids::kPathLabel, Ids::kDirectoriesLabel, Ids::kFilesLabel, Ids::kDrivesLabel, Ids::kOk,
                           Ids::kCancel, Ids::kHelp})
                shown.push_back(WindowText(GetDlgItem(picker, id)));
            // The labels' letters lead to their lists.
            PressAlt(row.drives);
            EXPECT_TRUE(FocusComesTo(picker, GetDlgItem(picker, Ids::kDrives))) << "Alt+" << row.drives;
            PressAlt(row.directories);
            EXPECT_TRUE(FocusComesTo(picker, GetDlgItem(picker, Ids::kDirectories))) << "Alt+" << row.directories;
            PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(shown, row.texts);
        TakeBoxes();
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(ModuleTexts, TheNameBoxsButtonsSpeakTheFormsLanguage) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickOn("T206_SpeedButton_BatAdd");
        TypeAtEnd(L"echo n");
        Answer(kAppTitle, IDOK, w.MissingName());
        {
            NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::ClickCancel});
            ClickOn("HotSpeedButtonOK");
            ASSERT_TRUE(hand.Done()) << hand.Problem();
        }
        std::vector<std::string> buttons;
        for (const SeenDialog& box : Dialogs().Seen())
            if (box.caption == w.NameCaption()) buttons = box.buttons;
        EXPECT_EQ(buttons, (std::vector<std::string>{"OK", language == 1 ? "Cancel" : "Abbrechen"}));
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{NameBox(w), Message(w.MissingName())}));
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

TEST_F(ModuleTexts, FailedSavesAndReadsSayWhyInTheFormsLanguage) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        const bool english = language == 1;
        const std::string path = Folder().PathOf("a.bat");
        const std::string other = Folder().PathOf("b.bat");
        ASSERT_TRUE(Folder().Write("a.bat", "echo alt\r\n"));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        const std::string inUse = english ? "another program is using the file (code 32)."
                                          : "ein anderes Programm verwendet die Datei (Code 32).";

        // Made read-only after it was opened: the save says so.
        ClickRow("a.bat");
        TypeAtEnd(L"echo neu");
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        Answer(w.SaveTitle(), IDYES);
        Answer(kAppTitle, IDOK);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path)),
                                                 Message(w.ReadOnlyRefusal(path))}));
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

        // Held open by another program: the save, then the read of another row.
        {
            FileLock lock(path);
            ASSERT_TRUE(lock.Held());
            Answer(w.SaveTitle(), IDYES);
            Answer(kAppTitle, IDOK);
            ClickOn("HotSpeedButtonOK");
            EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path)),
                                                     Message(w.SaveFailedStart(path) + inUse)}));
        }
        Answer(w.SaveTitle(), IDNO);
        {
            FileLock lock(other);
            ASSERT_TRUE(lock.Held());
            Answer(kAppTitle, IDOK);
            ClickRow("b.bat");
            const std::vector<Box> boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
            EXPECT_EQ(boxes[1], Message(w.ReadFailedStart(other) + inUse));
        }
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

}  // namespace
