// A host may switch the ANSI file calls to the OEM code page
// (SetFileApisToOEM, as programs with a console do). The names the list
// keeps for its rows are then read in that code page by every call that
// opens, saves or deletes a row's file: each row must still reach the file
// it shows.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// The file calls in the OEM code page for a while, as the host set them.
class OemFileCalls {
public:
    OemFileCalls() { SetFileApisToOEM(); }
    ~OemFileCalls() { SetFileApisToANSI(); }
    OemFileCalls(const OemFileCalls&) = delete;
    OemFileCalls& operator=(const OemFileCalls&) = delete;
};

class OemFileApis : public EditingTest {};

TEST_F(OemFileApis, ARowReachesItsOwnFileWhenTheHostReadsFileNamesAsOem) {
    // "\xE4" is a-umlaut in code page 1252 and a capital sigma in 437.
    if (GetACP() != 1252 || GetOEMCP() != 437) GTEST_SKIP() << "needs code pages 1252 and 437";
    const std::wstring folder = WideOf(Folder().Path());
    const std::wstring umlaut = folder + L"\\\u00e4.bat", sigma = folder + L"\\\u03a3.bat";
    ASSERT_TRUE(WriteFileBytes(umlaut, "rem umlaut"));
    ASSERT_TRUE(WriteFileBytes(sigma, "rem sigma"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    {
        OemFileCalls oem;
        ClickRow("\xE4.bat");
        EXPECT_EQ(EditorText(), "rem umlaut") << "the row opened another file";
        Answer(w.DeleteTitle(), IDYES);
        ClickOn("T206_SpeedButton_BatDel");
    }
    TakeBoxes();
    EXPECT_EQ(GetFileAttributesW(umlaut.c_str()), INVALID_FILE_ATTRIBUTES) << "the row's file should be deleted";
    EXPECT_NE(GetFileAttributesW(sigma.c_str()), INVALID_FILE_ATTRIBUTES) << "another file was deleted";
    DeleteFileW(umlaut.c_str());
    DeleteFileW(sigma.c_str());
    ASSERT_TRUE(FreeAllForms());
}

}  // namespace
