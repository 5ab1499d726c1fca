// Files whose names the ANSI code page cannot hold (CJK names under code
// page 1252): the list shows them as Windows' ANSI calls name them, with a
// "?" for each such character, and opening, saving, running and deleting
// go by the file's short name, which the ANSI calls can reach.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// A hex escape runs on through every hex digit that follows; the dot ends it here.
const std::wstring kNihon = L"\x65E5\x672C.bat";     // two CJK characters
const std::wstring kChinese = L"\x4E2D\x6587.bat";  // two others: the same "??.bat"

class UnrepresentableNames : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here.
        if (HasFatalFailure()) return;
        // The word in each file is what SelectRow looks for, so it must stay in the text and
        // differ between the two.
        ASSERT_TRUE(WriteFileBytes(WidePath(kNihon), "echo nihon\r\n"));
        ASSERT_TRUE(WriteFileBytes(WidePath(kChinese), "echo zhongwen\r\n"));
        ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
        nihonShort_ = ShortNameOf(WidePath(kNihon));
        chineseShort_ = ShortNameOf(WidePath(kChinese));
        // Short names can be switched off for a volume. A skip in SetUp also keeps the test body
        // from running.
        if (nihonShort_.empty() || chineseShort_.empty()) GTEST_SKIP() << "this file system gives no short names";
        std::printf("[ names    ] short names %s and %s\n", nihonShort_.c_str(), chineseShort_.c_str());
    }

    std::wstring WidePath(const std::wstring& name) const { return WideOf(Folder().Path()) + L"\\" + name; }

    // Selects the row with a click; the file it stands for, told by the text it shows.
    std::wstring SelectRow(int index) {
        HWND list = Control("T206_ListView_BatListe");
        RECT r{};
        // The message reads from this field which part of the row is wanted, then overwrites the
        // whole rectangle with the answer.
        r.left = LVIR_LABEL;
        EXPECT_TRUE(SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
        // Eight pixels into the label at half its height: a row from 20 to 36 is clicked at 28.
        Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
        EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == index; }, 1000));
        // The selection may change before the editor has loaded the file, so the messages left
        // over are handled first.
        Pump(20);
        const std::string text = EditorText();
        if (text.find("nihon") != std::string::npos) return kNihon;
        // Empty when the editor shows neither file; callers check for that before they use the
        // name.
        return text.find("zhongwen") != std::string::npos ? kChinese : L"";
    }
    // Any name but kNihon yields the other file's short name, so pass only one of the two
    // constants.
    std::string ShortOf(const std::wstring& name) const { return name == kNihon ? nihonShort_ : chineseShort_; }

    std::string nihonShort_, chineseShort_;
};

TEST_F(UnrepresentableNames, AreListedAsTheAnsiCallsNameThemAndOpenAndSaveByTheirShortNames) {
    ASSERT_NE(OpenForm(), nullptr);
    // The order of the two equal names is not known, so the tests never assume which file is in
    // row 0.
    EXPECT_EQ(Now().rows, (std::vector<std::string>{"??.bat", "??.bat", "b.bat"}));
    EXPECT_TRUE(TakeBoxes().empty());
    for (const int row : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const std::wstring name = SelectRow(row);
        ASSERT_FALSE(name.empty()) << "the row shows neither file: " << EditorText();
        EXPECT_TRUE(TakeBoxes().empty()) << "opening it failed";
        const std::string old = ReadFileBytes(WidePath(name)).value_or("<missing>");
        EXPECT_EQ(EditorText(), old);
        TypeAtEnd(L"echo neu");
        const std::string typed = EditorText();
        // The question is expected to name the short path, since "?" cannot stand in a file name.
        const std::string path = Folder().PathOf(ShortOf(name));
        Answer(Texts().SaveTitle(), IDYES);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Texts().SaveTitle(), Texts().SaveQuestion(path))});
        EXPECT_EQ(HexBytes(ReadFileBytes(WidePath(name)).value_or("<missing>")), HexBytes(typed))
            << "the file under its own name";
        // Sorted by character code: "b" comes before 4E2D, and that before 65E5. A file created
        // anew under its short name would appear here under that name.
        EXPECT_EQ(WideNamesIn(Folder().Path()), (std::vector<std::wstring>{L"b.bat", kChinese, kNihon}))
            << "the file must keep its long name, nothing else may be left";
        EXPECT_EQ(Listener().Heard(), (std::vector<HostNotice>{{9999, 2}}));
        // The second row again expects exactly one notice.
        Listener().Clear();
    }
}

TEST_F(UnrepresentableNames, RunByTheirShortNames) {
    const std::string marker = Folder().PathOf("marker.txt");
    // The command still contains "nihon", so SelectRow recognises the file. No space stands before
    // the ">", as echo would write it too.
    ASSERT_TRUE(WriteFileBytes(WidePath(kNihon), "@echo nihon> \"" + marker + "\"\r\n"));
    ASSERT_NE(OpenForm(), nullptr);
    // The file may be in either of the first two rows.
    if (SelectRow(0) != kNihon) SelectRow(1);
    ASSERT_NE(EditorText().find("nihon"), std::string::npos) << "no row shows the file: " << EditorText();
    ClickOn("T206_SpeedButton_BatRUN");
    EXPECT_TRUE(TakeBoxes().empty()) << "starting it failed";
    std::optional<std::string> written;
    // The redirection creates the marker before echo has filled it, so the wait is for the line
    // break and not for the file. The last content read stays in "written" for the check below.
    PumpUntil([&] { return (written = ReadFileBytes(marker)) && written->find('\n') != std::string::npos; }, 15000);
    EXPECT_TRUE(written && written->rfind("nihon", 0) == 0)
        << "the batch did not run: " << written.value_or("no marker");
}

