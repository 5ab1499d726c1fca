// The folder picker (vx::SelectDirectory), opened for real on the test's
// thread over a tree of folders of the test's own and answered from a second
// thread (DialogDriver.h): what it shows, where clicks, keys and its drive box
// lead, what it returns, and the current directory it puts back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "DirectoryPicker.h"
#include "Harness.h"

namespace {

using namespace vx::test;
using namespace vx::test::dialogs;
namespace Ids = vx::DirectoryPickerIds;

// ---------------------------------------------------------------------------
// Folders to pick from

std::string CurrentDirectory() {
    // GetCurrentDirectoryA leaves no path behind when it fails, so the zeroed buffer makes the
    // result an empty string in that case.
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof buf, buf);
    return buf;
}

// INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit among them, so it is ruled out
// first; otherwise a missing path would count as a folder.
bool IsFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Ignores case, as Windows does with file names: a start spelt "ALPHA FOLDER" and the name on the
// disk are the same folder. Checks of the exact spelling use == or EXPECT_EQ instead.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The tree under a temporary folder of the test's own (<base>):
//   Alpha Folder, with the folders zeta, Beta, "delta sub" and the files
//       readme.txt, B.TXT, a.bat; Beta holds the folder Inner
//   gamma
//   a-file.txt
struct Tree {
    // Static because one tree serves all the cases: Make() fills it before the first and Remove()
    // drops it after the last. The cases only read from it, so their order does not matter.
    static std::unique_ptr<TempFolder> folder;
    static std::string base;
    static std::string original;  // the current directory before the tests

    // Turns the short names in the case table into full paths. With a base of "C:\Temp\x", "gamma"
    // gives "C:\Temp\x\gamma", an empty string gives the base itself without a trailing backslash,
    // and "<root>" gives its first three characters, "C:\". That last form needs a base that
    // starts with a drive letter.
    static std::string Under(const std::string& relative) {
        if (relative == "<root>") return base.substr(0, 3);
        return relative.empty() ? base : base + "\\" + relative;
    }

    static void Make() {
        // Recorded before anything can fail, because an ASSERT below leaves this function early
        // and Remove() still needs a directory to go back to.
        original = CurrentDirectory();
        folder = std::make_unique<TempFolder>("vx-dialogs");
        base = folder->Path();
        ASSERT_FALSE(base.empty()) << "no temporary folder";
        // Parents stand before their children, so "Alpha Folder\Beta" exists by the time Inner is
        // made in it.
        for (const char* name : {"Alpha Folder", "Alpha Folder\\zeta", "Alpha Folder\\Beta", "Alpha Folder\\delta sub",
                                 "Alpha Folder\\Beta\\Inner", "gamma"})
            ASSERT_TRUE(folder->MakeFolder(name)) << Under(name);
        // Upper and lower case are mixed on purpose in these names: a.bat, B.TXT, readme.txt is
        // the order only when case is ignored, while a plain byte comparison would put B.TXT
        // first.
        for (const char* file : {"Alpha Folder\\readme.txt", "Alpha Folder\\B.TXT", "Alpha Folder\\a.bat",
                                 "a-file.txt"})
            ASSERT_TRUE(folder->Write(file, "")) << Under(file);
    }

    static void Remove() {
        // Each case makes a folder of the tree the current directory, and Windows does not delete
        // a folder that is some process's current directory. So the process moves out before the
        // TempFolder is destroyed.
        SetCurrentDirectoryA(original.c_str());
        folder.reset();
    }
};
std::unique_ptr<TempFolder> Tree::folder;
std::string Tree::base;
std::string Tree::original;

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the text just inserted, so a replacement that contains the
    // searched text is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// ---------------------------------------------------------------------------
// The folder picker

class Picker : public Driver {
public:
    explicit Picker(Driver& d) : Driver(d) {}

    std::string PathShown() const { return ItemText(Ids::kPath); }
    std::vector<std::string> Entries() const { return ListBoxItems(Item(Ids::kDirectories)); }
    // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected, so the result has to be
    // checked before it is used as an index.
    int Selected() const { return static_cast<int>(SendMessageA(Item(Ids::kDirectories), LB_GETCURSEL, 0, 0)); }

