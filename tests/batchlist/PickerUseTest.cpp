// The folder button and its picker, as the form uses them: the picker starts
// at the field's folder; cancelling it or taking the folder shown changes
// nothing; choosing another folder stores and lists it.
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
        CurrentDirectoryScope cwd("");  // the picker moves it into the folder
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
        ClickRow(1);
        ASSERT_EQ(State(), kFileShown);
        // A rebuild would show the new file and drop the selection; a write
        // would bring the value back.
        ASSERT_TRUE(folder.Write("neu.bat", "@echo neu\r\n"));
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
        EXPECT_EQ(Rows(), (std::vector<std::string>{"eins.bat", "zwei.bat"})) << "the list was rebuilt";
        EXPECT_EQ(Selection(), 1) << "selected row";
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
    CurrentDirectoryScope cwd("");  // the picker moves it into the folder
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

}  // namespace
}  // namespace batchlist
