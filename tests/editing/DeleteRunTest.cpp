// Delete and Run on the selected file: the question before a deletion, the
// list rebuilt afterwards, a deletion or a start that fails told to the
// user, and a started batch really running, in the batch folder; the file
// that runs is the file shown, also when its path holds percent signs.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// The messages about a failure end in a reason that the tests do not spell out, so the helpers
// here check the fixed start and the shape of the rest.
class DeleteAndRun : public EditingTest {
protected:
    // A text shorter than `start` is simply unequal: compare cuts the range at the end of the text
    // and does not throw.
    static bool StartsWith(const std::string& text, const std::string& start) {
        return text.compare(0, start.size(), start) == 0;
    }
    // A message of the module whose text is `start`, a reason and a full stop.
    static void ExpectToldWithReason(const Box& box, const std::string& caption, const std::string& buttons,
                                     const std::string& start) {
        EXPECT_EQ(box.caption, caption) << box;
        EXPECT_EQ(box.buttons, buttons) << box;
        // More than three characters must follow the start, the last of them a full stop. So the
        // start with only "." behind it fails, and the shortest reason that passes has three
        // characters.
        EXPECT_TRUE(StartsWith(box.text, start) && box.text.size() > start.size() + 3 && box.text.back() == '.')
            << "expected \"" << start << "<the reason>.\", got " << box;
    }
};

