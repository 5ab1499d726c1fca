// Delete puts the file into the Recycle Bin, where the user can get it
// back: under Wine the XDG trash of the user ($XDG_DATA_HOME/Trash), here a
// folder of the test's own. Where there is none it deletes the file, as
// before. The question and the failures are DeleteRunTest's.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

class Recycling : public EditingTest {
protected:
    // Points Wine's trash at `dataHome`'s Trash folder. Read once per
    // process, at the first deletion through the shell: before the form.
    static bool UseTrashOf(const std::string& dataHome) {
        const std::string unix = UnixNameOf(dataHome);
        return !unix.empty() && SetEnvironmentVariableA("XDG_DATA_HOME", unix.c_str());
    }
};

TEST_F(Recycling, DeleteMovesTheFileIntoTheRecycleBin) {
    TempFolder home("editing-home");
    ASSERT_FALSE(home.Path().empty());
    ASSERT_TRUE(UseTrashOf(home.Path()));
    const std::string trash = home.PathOf("Trash\\files");
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "English" : "German");
        const std::string name = language == 1 ? "english.bat" : "deutsch.bat";
        const std::string bytes = "echo " + name + "\r\n";
        ASSERT_TRUE(Folder().Write(name, bytes));
        ASSERT_TRUE(Folder().Write("bleibt.bat", "echo bleibt"));
        ASSERT_NE(OpenForm(language), nullptr);
        const Words w = Texts();
        ClickRow(name);
        Answer(w.DeleteTitle(), IDYES);
        ClickOn("T206_SpeedButton_BatDel");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(Folder().PathOf(name)))})
            << "the module's own question, and nothing from the shell";
        EXPECT_FALSE(Folder().Exists(name)) << "the file is still in the batch folder";
        EXPECT_EQ(HexBytes(ReadFileBytes(trash + "\\" + name).value_or("<not in the Recycle Bin>")), HexBytes(bytes))
            << "in " << trash;
        EXPECT_EQ(Now(), (Ui{false, false, false, false, {"bleibt.bat"}, -1})) << "after the deletion";
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("bleibt.bat").c_str());
    }
}

TEST_F(Recycling, WithoutARecycleBinTheFileIsDeleted) {
    // No folder for the trash to be made in: Wine has no Recycle Bin then.
    TempFolder home("editing-home");
    ASSERT_FALSE(home.Path().empty());
    ASSERT_TRUE(UseTrashOf(home.PathOf("not-there")));
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    Answer(w.DeleteTitle(), IDYES);
    ClickOn("T206_SpeedButton_BatDel");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.DeleteTitle(), w.DeleteQuestion(Folder().PathOf("a.bat")))});
    EXPECT_TRUE(Folder().Names().empty()) << "left: " << testing::PrintToString(Folder().Names());
    EXPECT_TRUE(home.Names().empty()) << "a trash was made: " << testing::PrintToString(home.Names());
    EXPECT_EQ(Now(), (Ui{false, false, false, false, {}, -1}));
}

}  // namespace
