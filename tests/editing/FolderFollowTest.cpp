// The list follows the folder: files another thread or another process
// adds, removes or renames appear and go by themselves, the open file's row
// stays selected by its name, and the editor with its unsaved text is left
// as it is, without a question. The open file removed elsewhere keeps its
// text, and a save writes it again. F5 lists the folder at once.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

class FolderFollow : public EditingTest {
protected:
    // Runs the change on another thread of this process, as another program would.
    static void OnAnotherThread(const std::function<void()>& change) { std::thread(change).join(); }

    // Waits until the list shows these rows; how long a user would wait.
    bool ListShows(const std::vector<std::string>& rows) {
        return PumpUntil([&] { return Now().rows == rows; }, 5000);
    }
    static int IndexOf(const std::vector<std::string>& rows, const std::string& name) {
        const auto at = std::find(rows.begin(), rows.end(), name);
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }
};

TEST_F(FolderFollow, AnotherProgramsChangesShowByThemselvesAndTheOpenFileStaysAsItIs) {
    struct Row {
        const char* label;
        std::function<void(const TempFolder&)> change;
        std::vector<std::string> rows;  // afterwards
    };
    const Row rows[] = {
        {"a file made by another thread",
         [](const TempFolder& f) { OnAnotherThread([&] { EXPECT_TRUE(f.Write("b.bat", "echo b")); }); },
         {"a.bat", "b.bat", "c.bat", "e.bat"}},
        {"a file removed by another thread",
         [](const TempFolder& f) { OnAnotherThread([&] { EXPECT_TRUE(DeleteFileA(f.PathOf("a.bat").c_str())); }); },
         {"b.bat", "c.bat", "e.bat"}},
        {"a file renamed by another thread",
         [](const TempFolder& f) {
             OnAnotherThread([&] { EXPECT_TRUE(MoveFileA(f.PathOf("e.bat").c_str(), f.PathOf("f.bat").c_str())); });
         },
         {"b.bat", "c.bat", "f.bat"}},
        {"a folder of a batch's name made by another thread",
         [](const TempFolder& f) {
             OnAnotherThread([&] { EXPECT_TRUE(CreateDirectoryA(f.PathOf("d.bat").c_str(), nullptr)); });
         },
         {"b.bat", "c.bat", "d.bat", "f.bat"}},
        {"files made and removed by another process (the Linux shell)",
         [](const TempFolder& f) {
             const std::string unix = UnixNameOf(f.Path());
             ASSERT_FALSE(unix.empty());
             std::string output;
             EXPECT_TRUE(RunLinuxShell("cd '" + unix + "' && echo 'echo a' > a.bat && rm b.bat", &output)) << output;
         },
         {"a.bat", "c.bat", "d.bat", "f.bat"}},
    };
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("c.bat", "echo c"));
    ASSERT_TRUE(Folder().Write("e.bat", "echo e"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    ClickRow("c.bat");
    TypeAtEnd(L" unsaved");
    const std::string typed = EditorText();
    ASSERT_EQ(typed, "echo c unsaved");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.change(Folder());
        EXPECT_TRUE(ListShows(row.rows)) << "the list shows " << testing::PrintToString(Now().rows) << ", expected "
                                         << testing::PrintToString(row.rows);
        EXPECT_EQ(Now(), (Ui{true, true, true, true, row.rows, IndexOf(row.rows, "c.bat")}))
            << "c.bat stays selected and open, its text unsaved";
        EXPECT_EQ(EditorText(), typed) << "the editor's text";
        EXPECT_TRUE(TakeBoxes().empty()) << "nothing is asked";
    }
    // The text is still the open file's unsaved text: OK saves it there.
    Answer(w.SaveTitle(), IDYES);
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("c.bat")))});
    EXPECT_EQ(Folder().Read("c.bat").value_or("<missing>"), typed);
}

TEST_F(FolderFollow, TheOpenFileRemovedElsewhereKeepsItsTextAndASaveWritesItAgain) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b"));
    ASSERT_NE(OpenForm(1), nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    TypeAtEnd(L" wieder");
    OnAnotherThread([&] { EXPECT_TRUE(DeleteFileA(Folder().PathOf("a.bat").c_str())); });
    EXPECT_TRUE(ListShows({"b.bat"})) << "the removed file's row stays: " << testing::PrintToString(Now().rows);
    // Its row is gone; the editor keeps the text, and nothing on disk is
    // there to run or delete.
    EXPECT_EQ(Now(), (Ui{true, false, false, true, {"b.bat"}, -1}));
    EXPECT_EQ(EditorText(), "echo a wieder");
    EXPECT_TRUE(TakeBoxes().empty()) << "nothing is asked";

    // OK writes it again where it was, without the question about another
    // program's change; the list shows it again, selected.
    Answer(w.SaveTitle(), IDYES);
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "echo a wieder");
    EXPECT_TRUE(ListShows({"a.bat", "b.bat"}));
    EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat", "b.bat"}, 0})) << "a.bat back, selected and open";
    EXPECT_EQ(EditorText(), "echo a wieder");
}

// The list read again keeps the rows in view where they were: a user who
// scrolled down to the open file does not see the list jump away from it.
TEST_F(FolderFollow, AChangeElsewhereKeepsTheRowsInViewWhereTheyWere) {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        names.push_back("n" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bat");
        ASSERT_TRUE(Folder().Write(names.back(), "echo n"));
    }
    ASSERT_NE(OpenForm(), nullptr);
    HWND list = Control("T206_ListView_BatListe");
    ClickRow(names.front());
    // Down the list a few pages: a row in the middle open, the rows around it in view.
    for (int i = 0; i < 8; ++i) Input().Key(VK_NEXT);
    ASSERT_TRUE(PumpUntil([&] { return Now().selected > 20 && Now().selected < 80; }, 3000)) << Now().selected;
    Pump(200);
    const int selected = Now().selected;
    const LRESULT top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0) << "the list did not scroll";
    OnAnotherThread([&] { EXPECT_TRUE(Folder().Write("z.bat", "echo z")); });
    names.push_back("z.bat");
    EXPECT_TRUE(ListShows(names));
    EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), top) << "the rows in view moved";
    EXPECT_EQ(Now().selected, selected) << "the open file's row stays selected";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FolderFollow, F5ListsTheFolderAtOnce) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
    ASSERT_NE(OpenForm(), nullptr);
    ClickRow("a.bat");
    ASSERT_EQ(FocusOf(), Control("T206_ListView_BatListe")) << "the click put the focus into the list";
    // A mouse button held (here: this thread's capture, as in a drag): the
    // form does not change the list under it by itself. A key still works.
    HWND holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
    SetCapture(holder);
    OnAnotherThread([&] { EXPECT_TRUE(Folder().Write("b.bat", "echo b")); });
    Pump(1500);
    EXPECT_EQ(Now().rows, std::vector<std::string>{"a.bat"}) << "the list changed during the held button";
    Input().Key(VK_F5);
    EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 0})) << "right after F5";
    ReleaseCapture();
    DestroyWindow(holder);
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
