// Registry: a click writes the tip's key as "LastKey" for the registry editor
// and starts the editor of the Windows folder, which then opens there. The
// started editor is found by its window, checked and closed again.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CommandSupport.h"
#include "Harness.h"

namespace {

using namespace vx::test;

constexpr const char* kRegeditClass = "RegEdit_RegEdit";
constexpr DWORD kStartMs = 10000;
constexpr const char* kMarker = "planted-regedit-ran.txt";

// Makes a folder the current directory and puts the old one back.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        changed_ = SetCurrentDirectoryA(folder.c_str()) != FALSE;
    }
    ~CurrentDirectory() { SetCurrentDirectoryA(saved_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    bool Changed() const { return changed_; }

private:
    char saved_[MAX_PATH] = {};
    bool changed_ = false;
};

class RegistryCommand : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        if (HasFatalFailure()) return;
        lastKey_ = std::make_unique<LastKeyKeeper>();
        editorsBefore_ = WindowsOfClass(kRegeditClass);
    }
    void TearDown() override {
        // Editors this test started, before "LastKey" is put back: the editor
        // writes its own last key when it ends.
        CloseNewProgramWindows(kRegeditClass, editorsBefore_);
        lastKey_.reset();
        ModuleTest::TearDown();
    }

    // Clicks Registry and returns the value written at once and the editor
    // that came up.
    struct Click {
        std::optional<std::string> lastKey;
        std::optional<DWORD> type;
        std::optional<StartedProgram> editor;
    };
    Click ClickRegistry() {
        const std::vector<HWND> before = WindowsOfClass(kRegeditClass);
        Input().Click(ScreenCentre(Control("HotSpeedButtonRegistry")));
        Click click;
        click.lastKey = ReadLastKey();
        click.type = reg::ValueType(HKEY_CURRENT_USER, reg::kRegedit, "LastKey");
        click.editor = WaitForNewProgramWindow(kRegeditClass, before, kStartMs);
        return click;
    }

    std::unique_ptr<LastKeyKeeper> lastKey_;
    std::vector<HWND> editorsBefore_;
};

TEST_F(RegistryCommand, EveryClickWritesTheTipsKeyAsLastKey) {
    struct Row {
        int helpId;
        const char* what;
    };
    const Row rows[] = {{206, "the batch manager's key"}, {2, "an empty text"}, {1, "no text at all (null)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "help id " << row.helpId << ": " << row.what);
        const std::string expected = LibraryHelpText(row.helpId, 5).value_or("");
        if (row.helpId == 206) {
            ASSERT_FALSE(expected.empty()) << "the help-text library gives no key for 206";
        }
        auto args = DefaultCreateArgs();
        args.helpId = row.helpId;
        ASSERT_NE(CreateForm(args), nullptr);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(testing::Message() << "click " << n);
            const std::string other = "HKEY_CURRENT_USER\\Software\\msgcmd-other-" + std::to_string(n);
            ASSERT_TRUE(WriteLastKey(other));
            const Click click = ClickRegistry();
            EXPECT_EQ(click.lastKey, expected) << "\"LastKey\" after the click (it was " << other << ")";
            EXPECT_EQ(click.type, std::optional<DWORD>(REG_SZ)) << "type of \"LastKey\"";
            ASSERT_TRUE(click.editor.has_value()) << "no registry editor came up within " << kStartMs << " ms";
            EXPECT_TRUE(CloseProgram(*click.editor)) << "the registry editor did not end";
        }
        EXPECT_TRUE(Dialogs().Seen().empty()) << "a box came up: " << Dialogs().Seen().front().Summary();
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(RegistryCommand, StartsTheEditorOfTheWindowsFolderAlsoWithOneInTheCurrentDirectory) {
    const std::string windowsEditor = WindowsRegedit();
    ASSERT_NE(GetFileAttributesA(windowsEditor.c_str()), INVALID_FILE_ATTRIBUTES) << windowsEditor << " is missing";

    for (const bool planted : {false, true}) {
        SCOPED_TRACE(planted ? "a regedit.exe of its own in the current directory" : "a plain current directory");
        TempFolder folder("msgcmd-cwd");
        ASSERT_FALSE(folder.Path().empty());
        if (planted) {
            ASSERT_TRUE(CopyFileTo(ProgramFolder() + "PlantedRegedit.exe", folder.PathOf("regedit.exe")));
        }
        // As after the folder picker: the user's folder is the current directory.
        const CurrentDirectory inFolder(folder.Path());
        ASSERT_TRUE(inFolder.Changed());
        if (planted) {
            // What a bare name starts from here. Windows' shell takes the
            // planted program; Wine's shell takes its own editor all the
            // same, so there this row cannot fail.
            const std::vector<HWND> before = WindowsOfClass(kRegeditClass);
            ShellExecuteA(nullptr, nullptr, "regedit.exe", "", nullptr, SW_SHOW);
            std::optional<StartedProgram> other;
            PumpUntil([&] { return folder.Exists(kMarker) || (other = FindNewProgramWindow(kRegeditClass, before)); },
                      kStartMs);
            if (!folder.Exists(kMarker)) {
                std::printf("[   note   ] a bare \"regedit.exe\" starts %s here, not the one in the current "
                            "directory\n", other ? other->image.c_str() : "nothing");
            }
            if (other) {
                EXPECT_TRUE(CloseProgram(*other)) << "the registry editor did not end";
            }
            DeleteFileA(folder.PathOf(kMarker).c_str());
        }
        ASSERT_NE(CreateForm(), nullptr);

        const Click click = ClickRegistry();

        ASSERT_TRUE(click.editor.has_value()) << "no registry editor came up within " << kStartMs << " ms";
        EXPECT_EQ(Lower(click.editor->image), Lower(windowsEditor)) << "the program that started";
        Pump(300);  // a planted program would have run by now
        EXPECT_FALSE(folder.Exists(kMarker)) << "the regedit.exe of the current directory ran: "
                                             << folder.Read(kMarker).value_or("");
        EXPECT_TRUE(CloseProgram(*click.editor)) << "the registry editor did not end";
        EXPECT_TRUE(Dialogs().Seen().empty()) << "a box came up: " << Dialogs().Seen().front().Summary();
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