// Goes through No and then Yes on the same form, once in each language. The file is written at the
// top of each round because the Yes of the round before has deleted it.
TEST_F(DeleteAndRun, DeleteRemovesTheFileOnlyAfterYes) {
    const std::string path = Folder().PathOf("a.bat");
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");

        // No: nothing changes; a new batch in the editor stays a new batch
        // (else OK would offer to save its text over the selected file).
        ClickOn("T206_SpeedButton_BatAdd");
        Answer(w.DeleteTitle(), IDNO);
        ClickOn("T206_SpeedButton_BatDel");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(path))});
        EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a");
        // The row stays selected, so Delete and Run stay on, while OK is off for the new batch
        // that is still empty.
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat"}, 0})) << "after No";
        // Comes after the boxes were taken, because AsksForAName empties the watcher's record and
        // its rules. For the same reason the answer Yes is registered only after it.
        EXPECT_TRUE(AsksForAName()) << "after No the editor should still hold the new batch";

        // Yes on the only file.
        Answer(w.DeleteTitle(), IDYES);
        ClickOn("T206_SpeedButton_BatDel");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(path))});
        EXPECT_TRUE(Folder().Names().empty()) << "left: " << testing::PrintToString(Folder().Names());
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1})) << "after Yes";
        // Covers the deletion alone, as AsksForAName has cleared what was heard before.
        EXPECT_TRUE(Listener().Heard().empty()) << "Delete tells the host nothing";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(DeleteAndRun, ADeletionThatFailsIsToldAfterTheListIsRebuilt) {
    struct Row {
        const char* label;
        const char* how;  // "read-only", "locked" or "gone"
    };
    const Row rows[] = {
        {"a read-only file", "read-only"},
        {"a file another program holds open", "locked"},
        {"a file already gone: no error", "gone"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string how = row.how;
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");

        std::optional<FileLock> lock;
        if (how == "locked") {
            ASSERT_TRUE(lock.emplace(path).Held());
        }
        if (how == "read-only") {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Gone while the question is up: the list, which follows the
        // folder, cannot drop the row meanwhile.
        std::optional<AnswerAfter> remover;
        if (how == "gone") {
            remover.emplace(Dialogs(), w.DeleteTitle(), IDYES, [&] { EXPECT_TRUE(DeleteFileA(path.c_str())); });
        } else {
            Answer(w.DeleteTitle(), IDYES);
        }
        Answer(kAppTitle, IDOK);
        ClickOn("T206_SpeedButton_BatDel");
        if (remover) {
            EXPECT_TRUE(remover->Done()) << "no delete question came";
        }
        const std::vector<Box> boxes = TakeBoxes();
        lock.reset();

        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], Question(w.DeleteTitle(), w.DeleteQuestion(path)));
        if (how == "gone") {
            EXPECT_EQ(boxes.size(), 1u) << "a file already gone is no error: " << testing::PrintToString(boxes);
            EXPECT_EQ(Now(), (Ui{false, false, false, false, {"b.bat"}, -1})) << "the list shows what is on disk";
        } else {
            ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
            ExpectToldWithReason(boxes[1], kAppTitle, "OK", w.DeleteFailedStart(path));
            EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a") << "the file should be untouched";
            EXPECT_EQ(Now(), (Ui{false, false, false, false, {"a.bat", "b.bat"}, -1}))
                << "the list is rebuilt, with the file still in it";
        }
        ASSERT_TRUE(FreeAllForms());
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
}

TEST_F(DeleteAndRun, RunStartsTheBatchInTheBatchFolder) {
    // The host's current directory is elsewhere, and the picker, cancelled
    // after it opened another folder, has left it there.
    TempFolder elsewhere("editing-cwd");
    ASSERT_FALSE(elsewhere.Path().empty());
    InDirectory here(elsewhere.Path());
    ASSERT_TRUE(here.Changed());
    ASSERT_TRUE(Folder().MakeFolder("anderswo"));
    const std::string opened = Folder().PathOf("anderswo");
    ASSERT_TRUE(Folder().Write("run.bat", "@echo %CD%> marker.txt\r\n"));
    ASSERT_TRUE(Folder().Write("z.bat", "rem z"));
    const std::vector<HWND> before = ForeignWindows();

    ASSERT_NE(OpenForm(), nullptr);
    UseFolderPicker(Dialogs(), Input(), Control("T206_SpeedButton_BatVerz"), [&](HWND picker) {
        EXPECT_TRUE(WaitForPickerPath(picker, Folder().Path())) << "picker path " << PickerPath(picker);
        PressKey(VK_DOWN);    // the only sub-folder
        PressKey(VK_RETURN);  // opens it
        EXPECT_TRUE(WaitForPickerPath(picker, opened)) << "picker path " << PickerPath(picker);
        PressKey(VK_ESCAPE);
    });
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    ASSERT_EQ(lstrcmpiA(current, elsewhere.Path().c_str()), 0)
        << "the picker should have put the host's current directory " << elsewhere.Path() << " back, it is "
        << current;
    EXPECT_EQ(FolderFieldText(), Folder().Path()) << "cancelled: the folder stays";
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the picker alone";

    ClickRow("run.bat");
    ClickOn("T206_SpeedButton_BatRUN");
    EXPECT_TRUE(TakeBoxes().empty()) << "Run asks nothing";
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {"run.bat", "z.bat"}, -1})) << "after Run";
    EXPECT_FALSE(AsksForAName());

    // The relative path lands in the batch folder, whatever the host's current directory.
    std::optional<std::string> written;
    PumpUntil([&] { return (written = Folder().Read("marker.txt")) && written->find('\n') != std::string::npos; },
              15000);
    ASSERT_TRUE(written.has_value()) << "the batch did not write " << Folder().PathOf("marker.txt")
                                     << (ReadFileBytes(opened + "\\marker.txt") ? ": it wrote into " + opened : "")
                                     << (elsewhere.Exists("marker.txt") ? ": it wrote into " + elsewhere.Path() : "");
    std::string shown = *written;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
    EXPECT_EQ(shown, Folder().Path()) << "the batch's current directory";
    EXPECT_FALSE(ReadFileBytes(opened + "\\marker.txt").has_value());
    EXPECT_FALSE(elsewhere.Exists("marker.txt"));
    EXPECT_TRUE(Listener().Heard().empty()) << "Run tells the host nothing";

    // A console the batch left behind is closed.
    Pump(200);
    CloseForeignWindowsSince(before);
}

