// The folder button and its picker, as the form uses them: the picker starts
// at the field's folder; cancelling it or taking the folder shown changes
// nothing; choosing another folder stores and lists it; however it closes,
// the host's current directory is where it was, so a relative folder in the
// field names the same folder as before.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

class BatchListPicker : public BatchListTest {};

bool SameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

TEST_F(BatchListPicker, CancellingOrTakingTheShownFolderWritesNothingAndKeepsTheList) {
    struct Row {
        const char* label;
        WORD key;  // on the picker's folder list, where the focus is
    };
    const Row rows[] = {{"Esc cancels", VK_ESCAPE}, {"Enter on the open folder takes it", VK_RETURN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TempFolder folder("vxbl-wahl");
        ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
        ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
        CurrentDirectoryScope cwd("");  // put back afterwards, whatever the picker does
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
        ClickRow(1);
        ASSERT_EQ(State(), kFileShown);
        // The list follows the folder and keeps the selection; a rebuild for
        // a folder change would drop it, and a write would bring the value back.
        ASSERT_TRUE(folder.Write("neu.bat", "@echo neu\r\n"));
        const std::vector<std::string> followed = {"eins.bat", "neu.bat", "zwei.bat"};
        ASSERT_TRUE(PumpUntil([&] { return Rows() == followed; }, 5000)) << "the list did not follow the folder";
        ASSERT_EQ(Selection(), 2) << "zwei.bat stays selected";
        ASSERT_TRUE(ForgetStoredFolder());

        const std::optional<std::string> start = UsePicker([&](HWND picker) {
            EXPECT_TRUE(WaitForPickerPath(picker, folder.Path())) << "picker path " << PickerPath(picker);
            PressKey(row.key);
        });
        ASSERT_TRUE(start.has_value());
        EXPECT_TRUE(SameFolder(*start, folder.Path()))
            << "the picker should start at the field's folder \"" << folder.Path() << "\", started at \"" << *start
            << "\"";
        EXPECT_EQ(FieldText(), folder.Path()) << "folder field";
        EXPECT_FALSE(reg::ValueExists(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir")) << "BatchDir was written";
        EXPECT_EQ(Rows(), followed) << "the rows";
        EXPECT_EQ(Selection(), 2) << "selected row: a rebuild for a folder change drops it";
        EXPECT_EQ(State(), kFileShown);
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(BatchListPicker, ChoosingAnotherFolderStoresAndListsIt) {
    TempFolder folder("vxbl-wahl");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.MakeFolder("Unterordner"));
    ASSERT_TRUE(folder.Write("Unterordner\\anders.bat", "@echo anders\r\n"));
    ASSERT_TRUE(folder.Write("Unterordner\\B.BAT", "@echo B\r\n"));
    const std::string chosen = folder.PathOf("Unterordner");
    CurrentDirectoryScope cwd("");  // put back afterwards, whatever the picker does
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ClickRow(0);
    ASSERT_EQ(State(), kFileShown);

    const std::optional<std::string> start = UsePicker([&](HWND picker) {
        EXPECT_TRUE(WaitForPickerPath(picker, folder.Path())) << "picker path " << PickerPath(picker);
        PressKey(VK_DOWN);    // the first (and only) sub-folder
        PressKey(VK_RETURN);  // opens it
        EXPECT_TRUE(WaitForPickerPath(picker, chosen)) << "picker path " << PickerPath(picker);
        PressKey(VK_RETURN);  // takes the open folder
    });
    ASSERT_TRUE(start.has_value());
    EXPECT_TRUE(SameFolder(FieldText(), chosen)) << "folder field \"" << FieldText() << "\", chosen \"" << chosen << "\"";
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(FieldText())) << "BatchDir";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"anders.bat", "B.BAT"})) << "batch list";
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(State(), kNoSelection);
}

// The command prompt's record of a drive's current folder ("=C:"), or "<none>".
std::string DriveRecord(char drive) {
    const char name[] = {'=', drive, ':', '\0'};
    char value[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n == 0 ? "<none>" : std::string(value, n < sizeof value ? n : 0);
}

std::string CurrentDirectory() {
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buf);
    return buf;
}

TEST_F(BatchListPicker, HoweverThePickerClosesTheHostsCurrentDirectoryIsWhereItWas) {
    TempFolder base("vxbl-cwd");
    ASSERT_TRUE(base.MakeFolder("bats"));
    ASSERT_TRUE(base.Write("bats\\eins.bat", "@echo eins\r\n"));
    // Where "bats" would lead from the folder the picker opened last.
    ASSERT_TRUE(base.MakeFolder("bats\\tief"));
    ASSERT_TRUE(base.MakeFolder("bats\\tief\\bats"));
    ASSERT_TRUE(base.Write("bats\\tief\\bats\\anders.bat", "@echo anders\r\n"));
    const std::string deep = base.PathOf("bats\\tief");
    CurrentDirectoryScope cwd(base.Path());
    ASSERT_TRUE(cwd.Changed());
    const std::string host = CurrentDirectory();
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(host[0])));
    const std::string record = DriveRecord(drive);

    struct Row {
        const char* label;
        std::function<void(HWND picker)> close;  // on the second thread, with the sub-folder open
        bool chosen;                              // the field then shows the sub-folder
    };
    const Row rows[] = {
        {"Esc", [](HWND) { PressKey(VK_ESCAPE); }, false},
        {"the Cancel button", [](HWND picker) { SendMessageA(GetDlgItem(picker, IDCANCEL), BM_CLICK, 0, 0); }, false},
        {"the close box", [](HWND picker) { PostMessageA(picker, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"Enter on the open folder (OK)", [](HWND) { PressKey(VK_RETURN); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_NE(CreateWithFolder("bats"), nullptr);
        ASSERT_EQ(Rows(), std::vector<std::string>{"eins.bat"}) << "\"bats\" from " << host;

        const std::optional<std::string> start = UsePicker([&](HWND picker) {
            EXPECT_TRUE(WaitForPickerPath(picker, base.PathOf("bats"))) << "picker path " << PickerPath(picker);
            PressKey(VK_DOWN);    // the only sub-folder
            PressKey(VK_RETURN);  // opens it
            EXPECT_TRUE(WaitForPickerPath(picker, deep)) << "picker path " << PickerPath(picker);
            row.close(picker);
        });
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(CurrentDirectory(), host) << "the host's current directory after the picker closed";
        EXPECT_EQ(DriveRecord(drive), record) << "the record of drive " << drive << ": after the picker closed";
        if (row.chosen) EXPECT_TRUE(SameFolder(FieldText(), deep)) << "folder field " << FieldText();
        else EXPECT_EQ(FieldText(), "bats") << "folder field";

        // The relative folder typed again names the folder it named before.
        EmptyTheFieldWithKeys();
        Input().Type(L"bats");
        EXPECT_EQ(FieldText(), "bats");
        EXPECT_EQ(Rows(), std::vector<std::string>{"eins.bat"}) << "\"bats\" after the picker: " << Show(Rows());
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
}  // namespace batchlist