TEST_F(UnrepresentableNames, AreDeletedByTheirShortNames) {
    ASSERT_NE(OpenForm(), nullptr);
    const std::wstring name = SelectRow(1);
    ASSERT_FALSE(name.empty()) << "the row shows neither file: " << EditorText();
    // Whichever file row 1 holds gets deleted; the other one must survive.
    const std::wstring other = name == kNihon ? kChinese : kNihon;
    const std::string path = Folder().PathOf(ShortOf(name));
    Answer(Texts().DeleteTitle(), IDYES);
    ClickOn("T206_SpeedButton_BatDel");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Texts().DeleteTitle(), Texts().DeleteQuestion(path))});
    EXPECT_EQ(WideNamesIn(Folder().Path()), (std::vector<std::wstring>{L"b.bat", other}))
        << "exactly the selected file must be gone";
    EXPECT_EQ(Now().rows, (std::vector<std::string>{"??.bat", "b.bat"}));
}

// A character the ANSI code page lacks may also be given as a look-alike
// that it holds ("ā" as "a", a full-width "ａ" as "a"): the ANSI calls then
// name the file like another one ("ax.bat"), or like none. Such a file,
// too, is reached by its short name, and the file of that other name stays
// untouched.
TEST_F(UnrepresentableNames, NamesGivenWithLookAlikesOpenSaveAndDeleteTheirOwnFile) {
    // The "x" is no hex digit, so the escape ends after 0101.
    const std::wstring macron = L"\x0101x.bat";  // "āx.bat"
    const std::string plainText = "echo plain\r\n";
    ASSERT_TRUE(WriteFileBytes(WidePath(macron), "echo macron\r\n"));
    ASSERT_TRUE(Folder().Write("ax.bat", plainText));
    const std::string macronShort = ShortNameOf(WidePath(macron));
    ASSERT_FALSE(macronShort.empty());
    // With that short name the two files could not be told apart by path.
    ASSERT_NE(macronShort, "ax.bat");
    ASSERT_NE(OpenForm(), nullptr);
    const std::vector<std::string> rows = Now().rows;
    // One row is the real ax.bat, the other the look-alike.
    ASSERT_EQ(std::count(rows.begin(), rows.end(), "ax.bat"), 2) << testing::PrintToString(rows);
    EXPECT_TRUE(TakeBoxes().empty());

    // Each of the two rows shows its own file.
    int macronRow = -1;
    std::vector<std::string> shown;
    HWND list = Control("T206_ListView_BatListe");
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (rows[row] != "ax.bat") continue;
        RECT r{};
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
        // Clicked here and not through SelectRow, which knows only the two CJK files and would
        // return an empty name for these.
        Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
        EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == row; }, 1000));
        Pump(20);
        const std::vector<Box> boxes = TakeBoxes();
        EXPECT_TRUE(boxes.empty()) << "opening row " << row << " failed: " << testing::PrintToString(boxes);
        shown.push_back(EditorText());
        if (EditorText() == "echo macron\r\n") macronRow = row;
    }
    // Sorted because either file may come first in the list.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"echo macron\r\n", plainText}))
        << "the two rows named ax.bat must show the two files";
    ASSERT_GE(macronRow, 0) << "no row shows the file with the macron";

    // Saved: into its own file, which keeps its name; the other one stays.
    RECT r{};
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, macronRow, reinterpret_cast<LPARAM>(&r)));
    Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
    // Waits for the text and not the selection: the loop may have left this very row selected, or
    // the other one.
    ASSERT_TRUE(PumpUntil([&] { return EditorText() == "echo macron\r\n"; }, 1000));
    TypeAtEnd(L"echo neu");
    const std::string typed = EditorText();
    const std::string path = Folder().PathOf(macronShort);
    Answer(Texts().SaveTitle(), IDYES);
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Texts().SaveTitle(), Texts().SaveQuestion(path))});
    EXPECT_EQ(HexBytes(ReadFileBytes(WidePath(macron)).value_or("<missing>")), HexBytes(typed))
        << "the file under its own name";
    // A save that went by the listed name would have landed in this file.
    EXPECT_EQ(HexBytes(ReadFileBytes(WidePath(L"ax.bat")).value_or("<missing>")), HexBytes(plainText))
        << "the other file must stay as it was";
    // By character code again: "a", "b", 0101, 4E2D, 65E5.
    EXPECT_EQ(WideNamesIn(Folder().Path()), (std::vector<std::wstring>{L"ax.bat", L"b.bat", macron, kChinese, kNihon}))
        << "every file must keep its name, nothing else may be left";

    // Deleted: only it.
    Answer(Texts().DeleteTitle(), IDYES);
    // The row is still selected after the save, so no further click is needed.
    ClickOn("T206_SpeedButton_BatDel");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Texts().DeleteTitle(), Texts().DeleteQuestion(path))});
    EXPECT_EQ(WideNamesIn(Folder().Path()), (std::vector<std::wstring>{L"ax.bat", L"b.bat", kChinese, kNihon}))
        << "exactly the selected file must be gone";
    EXPECT_EQ(HexBytes(ReadFileBytes(WidePath(L"ax.bat")).value_or("<missing>")), HexBytes(plainText));
}

}  // namespace