    // Compares exactly, case included, and takes the first match from the top. The folders on the
    // open path come before the sub-folders, so a path folder wins over a sub-folder of the same
    // name. Gives -1 when there is no such entry.
    int IndexOf(const std::string& name) const {
        const std::vector<std::string> entries = Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == name) return static_cast<int>(i);
        return -1;
    }
    POINT EntryPoint(int index) const {
        RECT r{};
        SendMessageA(Item(Ids::kDirectories), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        // The list box gives the rectangle in its own client coordinates, while the mouse needs
        // screen coordinates. A RECT is laid out as two POINTs, hence the count of 2.
        MapWindowPoints(Item(Ids::kDirectories), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return POINT{r.left + 40, (r.top + r.bottom) / 2};  // on the name, past the indent
    }
    // Scrolled into view first, as the user would.
    POINT ShownEntryPoint(int index) const {
        HWND list = Item(Ids::kDirectories);
        RECT item{}, client{};
        SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        GetClientRect(list, &client);
        // An entry is out of view when its top is above the client area or its bottom below it.
        // Scrolling moves the entries, so EntryPoint() asks for the rectangle again instead of
        // using the one read here.
        if (item.top < 0 || item.bottom > client.bottom) SendMessageA(list, LB_SETTOPINDEX, index, 0);
        return EntryPoint(index);
    }
    void DoubleClickEntry(const std::string& name) const {
        const int index = IndexOf(name);
        // A failed ASSERT returns from this method only, and the calling case goes on. The case
        // notices through its own WaitPath(), which then does not see the expected folder.
        ASSERT_GE(index, 0) << name;
        DoubleClick(ShownEntryPoint(index));
    }
    // A click selects the entry, Enter opens it.
    void OpenEntryByClickAndEnter(const std::string& name) const {
        const int index = IndexOf(name);
        ASSERT_GE(index, 0) << name;
        Click(ShownEntryPoint(index));
        // The dialog handles the click on its own thread, so the selection may lag behind. An
        // Enter sent too early would act on the entry selected before, and on the open folder that
        // accepts the dialog.
        ASSERT_TRUE(PumpUntil([&] { return Selected() == index; }, 3000)) << "the click did not select " << name;
        Keys(VK_RETURN);
    }
    bool WaitPath(const std::string& expected) const {
        return PumpUntil([&] { return SameText(PathShown(), expected); }, 3000);
    }
    std::vector<char> Drives() const {
        std::vector<char> letters;
        HWND box = Item(Ids::kDrives);
        const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
        // Each item of the box carries its drive letter as item data. The letters keep the order
        // of the box, so DriveShown() can be used as an index into this vector.
        for (int i = 0; i < count; ++i) letters.push_back(static_cast<char>(SendMessageA(box, CB_GETITEMDATA, i, 0)));
        return letters;
    }
    int DriveShown() const { return static_cast<int>(SendMessageA(Item(Ids::kDrives), CB_GETCURSEL, 0, 0)); }

    // The tree must spell the path line: root, then each name, the open one
    // selected; its sub-folders follow.
    void ExpectTreeMatchesPath() const {
        const std::vector<std::string> entries = Entries();
        const std::string path = PathShown();
        ASSERT_FALSE(entries.empty());
        std::string joined = entries[0];
        int depth = 0;
        // A drive root such as "C:\" is three characters long and has no names after it. The loop
        // is skipped then, and depth 0 expects the root entry to be the selected one.
        if (path.size() > 3) {
            for (size_t at = 3; at != std::string::npos; ++depth) {
                const size_t next = path.find('\\', at);
                // Guards the read of entries[depth + 1] below: a list shorter than the path ends
                // the check here.
                ASSERT_LT(static_cast<size_t>(depth + 1), entries.size());
                // The root already ends in a backslash, so only later names get one in front. For
                // "C:\A\B" the entries "C:\", "A", "B" join to "C:\", "C:\A", "C:\A\B", and depth
                // ends at 2, the index of the open folder B.
                joined += (depth ? "\\" : "") + entries[depth + 1];
                at = next == std::string::npos ? next : next + 1;
            }
        }
        EXPECT_EQ(joined, path);
        EXPECT_EQ(Selected(), depth);
        // The current directory belongs to the whole process, so this thread sees where the picker
        // on the other thread has moved it.
        EXPECT_EQ(SameText(CurrentDirectory(), path), true) << CurrentDirectory() << " vs " << path;
    }
};

struct PickerCase {
    const char* name;
    const char* start;       // "<base>" stands for the temporary folder
    const char* cwd;         // the current directory when the picker opens, under <base>
    int helpContext;
    const char* shown;       // the folder it opens at, under <base> ("<root>": its drive's root)
    // Runs on the driver's thread while the dialog is open, and its last step closes the dialog.
    std::function<void(Picker&)> answer;
    bool accepted;
    const char* afterwards;  // the folder returned (when accepted)
};

// Cases print as their names (in failure messages and CTest's test names).
void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.name; }