// A drive's root as the batch folder: the batch runs in the root itself,
// not in whatever the process's current directory on that drive is (which
// a bare "X:" would name).
TEST_F(DeleteAndRun, RunStartsABatchInADriveRootInTheRootItself) {
    TempFolder elsewhere("editing-cwd");
    ASSERT_FALSE(elsewhere.Path().empty());
    const std::string root = elsewhere.Path().substr(0, 3);  // the temporary folders' drive, "C:\"
    ASSERT_TRUE(root.size() == 3 && root[1] == ':' && root[2] == '\\') << elsewhere.Path();
    InDirectory here(elsewhere.Path());
    ASSERT_TRUE(here.Changed());

    const std::string name = "vx7root" + std::to_string(GetCurrentProcessId()) + ".bat";
    const std::string batch = root + name;
    const std::string marker = Folder().PathOf("marker.txt");
    struct Remover {
        std::string path;
        ~Remover() { DeleteFileA(path.c_str()); }
    } remover{batch};
    {
        HANDLE file = CreateFileA(batch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot write " << batch;
        const std::string text = "@cd> \"" + marker + "\"\r\n";
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
        ASSERT_EQ(written, text.size());
    }
    const std::vector<HWND> before = ForeignWindows();

    ASSERT_NE(OpenFormOn(root), nullptr);
    ClickRow(name);
    ClickOn("T206_SpeedButton_BatRUN");
    EXPECT_TRUE(TakeBoxes().empty()) << "Run asks nothing";

    std::optional<std::string> written;
    PumpUntil([&] { return (written = ReadFileBytes(marker)) && written->find('\n') != std::string::npos; }, 15000);
    ASSERT_TRUE(written.has_value()) << "the batch did not run";
    std::string shown = *written;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
    EXPECT_EQ(shown, root) << "the batch's current directory (the process's is " << elsewhere.Path() << ")";

    Pump(200);
    CloseForeignWindowsSince(before);
}

TEST_F(DeleteAndRun, AStartThatFailsIsTold) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        const std::string path = Folder().PathOf("gone.bat");
        ASSERT_TRUE(Folder().Write("gone.bat", "echo weg"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickRow("gone.bat");
        // Removed behind the list's back while the unsaved-text question is
        // up (the list, which follows the folder, cannot drop the row
        // meanwhile): the shell finds nothing to start.
        TypeAtEnd(L"x");
        AnswerAfter remover(Dialogs(), w.SaveTitle(), IDNO, [&] { EXPECT_TRUE(DeleteFileA(path.c_str())); });
        Answer(kAppTitle, IDOK);
        ClickOn("T206_SpeedButton_BatRUN");
        EXPECT_TRUE(remover.Done()) << "no unsaved-text question came";
        const std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], YesNoCancel(w.SaveTitle(), w.ChangedFile(path)));
        ExpectToldWithReason(boxes[1], kAppTitle, "OK", w.RunFailedStart(path));
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1})) << "the list is rebuilt all the same";
        ASSERT_TRUE(FreeAllForms());
    }
}

// What Run says when a path would change on the command line.
std::string PercentRefusal(const Words& w) {
    return w.english ? "its path holds percent signs, which the command interpreter would replace by the values of "
                       "variables, and it has no short name without them; rename the file or its folder."
                     : "ihr Pfad enthält Prozentzeichen, die der Befehlsinterpreter durch die Werte von Variablen "
                       "ersetzen würde, und es gibt keinen kurzen Namen ohne Prozentzeichen; benennen Sie die Datei "
                       "oder ihren Ordner um.";
}