void Tidy(Picker& p) { p.ExpectTreeMatchesPath(); }

// The table is built before Make() has run, so the rows carry placeholders instead of real paths,
// and the lambdas read Tree::base only when they are called.
const PickerCase kPickerCases[] = {
    {"ExistingFolderShownAndEnteredEvenWhenCancelled", "<base>\\ALPHA FOLDER\\", "gamma", 0, "Alpha Folder",
     [](Picker& p) {
         // Spelt as on the disk, without the trailing backslash.
         EXPECT_EQ(p.PathShown(), Tree::Under("Alpha Folder"));
         EXPECT_EQ(WindowText(p.Dialog()), "Select Directory");
         const std::vector<std::string> entries = p.Entries();
         // The sub-folders of the open folder come last in the list, after the entries of the
         // path. Their number varies with the depth of the temporary folder, so the three are
         // counted from the end.
         const std::vector<std::string> children(entries.end() - 3, entries.end());
         EXPECT_EQ(children, (std::vector<std::string>{"Beta", "delta sub", "zeta"}));
         EXPECT_EQ(entries[0], Tree::base.substr(0, 3));
         EXPECT_EQ(ListBoxItems(p.Item(Ids::kFiles)), (std::vector<std::string>{"a.bat", "B.TXT", "readme.txt"}));
         // The files are there to be seen only: the list is filled but cannot be used.
         EXPECT_FALSE(IsWindowEnabled(p.Item(Ids::kFiles)));
         EXPECT_EQ(p.ItemText(Ids::kFilesLabel), "Files: (*.*)");
         EXPECT_EQ(p.ItemText(Ids::kDirectoriesLabel), "&Directories:");
         EXPECT_EQ(p.ItemText(Ids::kDrivesLabel), "D&rives:");
         EXPECT_TRUE(p.FocusOn(Ids::kDirectories));
         const std::vector<char> drives = p.Drives();
         // Without a selection DriveShown() is -1, which must not reach the index in the next
         // check.
         ASSERT_GE(p.DriveShown(), 0);
         EXPECT_EQ(drives[p.DriveShown()], Tree::base[0]);
         EXPECT_EQ(p.ItemText(Ids::kOk), "OK");
         EXPECT_EQ(p.ItemText(Ids::kCancel), "Cancel");
         p.BmClick(Ids::kCancel);
     },
     false, "Alpha Folder"},
    {"OkClickReturnsTheStartFolder", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) { p.ClickItem(Ids::kOk); }, true, "Alpha Folder"},
    {"RelativeStartAgainstTheCurrentDirectory", "Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) { p.Keys(VK_RETURN); },  // Enter on the open folder accepts it
     true, "Alpha Folder"},
    {"RelativeStartWithDots", "Alpha Folder\\..\\gamma", "", 0, "gamma", [](Picker& p) { p.BmClick(Ids::kOk); }, true,
     "gamma"},
    {"EmptyStartOpensTheCurrentDirectory", "", "gamma", 0, "gamma", [](Picker& p) { p.Keys(VK_ESCAPE); }, false,
     "gamma"},
    {"MissingStartOpensTheCurrentDirectory", "<base>\\nowhere\\deeper", "gamma", 0, "gamma",
     [](Picker& p) { p.BmClick(Ids::kOk); }, true, "gamma"},
    {"FileAsStartOpensTheCurrentDirectory", "<base>\\a-file.txt", "Alpha Folder", 0, "Alpha Folder",
     [](Picker& p) { p.BmClick(Ids::kOk); }, true, "Alpha Folder"},
    {"NetworkPathOpensTheCurrentDirectory", "\\\\vx-no-such-host\\share\\folder", "gamma", 0, "gamma",
     [](Picker& p) { p.BmClick(Ids::kOk); }, true, "gamma"},
    {"DoubleClickOpensASubFolder", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         p.DoubleClickEntry("Beta");
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder\\Beta"))) << p.PathShown();
         Tidy(p);
         EXPECT_EQ(p.Entries().back(), "Inner");
         EXPECT_TRUE(ListBoxItems(p.Item(Ids::kFiles)).empty());
         p.ClickItem(Ids::kOk);
     },
     true, "Alpha Folder\\Beta"},
    {"LongPathShowsItsEnd", "<base>\\Alpha Folder\\Beta\\Inner", "", 0, "Alpha Folder\\Beta\\Inner",
     [](Picker& p) {
         HWND line = p.Item(Ids::kPath);
         // Characters count from 0, so the last one of a path of 40 characters is number 39.
         const LPARAM last = static_cast<LPARAM>(p.PathShown().size()) - 1;
         const LRESULT at = SendMessageA(line, EM_POSFROMCHAR, last, 0);
         RECT client{};
         GetClientRect(line, &client);
         // The position comes back packed in two 16-bit halves, x in the low one. A character
         // scrolled out to the left has a negative x, which the cast to short keeps: without it -5
         // would read as 65531 and pass this check.
         EXPECT_GE(static_cast<short>(LOWORD(at)), 0);
         EXPECT_LT(static_cast<short>(LOWORD(at)), client.right);  // the last character is in view
         p.BmClick(Ids::kOk);
     },
     true, "Alpha Folder\\Beta\\Inner"},
    {"KeyboardOpensASubFolder", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         p.Keys(VK_TAB);  // away from the list and back by its mnemonic
         ASSERT_TRUE(p.WaitFocus(Ids::kDrives));
         // The mnemonics come from the labels: D from "&Directories:" and, in the drives case, R
         // from "D&rives:". Each leads to the control its label belongs to.
         p.Alt('D');
         ASSERT_TRUE(p.WaitFocus(Ids::kDirectories));
         p.Keys(VK_DOWN);
         p.Keys(VK_DOWN);  // Beta, then "delta sub"
         p.Keys(VK_RETURN);
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder\\delta sub"))) << p.PathShown();
         Tidy(p);
         p.Keys(VK_RETURN);  // now on the open folder: accept
     },
     true, "Alpha Folder\\delta sub"},
    {"KeyboardOpensParentsAndTabsToOk", "<base>\\Alpha Folder\\Beta", "", 0, "Alpha Folder\\Beta",
     [](Picker& p) {
         p.Keys(VK_BACK);  // the parent
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder"))) << p.PathShown();
         // Opening the parent leaves Alpha Folder selected as the open folder, so one step up in
         // the list is the folder that holds it, the base.
         p.Keys(VK_UP);  // the folder above it, in the tree
         p.Keys(VK_RETURN);
         ASSERT_TRUE(p.WaitPath(Tree::base)) << p.PathShown();
         Tidy(p);
         p.Keys(VK_TAB);
         ASSERT_TRUE(p.WaitFocus(Ids::kDrives));
         p.Keys(VK_TAB);
         ASSERT_TRUE(p.WaitFocus(Ids::kOk));
         p.Keys(VK_RETURN);
     },
     true, ""},
    {"DriveRootReturnedWithBackslash", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         p.OpenEntryByClickAndEnter(Tree::base.substr(0, 3));
         ASSERT_TRUE(p.WaitPath(Tree::base.substr(0, 3))) << p.PathShown();
         Tidy(p);
         p.BmClick(Ids::kOk);
     },
     true, "<root>"},
    {"DrivesBoxOpensADrivesCurrentFolder", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         const std::vector<char> drives = p.Drives();
         const int home = p.DriveShown();
         ASSERT_GE(home, 0);
         int other = -1;
         for (size_t i = 0; i < drives.size(); ++i) {
             const std::string root = std::string(1, drives[i]) + ":\\";
             // Only fixed drives with a readable root qualify, which leaves out removable, optical
             // and network drives. If several do, the last one is taken.
             if (static_cast<int>(i) != home && GetDriveTypeA(root.c_str()) == DRIVE_FIXED && IsFolder(root))
                 other = static_cast<int>(i);
         }
         if (other < 0) {
             // GTEST_SKIP returns from the lambda, so the dialog is closed first. OK on the start
             // folder also gives the result this row expects.
             p.BmClick(Ids::kOk);
             GTEST_SKIP() << "only one fixed drive";
         }
         char expected[MAX_PATH] = {};
         // A drive letter and colon without a backslash mean that drive's current directory, not
         // its root: "D:" can become "D:\work". That is the folder the picker should open.
         GetFullPathNameA((std::string(1, drives[other]) + ":").c_str(), sizeof expected, expected, nullptr);
         // Dropped down, only the final choice counts.
         p.Alt('R');
         ASSERT_TRUE(p.WaitFocus(Ids::kDrives));
         p.Keys(VK_F4);
         ASSERT_TRUE(
             PumpUntil([&] { return SendMessageA(p.Item(Ids::kDrives), CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000));
         // One key for each place between the two drives, in the right direction: from home 0 to
         // other 2 two Downs, from home 2 to other 0 two Ups.
         for (int i = home; i != other; i += other > home ? 1 : -1) p.Keys(other > home ? VK_DOWN : VK_UP);
         p.Keys(VK_RETURN);
         ASSERT_TRUE(p.WaitPath(expected)) << p.PathShown() << " instead of " << expected;
         EXPECT_EQ(p.DriveShown(), other);
         EXPECT_TRUE(p.Open());  // the Enter closed the list, not the dialog
         Tidy(p);
         // Back with the closed box: it returns to the folder left there.
         for (int i = other; i != home; i += home > other ? 1 : -1) p.Keys(home > other ? VK_DOWN : VK_UP);
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder"))) << p.PathShown();
         p.BmClick(Ids::kOk);
     },
     true, "Alpha Folder"},
    {"CancelAfterOpeningKeepsTheStringButNotTheDirectory", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         p.OpenEntryByClickAndEnter("zeta");
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder\\zeta"))) << p.PathShown();
         p.ClickItem(Ids::kCancel);
     },
     false, "Alpha Folder\\zeta"},
    {"EscCancels", "<base>\\gamma", "", 0, "gamma", [](Picker& p) { p.Keys(VK_ESCAPE); }, false, "gamma"},
    {"CloseBoxCancels", "<base>\\gamma", "", 0, "gamma", [](Picker& p) { p.ClickCloseBox(); }, false, "gamma"},
    {"NoHelpButtonWithoutContext", "<base>\\gamma", "", 0, "gamma",
     [](Picker& p) {
         EXPECT_EQ(p.Item(Ids::kHelp), nullptr);
         // The Tab order goes round: list, drives, OK, Cancel.
         for (int id : {Ids::kDrives, Ids::kOk, Ids::kCancel, Ids::kDirectories}) {
             p.Keys(VK_TAB);
             EXPECT_TRUE(p.WaitFocus(id)) << id;
         }
         p.Keys(VK_F1);  // nothing to show
         // There is no event to wait for when nothing should happen, so a short pause gives an
         // unwanted reaction time to show.
         Sleep(100);
         EXPECT_TRUE(p.Open());
         p.BmClick(Ids::kCancel);
     },
     false, "gamma"},
    {"HelpButtonWithContextShowsNothingWithoutAHelpFile", "<base>\\gamma", "", 1000, "gamma",
     [](Picker& p) {
         ASSERT_NE(p.Item(Ids::kHelp), nullptr);
         EXPECT_TRUE(IsWindowVisible(p.Item(Ids::kHelp)));
         EXPECT_EQ(p.ItemText(Ids::kHelp), "&Help");
         // Help is asked for in three ways below, by click, Alt+H and F1. A window that any of
         // them opened and left standing would make the later list differ from this one.
         const std::vector<HWND> before = VisibleTopLevelWindows();
         p.ClickItem(Ids::kHelp);
         EXPECT_TRUE(p.WaitFocus(Ids::kHelp));
         p.Alt('H');
         p.Keys(VK_F1);
         Sleep(300);
         EXPECT_EQ(VisibleTopLevelWindows(), before);
         EXPECT_TRUE(p.Open());
         // A message box owned by the dialog would have disabled it.
         EXPECT_TRUE(IsWindowEnabled(p.Dialog()));
         // The focus is on Help after the steps above, so the round starts with the directory list
         // and ends on Help again.
         for (int id : {Ids::kDirectories, Ids::kDrives, Ids::kOk, Ids::kCancel, Ids::kHelp}) {
             p.Keys(VK_TAB);
             EXPECT_TRUE(p.WaitFocus(id)) << id;
         }
         p.BmClick(Ids::kCancel);
     },
     false, "gamma"},
};

class PickerTest : public ::testing::TestWithParam<PickerCase> {
public:
    static void SetUpTestSuite() { Tree::Make(); }
    static void TearDownTestSuite() { Tree::Remove(); }
};

TEST_P(PickerTest, Case) {
    const PickerCase& c = GetParam();
    // Set anew for each case, because relative, empty and unusable starts are resolved against it,
    // and the last check compares with it.
    ASSERT_TRUE(SetCurrentDirectoryA(Tree::Under(c.cwd).c_str()));
    const std::string start = Replace(c.start, "<base>", Tree::base);
    const std::string untouched = "left alone";
    std::string directory = start;
    bool accepted = false;
    // The first function opens the modal picker and returns once it is closed; the second one
    // drives it meanwhile. The results are read only after WithDialog has returned.
    WithDialog([&] {
                   vx::String chosen = directory.c_str();
                   accepted = vx::SelectDirectory(chosen, c.helpContext);
                   // Copied back after a cancel too, so that the check below sees it if the picker
                   // changed the string.
                   directory = chosen.c_str();
               },
               [&](Driver& d) {
                   Picker p(d);
                   EXPECT_TRUE(SameText(p.PathShown(), Tree::Under(c.shown))) << p.PathShown();
                   // The tree must be right as soon as the dialog opens, before the case's own
                   // steps change anything.
                   Tidy(p);
                   c.answer(p);
               });
    const std::string expected = Tree::Under(c.afterwards);
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
        // First the whole path without regard to case, then the exact spelling of its end. For
        // "gamma" the last five characters are compared. "<root>" has six characters but the path
        // only three, so std::min starts the comparison at 0 and the whole root is compared.
        EXPECT_TRUE(SameText(directory, expected)) << directory;
        // Spelt as on the disk: the names this test made are exact.
        EXPECT_EQ(directory.substr(directory.size() - std::min(directory.size(), std::string(c.afterwards).size())),
                  std::string(c.afterwards) == "<root>" ? expected : std::string(c.afterwards));
        // A drive root keeps its backslash, since "C:" alone would mean something else; other
        // folders come without one.
        if (directory.size() == 3) EXPECT_EQ(directory.substr(1), ":\\");
        else EXPECT_NE(directory.back(), '\\');
    } else {
        // Compared exactly, not with SameText(): after a cancel even the odd case and the trailing
        // backslash of a start must be as they were.
        EXPECT_EQ(directory, start);
    }
    // It moves the current directory while it is open, and puts it back.
    EXPECT_TRUE(SameText(CurrentDirectory(), Tree::Under(c.cwd)))
        << "the current directory after the picker closed: " << CurrentDirectory();
    EXPECT_FALSE(IsFolder(Tree::Under("nowhere")));  // it never makes folders
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(SelectDirectory, PickerTest, ::testing::ValuesIn(kPickerCases),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return info.param.name; });

}  // namespace