TEST_F(DeleteAndRun, TheFileThatRunsIsTheFileShownWhatPercentSignsItsPathHolds) {
    // The host's environment, which the module and what it starts share: the
    // command interpreter would make "%VXR%" "teil", and start the decoy.
    ASSERT_TRUE(SetEnvironmentVariableA("VXR", "teil"));
    ASSERT_TRUE(Folder().MakeFolder("markers"));
    const std::string markers = Folder().PathOf("markers");
    const auto batchWriting = [&](const std::string& marker) {
        return "@echo " + marker + "> \"" + markers + "\\" + marker + ".txt\"\r\n";
    };
    struct Row {
        const char* label;
        std::string folder;       // under the test's folder ("": itself)
        std::string file;
        std::string decoyFolder;  // what the interpreter would make of them ("": none)
        std::string decoyFile;
        bool runs;                // else refused with a message
        int language;
    };
    const Row rows[] = {
        {"a variable in the folder and the name, both with short names", "Mappe %VXR% lang", "lauf %VXR% datei.bat",
         "Mappe teil lang", "lauf teil datei.bat", true, 0},
        {"%PATH% in the folder and the name", "Mappe %PATH% x", "start %PATH% y.bat", "", "", true, 0},
        {"one percent sign alone, which starts no variable", "", "100% sicher.bat", "", "", true, 0},
        // A short name itself: nothing without the percent signs to start.
        {"a name that is its own short name, German", "", "%VXR%.bat", "", "teil.bat", false, 0},
        {"a name that is its own short name, English", "", "%VXR%.bat", "", "teil.bat", false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string folder = row.folder.empty() ? Folder().Path() : Folder().PathOf(row.folder);
        if (!row.folder.empty()) {
            ASSERT_TRUE(Folder().MakeFolder(row.folder)) << folder;
        }
        const std::string path = folder + "\\" + row.file;
        ASSERT_TRUE(Folder().Write((row.folder.empty() ? "" : row.folder + "\\") + row.file, batchWriting("shown")));
        if (!row.decoyFile.empty()) {
            if (!row.decoyFolder.empty()) {
                ASSERT_TRUE(Folder().MakeFolder(row.decoyFolder));
            }
            const std::string decoy = (row.decoyFolder.empty() ? row.folder : row.decoyFolder);
            ASSERT_TRUE(Folder().Write((decoy.empty() ? "" : decoy + "\\") + row.decoyFile, batchWriting("decoy")));
        }
        char shortPath[MAX_PATH] = {};
        GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
        const size_t percents = std::count(shortPath, shortPath + lstrlenA(shortPath), '%');
        ASSERT_EQ(percents < 2, row.runs) << "the file system's short name " << shortPath;
        const std::vector<HWND> before = ForeignWindows();

        ASSERT_NE(OpenFormOn(folder, row.language), nullptr);
        const Words w = Texts();
        ClickRow(row.file);
        const std::vector<std::string> listed = Now().rows;
        const int selected = Now().selected;
        if (!row.runs) Answer(kAppTitle, IDOK);
        ClickOn("T206_SpeedButton_BatRUN");
        if (row.runs) {
            EXPECT_TRUE(TakeBoxes().empty()) << "Run asks nothing";
            EXPECT_EQ(Now(), (Ui{false, false, false, false, listed, -1})) << "after Run";
            std::optional<std::string> written;
            PumpUntil([&] { return (written = ReadFileBytes(markers + "\\shown.txt")).has_value(); }, 15000);
            EXPECT_TRUE(written.has_value()) << "the file shown, " << path << ", did not run"
                                             << (ReadFileBytes(markers + "\\decoy.txt") ? "; the decoy ran" : "");
        } else {
            EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(w.RunFailedStart(path) + PercentRefusal(w))});
            // Nothing was started: the file stays shown.
            EXPECT_EQ(Now(), (Ui{true, true, true, false, listed, selected})) << "after the refusal";
            Pump(1500);
            EXPECT_FALSE(ReadFileBytes(markers + "\\shown.txt").has_value()) << "refused, yet the file ran";
        }
        EXPECT_FALSE(ReadFileBytes(markers + "\\decoy.txt").has_value()) << "another file than the one shown ran";
        Pump(200);
        CloseForeignWindowsSince(before);
        DeleteFileA((markers + "\\shown.txt").c_str());
        DeleteFileA((markers + "\\decoy.txt").c_str());
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
