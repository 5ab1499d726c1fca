// The folder picker and the input box, opened for real on the test's thread
// and answered from a second thread the way a user would: real clicks and
// keys through SendInput, and button messages (BM_CLICK). The dialogs are
// found by their class among this thread's windows, their controls by the
// ids the headers publish, the focus through GetGUIThreadInfo.
//
// VX_DIALOGS_LINGER_MS=<ms> keeps each dialog up that long before it is
// answered (for screenshots).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "DirectoryPicker.h"
#include "InputBox.h"

namespace {

namespace Ids = vx::DirectoryPickerIds;
namespace BoxIds = vx::InputBoxIds;

// ---------------------------------------------------------------------------
// Waiting, finding, reading

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
    // The condition is tested before the clock, so it runs at least once even with a timeout of 0.
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and
        // a reading of 0x10 give 0x20, that is 32 ms.
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
        // This sleeps without dispatching messages. On the driver thread that is fine, because the
        // test's thread runs the dialog. On the thread that owns the dialog it would stall the
        // very thing being waited for.
        Sleep(5);
    }
}

std::string ClassName(HWND window) {
    // Zeroed first, so a window that has gone meanwhile gives an empty name, which matches no
    // class asked for.
    char buf[64] = {};
    GetClassNameA(window, buf, sizeof buf);
    return buf;
}

BOOL CALLBACK FindDialogProc(HWND window, LPARAM lp) {
    // "#32770" is the system's own class for dialogs. Hidden windows are passed over, so the
    // driver does not start on a dialog that is still being set up.
    if (IsWindowVisible(window) && ClassName(window) == "#32770") {
        *reinterpret_cast<HWND*>(lp) = window;
        // FALSE ends the enumeration, so the first match wins and is not overwritten by a later
        // window.
        return FALSE;
    }
    return TRUE;
}

HWND FindDialog(DWORD thread) {
    // Stays null when the thread has no visible dialog yet; WithDialog polls on exactly that.
    HWND found = nullptr;
    EnumThreadWindows(thread, FindDialogProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectVisibleProc(HWND window, LPARAM lp) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(window);
    return TRUE;
}

// Every visible top-level window of the desktop (a help viewer would be one).
std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectVisibleProc, reinterpret_cast<LPARAM>(&windows));
    std::sort(windows.begin(), windows.end());  // as a set: a click may change the z-order
    return windows;
}

std::string Text(HWND window) {
    // Read from the driver thread, this sends WM_GETTEXT to the thread that owns the window, so
    // that thread must be handling messages. Longer texts are cut to 1023 characters.
    char buf[1024] = {};
    GetWindowTextA(window, buf, sizeof buf);
    return buf;
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    // An invalid list handle gives 0 and LB_ERR is -1; both skip the loop and return an empty
    // vector.
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN does not count the terminating null, but LB_GETTEXT writes it, hence one
        // more byte. For "Beta" the buffer is 5 bytes and is cut back to 4 below.
        std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        const LRESULT n = SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        // LB_ERR is negative; it becomes an empty text here instead of a huge size.
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
        items.push_back(text);
    }
    return items;
}

// Compares without regard to case, as Windows does with paths: a case may start at "ALPHA FOLDER"
// while the picker shows "Alpha Folder". Where the spelling itself matters, the tests compare with
// == instead.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// ---------------------------------------------------------------------------
// Real input

void Send(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

// Without the absolute flag `at` is ignored, and a button event happens wherever the pointer is by
// then.
INPUT Mouse(DWORD flags, POINT at = {0, 0}) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute coordinates run from 0 to 65535 over the primary screen. On a screen 1024
        // pixels wide, pixel 0 becomes 0, pixel 1023 becomes 65535 and pixel 512 becomes 32800.
        // That rounding is why ParkPointer accepts a pixel of difference.
        in.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    return in;
}

void Click(POINT at) {
    // Handed over in one SendInput call, so no other input can slip in between the move and the
    // press and send the click elsewhere.
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

// Two clicks that carry one time stamp. The system takes two clicks for a
// double click by the times of their events: stamped by the system as they
// arrive, a busy machine can deliver them further apart than the
// double-click time, and they count as two single clicks.
void DoubleClick(POINT at) {
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at), Mouse(MOUSEEVENTF_LEFTDOWN),
                              Mouse(MOUSEEVENTF_LEFTUP), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)};
    const DWORD now = GetTickCount();
    // A time of 0 would ask the system to stamp the event itself; a given time is what ties the
    // two clicks together.
    for (INPUT& in : inputs) in.mi.time = now;
    Send(inputs);
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

INPUT Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

void Press(WORD vk) { Send({Key(vk, false), Key(vk, true)}); }
void PressWith(WORD modifier, WORD vk) {
    // The modifier goes down first and comes up last, so that the key is seen while it is held;
    // without the last event it would stay down for the keys that follow.
    Send({Key(modifier, false), Key(vk, false), Key(vk, true), Key(modifier, true)});
}

// Types a text as characters (KEYEVENTF_UNICODE), umlauts included.
void Type(const std::string& text) {
    std::vector<INPUT> inputs;
    // An ANSI text never needs more UTF-16 units than it has bytes, so its size plus one for the
    // terminator is enough.
    std::vector<WCHAR> wide(text.size() + 1);
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    // The count n includes the terminator, which must not be typed. For "neu" n is 4 and the loop
    // runs for 0, 1 and 2; for an empty text (1) or a failed conversion (0) it does not run.
    for (int i = 0; i + 1 < n; ++i) {
        // A press and a release per character, with the character in wScan and no virtual key, so
        // the keyboard layout does not matter.
        for (bool up : {false, true}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = wide[i];
            in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(in);
        }
    }
    Send(inputs);
}

// ---------------------------------------------------------------------------
// A dialog as the second thread sees it

class Driver {
public:
    // `gui` is the thread that owns the dialog. The focus belongs to that thread's input queue, so
    // its id is needed to ask for it from here.
    Driver(HWND dialog, DWORD gui) : dialog_(dialog), gui_(gui) {}

    HWND Dialog() const { return dialog_; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    std::string ItemText(int id) const { return Text(Item(id)); }
    bool Open() const { return IsWindow(dialog_) != FALSE; }

    HWND Focus() const {
        // GetFocus would answer for the calling thread, which has no windows; GetGUIThreadInfo can
        // ask about another one. It fails unless cbSize is set.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(gui_, &info) ? info.hwndFocus : nullptr;
    }
    // True when the focus is on the control `id`, or inside it (a combo box's parts).
    bool FocusOn(int id) const {
        HWND focus = Focus();
        HWND item = Item(id);
        // Both handles are tested for null first: with no focus and a missing control, null would
        // equal null and the answer would be true.
        return focus && item && (focus == item || IsChild(item, focus));
    }
    bool WaitFocus(int id) const {
        return WaitUntil([&] { return FocusOn(id); }, 2000);
    }

    // Keys go to the foreground window; without a window manager a new
    // dialog normally is it already.
    void Foreground() const {
        // Setting the foreground window takes effect with a delay, so a key sent right away could
        // still go to the window before it. The wait lasts a second at the longest, then the
        // caller goes on.
        if (GetForegroundWindow() != dialog_) SetForegroundWindow(dialog_);
        WaitUntil([&] { return GetForegroundWindow() == dialog_; }, 1000);
    }

    // Takes the whole way of a real click: pointer move, hit test, button down and up. It returns
    // before the dialog has reacted, so callers wait for the effect.
    void ClickItem(int id) const { Click(Middle(ScreenRect(Item(id)))); }
    // Unlike ClickItem this needs neither the pointer nor the foreground, and returns once the
    // dialog's thread has handled the click.
    void BmClick(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    void Keys(WORD vk) const {
        Foreground();
        Press(vk);
    }
    void Alt(WORD vk) const {
        Foreground();
        PressWith(VK_MENU, vk);
    }

    // A real click on the close box, found by asking the frame where it is.
    void ClickCloseBox() const {
        const RECT r = ScreenRect(dialog_);
        // Scans the top 40 pixel rows from right to left, so the first hit is the upper right
        // corner of the close box. Two pixels further in lies safely inside it: a hit at (500, 10)
        // is clicked at (498, 12).
        for (int y = r.top + 1; y < r.top + 40 && y < r.bottom; ++y)
            for (int x = r.right - 2; x > r.left; --x)
                if (SendMessageA(dialog_, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                    Click(POINT{x - 2, y + 2});
                    return;
                }
        ADD_FAILURE() << "no close box in the caption";
    }

    bool WaitClosed(int timeoutMs = 3000) const {
        // The handle stops being a window when the dialog is destroyed, so merely hiding it does
        // not count as closed.
        return WaitUntil([&] { return !Open(); }, timeoutMs);
    }

private:
    HWND dialog_;
    DWORD gui_;
};

int LingerMs() {
    // An unset variable and a text that is not a number both give 0, which means no delay.
    const char* v = std::getenv("VX_DIALOGS_LINGER_MS");
    return v ? std::atoi(v) : 0;
}

// The pointer in the screen's corner, away from every dialog. A program
// starts with it in the middle of the screen, where the dialogs come up:
// the display then tells the new dialog that the pointer entered it there,
// and when that news is handled after a click's move, the click lands in
// the middle of the dialog instead of on its target.
void ParkPointer() {
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 8, GetSystemMetrics(SM_CYSCREEN) - 8};
    // SendInput only queues the move, so the position is polled afterwards before any dialog may
    // open.
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, corner)});
    POINT at{};
    // Within a pixel: the absolute coordinates are rounded.
    EXPECT_TRUE(WaitUntil([&] {
        return GetCursorPos(&at) && std::abs(at.x - corner.x) <= 1 && std::abs(at.y - corner.y) <= 1;
    }))
        << "the pointer stays at " << at.x << "," << at.y;
}

// Runs `open` on this thread, where it shows a modal dialog, while `answer`
// drives that dialog from a second thread. A dialog that the answer leaves
// open is cancelled, so a failing case cannot hang the run.
void WithDialog(const std::function<void()>& open, const std::function<void(Driver&)>& answer) {
    ParkPointer();
    // Taken here because inside the lambda below GetCurrentThreadId would name the driver's own
    // thread, which has no dialog.
    const DWORD gui = GetCurrentThreadId();
    // Written by the driver thread and read by this one, hence atomic.
    std::atomic<bool> finished{false};
    std::thread driver([&] {
        HWND dialog = nullptr;
        // The thread starts before open() is called, so the dialog does not exist yet at the first
        // tries.
        if (!WaitUntil([&] { return (dialog = FindDialog(gui)) != nullptr; }, 5000)) {
            ADD_FAILURE() << "no dialog appeared";
            // This has to be set on the way out here too: the pumping loop below ends on nothing
            // else.
            finished = true;
            return;
        }
        Driver d(dialog, gui);
        if (const int ms = LingerMs()) Sleep(static_cast<DWORD>(ms));
        answer(d);
        // An ASSERT that fails in `answer` leaves just that function, so control still arrives
        // here and the dialog gets closed.
        if (!d.WaitClosed()) {
            ADD_FAILURE() << "the dialog is still open; cancelling it";
            // Posted rather than sent, so this thread does not wait for the handling. Without it
            // open() would not return and the test would hang.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        finished = true;
    });
    // Blocks in the dialog's modal loop, which meanwhile serves the messages that the driver sends
    // to the controls.
    open();
    // Keep pumping until the driver is done: it may still talk to our windows.
    while (!finished) {
        // Wakes up for a message, or after 10 ms to look at `finished` again, since the driver
        // sends no message when it sets that.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG m;
        // Besides taking posted messages, PeekMessage lets messages sent by other threads through.
        // Without this a SendMessage still under way in the driver would block, and the join below
        // with it.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    // The driver uses `finished`, `answer` and `gui` by reference, so it must have ended before
    // this function returns.
    driver.join();
}

// ---------------------------------------------------------------------------
// Folders to pick from

std::string CurrentDirectory() {
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof buf, buf);
    return buf;
}

bool IsFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the folder bit among them. Without the first test
    // a missing path would pass for a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteFile(const std::string& path) {
    // The file stays empty; the tests need its name in the picker's file list and nothing more. An
    // existing one is emptied.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    CloseHandle(h);
}

void RemoveTree(const std::string& path) {
    // A path that does not exist is fine: the search fails, the removal at the end does nothing,
    // and no error is reported. Tree::Make relies on this.
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA((path + "\\*.*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following "." would recurse without end, and ".." would delete what lies beside the
            // tree.
            if (name == "." || name == "..") continue;
            const std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(h, &found));
        // Closed before the folder is removed, because an open search keeps a handle on the
        // folder.
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

// The tree under the temporary folder (<base>):
//   Alpha Folder, with the folders zeta, Beta, "delta sub" and the files
//       readme.txt, B.TXT, a.bat; Beta holds the folder Inner
//   gamma
//   a-file.txt
struct Tree {
    // Full path without a trailing backslash, so that Under can add one. Empty until Make has run.
    static std::string base;
    static std::string original;  // the current directory before the tests

    static std::string Under(const std::string& relative) {
        // "<root>" gives the first three characters of the base, such as "C:\". An empty text
        // gives the base itself, and "gamma" gives the base, a backslash and "gamma".
        if (relative == "<root>") return base.substr(0, 3);
        return relative.empty() ? base : base + "\\" + relative;
    }

    static void Make() {
        original = CurrentDirectory();
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        base = temp;
        while (!base.empty() && base.back() == '\\') base.pop_back();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        base += "\\vx-dialogs-" + std::to_string(GetCurrentProcessId());
        // Ids are used again, so an aborted run may have left a tree of this name; CreateDirectory
        // would then fail on it.
        RemoveTree(base);
        // Parents come before their children, because CreateDirectory makes one level at a time.
        // The mixed case and the order of the names let the picker's sorting show.
        for (const char* folder : {"", "Alpha Folder", "Alpha Folder\\zeta", "Alpha Folder\\Beta",
                                   "Alpha Folder\\delta sub", "Alpha Folder\\Beta\\Inner", "gamma"})
            ASSERT_TRUE(CreateDirectoryA(Under(folder).c_str(), nullptr)) << Under(folder);
        for (const char* file : {"Alpha Folder\\readme.txt", "Alpha Folder\\B.TXT", "Alpha Folder\\a.bat",
                                 "a-file.txt"})
            WriteFile(Under(file));
    }

    static void Remove() {
        // The tree must be left first: Windows does not remove a folder that is a process's
        // current directory.
        SetCurrentDirectoryA(original.c_str());
        RemoveTree(base);
    }
};
std::string Tree::base;
std::string Tree::original;

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// ---------------------------------------------------------------------------
// The folder picker

class Picker : public Driver {
public:
    // Copies the dialog and thread handles of the plain driver; both then act on the same dialog.
    explicit Picker(Driver& d) : Driver(d) {}

    std::string PathShown() const { return ItemText(Ids::kPath); }
    std::vector<std::string> Entries() const { return ListItems(Item(Ids::kDirectories)); }
    // The index in the list, or -1 (LB_ERR) when nothing is selected.
    int Selected() const { return static_cast<int>(SendMessageA(Item(Ids::kDirectories), LB_GETCURSEL, 0, 0)); }

    int IndexOf(const std::string& name) const {
        const std::vector<std::string> entries = Entries();
        // Compares the spelling exactly and takes the first match. A sub-folder named like one of
        // its parents would therefore be found at the parent.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == name) return static_cast<int>(i);
        return -1;
    }
    POINT EntryPoint(int index) const {
        RECT r{};
        SendMessageA(Item(Ids::kDirectories), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        // The list gives the rectangle in its own client coordinates, but clicks need screen
        // coordinates. A null target means the screen, and the RECT is converted as its two corner
        // points.
        MapWindowPoints(Item(Ids::kDirectories), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return POINT{r.left + 40, (r.top + r.bottom) / 2};  // on the name, past the indent
    }
    // Scrolled into view first, as the user would.
    POINT ShownEntryPoint(int index) const {
        HWND list = Item(Ids::kDirectories);
        RECT item{}, client{};
        SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        GetClientRect(list, &client);
        // An entry cut off at either edge counts as out of view too. EntryPoint asks for the
        // rectangle afresh, so it sees the place after scrolling.
        if (item.top < 0 || item.bottom > client.bottom) SendMessageA(list, LB_SETTOPINDEX, index, 0);
        return EntryPoint(index);
    }
    void DoubleClickEntry(const std::string& name) const {
        const int index = IndexOf(name);
        // A failed ASSERT leaves this method but not the case that called it; the case then fails
        // at its own wait for the new path.
        ASSERT_GE(index, 0) << name;
        DoubleClick(ShownEntryPoint(index));
    }
    // A click selects the entry, Enter opens it.
    void OpenEntryByClickAndEnter(const std::string& name) const {
        const int index = IndexOf(name);
        ASSERT_GE(index, 0) << name;
        Click(ShownEntryPoint(index));
        // Enter opens whatever is selected at that moment, so the click must have been handled
        // before the key is sent.
        ASSERT_TRUE(WaitUntil([&] { return Selected() == index; })) << "the click did not select " << name;
        Keys(VK_RETURN);
    }
    bool WaitPath(const std::string& expected) const {
        return WaitUntil([&] { return SameText(PathShown(), expected); });
    }
    std::vector<char> Drives() const {
        std::vector<char> letters;
        HWND box = Item(Ids::kDrives);
        const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
        // Each entry carries its drive letter as item data. The letters keep the box's order, so
        // DriveShown can be used as an index into them.
        for (int i = 0; i < count; ++i) letters.push_back(static_cast<char>(SendMessageA(box, CB_GETITEMDATA, i, 0)));
        return letters;
    }
    int DriveShown() const { return static_cast<int>(SendMessageA(Item(Ids::kDrives), CB_GETCURSEL, 0, 0)); }

    // The tree must spell the path line: root, then each name, the open one
    // selected; its sub-folders follow.
    void ExpectTreeMatchesPath() const {
        // Rebuilds the path from the list and compares. For "C:\A\B" the entries begin "C:\", "A",
        // "B": the loop appends "A", then a backslash and "B", and ends with depth 2, which is
        // also the index of the open folder. For a bare root the loop is skipped and the depth
        // stays 0.
        const std::vector<std::string> entries = Entries();
        const std::string path = PathShown();
        ASSERT_FALSE(entries.empty());
        std::string joined = entries[0];
        int depth = 0;
        if (path.size() > 3) {
            for (size_t at = 3; at != std::string::npos; ++depth) {
                const size_t next = path.find('\\', at);
                // Guards the access in the next line when the list holds fewer levels than the
                // path.
                ASSERT_LT(static_cast<size_t>(depth + 1), entries.size());
                // No backslash before the first name, because the root entry already ends in one.
                joined += (depth ? "\\" : "") + entries[depth + 1];
                at = next == std::string::npos ? next : next + 1;
            }
        }
        EXPECT_EQ(joined, path);
        EXPECT_EQ(Selected(), depth);
        // The current directory belongs to the whole process, so this thread sees the change that
        // the picker made on the other one.
        EXPECT_EQ(SameText(CurrentDirectory(), path), true) << CurrentDirectory() << " vs " << path;
    }
};

struct PickerCase {
    const char* name;
    const char* start;       // "<base>" stands for the temporary folder
    const char* cwd;         // the current directory when the picker opens, under <base>
    // 0 opens the picker without a Help button.
    int helpContext;
    const char* shown;       // the folder it opens at, under <base> ("<root>": its drive's root)
    // Runs on the driver thread, after the test has checked the folder shown at the start. It
    // should end by closing the dialog; otherwise WithDialog reports a failure and cancels it.
    std::function<void(Picker&)> answer;
    bool accepted;
    const char* afterwards;  // the folder returned (when accepted)
};

// Cases print as their names (in failure messages and CTest's test names).
void PrintTo(const PickerCase& c, std::ostream* out) { *out << c.name; }

void Tidy(Picker& p) { p.ExpectTreeMatchesPath(); }

// This table is built before Tree::Make has run, so the texts hold "<base>" or relative names, and
// the lambdas call Tree::Under when they run.
const PickerCase kPickerCases[] = {
    {"ExistingFolderShownAndEnteredEvenWhenCancelled", "<base>\\ALPHA FOLDER\\", "gamma", 0, "Alpha Folder",
     [](Picker& p) {
         // Spelt as on the disk, without the trailing backslash.
         EXPECT_EQ(p.PathShown(), Tree::Under("Alpha Folder"));
         EXPECT_EQ(Text(p.Dialog()), "Select Directory");
         const std::vector<std::string> entries = p.Entries();
         // The sub-folders are the last entries, after the root and the opened levels. How many
         // levels come before them depends on where the temporary folder lies, so they are counted
         // from the end.
         const std::vector<std::string> children(entries.end() - 3, entries.end());
         // In order without regard to case; by character codes "zeta" would still be last, but
         // "a.bat" would follow "B.TXT" in the file list below.
         EXPECT_EQ(children, (std::vector<std::string>{"Beta", "delta sub", "zeta"}));
         EXPECT_EQ(entries[0], Tree::base.substr(0, 3));
         EXPECT_EQ(ListItems(p.Item(Ids::kFiles)), (std::vector<std::string>{"a.bat", "B.TXT", "readme.txt"}));
         EXPECT_FALSE(IsWindowEnabled(p.Item(Ids::kFiles)));
         EXPECT_EQ(p.ItemText(Ids::kFilesLabel), "Files: (*.*)");
         EXPECT_EQ(p.ItemText(Ids::kDirectoriesLabel), "&Directories:");
         EXPECT_EQ(p.ItemText(Ids::kDrivesLabel), "D&rives:");
         EXPECT_TRUE(p.FocusOn(Ids::kDirectories));
         const std::vector<char> drives = p.Drives();
         // -1 would mean that no drive is selected, and could not be used as an index in the next
         // line.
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
         EXPECT_TRUE(ListItems(p.Item(Ids::kFiles)).empty());
         p.ClickItem(Ids::kOk);
     },
     true, "Alpha Folder\\Beta"},
    {"LongPathShowsItsEnd", "<base>\\Alpha Folder\\Beta\\Inner", "", 0, "Alpha Folder\\Beta\\Inner",
     [](Picker& p) {
         HWND line = p.Item(Ids::kPath);
         const LPARAM last = static_cast<LPARAM>(p.PathShown().size()) - 1;
         // The answer packs the character's place, with x in the low word. It is read as a signed
         // short because a character scrolled out to the left has a negative x.
         const LRESULT at = SendMessageA(line, EM_POSFROMCHAR, last, 0);
         RECT client{};
         GetClientRect(line, &client);
         EXPECT_GE(static_cast<short>(LOWORD(at)), 0);
         EXPECT_LT(static_cast<short>(LOWORD(at)), client.right);  // the last character is in view
         p.BmClick(Ids::kOk);
     },
     true, "Alpha Folder\\Beta\\Inner"},
    {"KeyboardOpensASubFolder", "<base>\\Alpha Folder", "", 0, "Alpha Folder",
     [](Picker& p) {
         p.Keys(VK_TAB);  // away from the list and back by its mnemonic
         ASSERT_TRUE(p.WaitFocus(Ids::kDrives));
         // The mnemonic sits on the label "&Directories:", and a label passes the focus on to the
         // control after it.
         p.Alt('D');
         ASSERT_TRUE(p.WaitFocus(Ids::kDirectories));
         // The selection starts on the open "Alpha Folder", so the first Down reaches "Beta" and
         // the second "delta sub".
         p.Keys(VK_DOWN);
         p.Keys(VK_DOWN);  // Beta, then "delta sub"
         p.Keys(VK_RETURN);
         // Without this wait the last Enter could arrive before the folder is open.
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder\\delta sub"))) << p.PathShown();
         Tidy(p);
         p.Keys(VK_RETURN);  // now on the open folder: accept
     },
     true, "Alpha Folder\\delta sub"},
    {"KeyboardOpensParentsAndTabsToOk", "<base>\\Alpha Folder\\Beta", "", 0, "Alpha Folder\\Beta",
     [](Picker& p) {
         p.Keys(VK_BACK);  // the parent
         ASSERT_TRUE(p.WaitPath(Tree::Under("Alpha Folder"))) << p.PathShown();
         // The selection is now on "Alpha Folder", and the entry above it is the base folder.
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
         // The root is the first entry of the tree and is spelt with its backslash, such as "C:\".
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
         // Takes the last fixed drive that is not the one shown and whose root can be read.
         // Removable and network drives are left out, since they may be empty or slow.
         for (size_t i = 0; i < drives.size(); ++i) {
             const std::string root = std::string(1, drives[i]) + ":\\";
             if (static_cast<int>(i) != home && GetDriveTypeA(root.c_str()) == DRIVE_FIXED && IsFolder(root))
                 other = static_cast<int>(i);
         }
         if (other < 0) {
             // The dialog has to be closed before the skip, because GTEST_SKIP returns from this
             // lambda.
             p.BmClick(Ids::kOk);
             GTEST_SKIP() << "only one fixed drive";
         }
         char expected[MAX_PATH] = {};
         // A drive letter with a colon but no backslash means that drive's current folder, and
         // this call spells it out.
         GetFullPathNameA((std::string(1, drives[other]) + ":").c_str(), sizeof expected, expected, nullptr);
         // Dropped down, only the final choice counts.
         p.Alt('R');
         ASSERT_TRUE(p.WaitFocus(Ids::kDrives));
         p.Keys(VK_F4);
         // The arrow keys must find the list open; with a closed box each step would choose a
         // drive at once.
         ASSERT_TRUE(WaitUntil([&] { return SendMessageA(p.Item(Ids::kDrives), CB_GETDROPPEDSTATE, 0, 0) != 0; }));
         // One key per entry, in the direction of the target: from index 0 to index 2 that is two
         // Downs.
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
         // There is no event to wait for when nothing is expected, so a fixed pause gives a wrong
         // reaction the time to show.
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
         // Taken before the three requests for help (click, Alt+H, F1), so that a window opened by
         // one of them shows up as a difference.
         const std::vector<HWND> before = VisibleTopLevelWindows();
         p.ClickItem(Ids::kHelp);
         EXPECT_TRUE(p.WaitFocus(Ids::kHelp));
         p.Alt('H');
         p.Keys(VK_F1);
         Sleep(300);
         EXPECT_EQ(VisibleTopLevelWindows(), before);
         EXPECT_TRUE(p.Open());
         // A modal box on top would have disabled the dialog.
         EXPECT_TRUE(IsWindowEnabled(p.Dialog()));
         // After the click the focus is on Help, the last stop, so the round begins at the folder
         // list.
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
    // The folders are made once and shared by the cases of the suite, so a case must not change
    // them.
    static void SetUpTestSuite() { Tree::Make(); }
    static void TearDownTestSuite() { Tree::Remove(); }
};

TEST_P(PickerTest, Case) {
    const PickerCase& c = GetParam();
    // Set anew for each case, because relative and unusable start folders are resolved against it.
    // An empty `cwd` means the base folder.
    ASSERT_TRUE(SetCurrentDirectoryA(Tree::Under(c.cwd).c_str()));
    const std::string start = Replace(c.start, "<base>", Tree::base);
    const std::string untouched = "left alone";
    // Begins as the start folder, which is also what it must still hold after a cancel.
    std::string directory = start;
    bool accepted = false;
    WithDialog([&] {
                   vx::String chosen = directory.c_str();
                   accepted = vx::SelectDirectory(chosen, c.helpContext);
                   directory = chosen.c_str();
               },
               [&](Driver& d) {
                   Picker p(d);
                   // Checked before the answer runs, so a wrong start folder is not blamed on the
                   // steps that follow.
                   EXPECT_TRUE(SameText(p.PathShown(), Tree::Under(c.shown))) << p.PathShown();
                   Tidy(p);
                   c.answer(p);
               });
    const std::string expected = Tree::Under(c.afterwards);
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(SameText(directory, expected)) << directory;
        // Spelt as on the disk: the names this test made are exact.
        EXPECT_EQ(directory.substr(directory.size() - std::min(directory.size(), std::string(c.afterwards).size())),
                  std::string(c.afterwards) == "<root>" ? expected : std::string(c.afterwards));
        // Three characters can only be a drive's root, which needs its backslash; a longer path
        // must come without one.
        if (directory.size() == 3) EXPECT_EQ(directory.substr(1), ":\\");
        else EXPECT_NE(directory.back(), '\\');
    } else {
        // Compared exactly, so not even the spelling of the start may change on a cancel.
        EXPECT_EQ(directory, start);
    }
    // It moves the current directory while it is open, and puts it back.
    EXPECT_TRUE(SameText(CurrentDirectory(), Tree::Under(c.cwd)))
        << "the current directory after the picker closed: " << CurrentDirectory();
    EXPECT_FALSE(IsFolder(Tree::Under("nowhere")));  // it never makes folders
}

INSTANTIATE_TEST_SUITE_P(SelectDirectory, PickerTest, ::testing::ValuesIn(kPickerCases),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The input box

class Box : public Driver {
public:
    explicit Box(Driver& d) : Driver(d) {}
    std::string Edited() const { return ItemText(BoxIds::kEdit); }
    bool WaitEdited(const std::string& text) const {
        return WaitUntil([&] { return Edited() == text; });
    }
    void Selection(DWORD& from, DWORD& to) const {
        // The edit control writes both ends through the pointers. Equal values mean a caret with
        // nothing selected.
        SendMessageA(Item(BoxIds::kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    }
    RECT ClientRectOf(int id) const {
        RECT r = ScreenRect(Item(id));
        // From the screen into the dialog's client area, so that places can be compared with each
        // other and with the client rectangle.
        MapWindowPoints(nullptr, Dialog(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

struct BoxCase {
    const char* name;
    const char* defaultText;
    std::function<void(Box&)> answer;
    // What the call returns: the edit's text after OK, the default text after a cancel.
    const char* expected;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

const char* const kGreeting = "Grüße aus Köln";

// ExpectFreshBox has run before each answer, so the cases can count on the default text being
// selected and the edit having the focus.
const BoxCase kBoxCases[] = {
    {"TypedTextAndOkClick", "Neuer Batch",
     [](Box& b) {
         Type(kGreeting);  // replaces the selected default
         ASSERT_TRUE(b.WaitEdited(kGreeting)) << b.Edited();
         b.ClickItem(BoxIds::kOk);
     },
     kGreeting},
    {"TypedTextAndEnter", "Neuer Batch",
     [](Box& b) {
         // Type does not bring the dialog to the front itself as Keys and Alt do.
         b.Foreground();
         Type("tests");
         ASSERT_TRUE(b.WaitEdited("tests"));
         b.Keys(VK_RETURN);
     },
     "tests"},
    {"TextSetAndOkByMessage", "Neuer Batch",
     [](Box& b) {
         SetDlgItemTextA(b.Dialog(), BoxIds::kEdit, "set by the test");
         b.BmClick(BoxIds::kOk);
     },
     "set by the test"},
    {"EditedToEmptyAndOk", "Neuer Batch",
     [](Box& b) {
         // With the whole default text selected, one Backspace empties the edit.
         b.Keys(VK_BACK);
         ASSERT_TRUE(b.WaitEdited(""));
         b.Keys(VK_TAB);
         ASSERT_TRUE(b.WaitFocus(BoxIds::kOk));
         // Space presses the button that has the focus, whereas Enter would also reach a default
         // button from the edit.
         b.Keys(VK_SPACE);
     },
     ""},
    {"EmptyDefaultAndOk", "", [](Box& b) { b.BmClick(BoxIds::kOk); }, ""},
    {"CancelClickReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.ClickItem(BoxIds::kCancel);
     },
     "Neuer Batch"},
    {"CancelByMessageReturnsTheDefault", "Neuer Batch", [](Box& b) { b.BmClick(BoxIds::kCancel); }, "Neuer Batch"},
    {"EscReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.Keys(VK_ESCAPE);
     },
     "Neuer Batch"},
    {"CloseBoxReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.ClickCloseBox();
     },
     "Neuer Batch"},
};

// The box as it opens: caption, prompt, default text selected and focused,
// everything inside the client area in reading order.
void ExpectFreshBox(Box& b, const std::string& caption, const std::string& prompt, const std::string& text) {
    EXPECT_EQ(Text(b.Dialog()), caption);
    EXPECT_EQ(b.ItemText(BoxIds::kPrompt), prompt);
    EXPECT_EQ(b.Edited(), text);
    EXPECT_TRUE(b.WaitFocus(BoxIds::kEdit));
    // Starting at 1, `from` fails the check below if the edit does not answer.
    DWORD from = 1, to = 0;
    b.Selection(from, to);
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, text.size());
    EXPECT_EQ(b.ItemText(BoxIds::kOk), "OK");
    EXPECT_EQ(b.ItemText(BoxIds::kCancel), "Cancel");
    RECT client{};
    GetClientRect(b.Dialog(), &client);
    const RECT promptRect = b.ClientRectOf(BoxIds::kPrompt);
    const RECT edit = b.ClientRectOf(BoxIds::kEdit);
    const RECT ok = b.ClientRectOf(BoxIds::kOk);
    const RECT cancel = b.ClientRectOf(BoxIds::kCancel);
    // The expected order: prompt above edit, edit above the buttons, OK to the left of Cancel in
    // the same row. Touching edges are allowed.
    EXPECT_LE(promptRect.bottom, edit.top);
    EXPECT_LE(edit.bottom, ok.top);
    EXPECT_LE(ok.right, cancel.left);
    EXPECT_EQ(ok.top, cancel.top);
    for (const RECT& r : {promptRect, edit, ok, cancel}) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
}

class InputBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(InputBoxTest, Case) {
    const BoxCase& c = GetParam();
    // Differs from every expected answer, so a call that did not come back is not taken for an
    // empty text.
    std::string result = "not returned";
    // The text is copied into the std::string within this statement, so nothing depends on how
    // long the returned object lives.
    WithDialog([&] { result = vx::InputBox("New Batch", "Enter a Filename:", c.defaultText)->c_str(); },
               [&](Driver& d) {
                   Box b(d);
                   ExpectFreshBox(b, "New Batch", "Enter a Filename:", c.defaultText);
                   c.answer(b);
               });
    EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(InputBox, InputBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// With a caret place the box opens with nothing selected and the caret
// there: typed text goes in before the rest, and the answer is exactly what
// the edit holds.
TEST(InputBoxCaret, TypedTextGoesInAtTheCaretAndComesBackAsTheBoxHoldsIt) {
    struct Row {
        const char* label;
        const char* defaultText;
        int caretAt;
        DWORD caretShown;  // clamped to the text
        const char* typed;
        const char* shown;
        bool ok;  // Return; else Esc
        const char* result;
    };
    // Traced for "ab" with the caret at 1: typing "X" gives "aXb". In the row with 99 the text has
    // 4 characters, so the caret stands at 4 and "x" comes after ".BAT".
    const Row rows[] = {
        {"before the ending", ".BAT", 0, 0, "neu", "neu.BAT", true, "neu.BAT"},
        {"before the ending, nothing typed", ".BAT", 0, 0, "", ".BAT", true, ".BAT"},
        {"in the middle", "ab", 1, 1, "X", "aXb", true, "aXb"},
        {"past the end", ".BAT", 99, 4, "x", ".BATx", true, ".BATx"},
        {"typed, then Esc", ".BAT", 0, 0, "neu", "neu.BAT", false, ".BAT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::string result = "not returned";
        WithDialog([&] { result = vx::InputBox("Neuer Batch", "Name:", row.defaultText, row.caretAt)->c_str(); },
                   [&](Driver& d) {
                       Box b(d);
                       EXPECT_TRUE(b.WaitFocus(BoxIds::kEdit));
                       // Neither value matches a caret place in the table, so an unanswered query
                       // shows up.
                       DWORD from = 99, to = 99;
                       b.Selection(from, to);
                       EXPECT_EQ(from, row.caretShown) << "caret";
                       EXPECT_EQ(to, row.caretShown) << "nothing selected";
                       b.Foreground();
                       if (*row.typed) Type(row.typed);
                       EXPECT_TRUE(b.WaitEdited(row.shown)) << b.Edited();
                       b.Keys(row.ok ? VK_RETURN : VK_ESCAPE);
                   });
        EXPECT_EQ(result, row.result);
    }
}

// Width follows the prompt; a prompt longer than the screen allows wraps.
TEST(InputBoxLayout, SizedForThePrompt) {
    // `window` is in screen coordinates, `prompt` in the dialog's client coordinates; the checks
    // use just their widths and heights. `promptNeeds` is the width in pixels of the prompt on a
    // single line.
    struct Shown {
        RECT window, prompt;
        int promptNeeds;
    };
    auto open = [](const std::string& prompt) {
        Shown s{};
        WithDialog([&] { static_cast<void>(vx::InputBox("Size", prompt.c_str(), "x")); },
                   [&](Driver& d) {
                       Box b(d);
                       s.window = ScreenRect(b.Dialog());
                       s.prompt = b.ClientRectOf(BoxIds::kPrompt);
                       HDC dc = GetDC(b.Item(BoxIds::kPrompt));
                       // A fresh device context carries the system's default font, so the label's
                       // own font must be selected for the measured width to be the one it draws
                       // with. The old font goes back before the context is released, and the
                       // label's font is not deleted here because the label still uses it.
                       HGDIOBJ old = SelectObject(
                           dc, reinterpret_cast<HFONT>(SendMessageA(b.Item(BoxIds::kPrompt), WM_GETFONT, 0, 0)));
                       SIZE size{};
                       GetTextExtentPoint32A(dc, prompt.c_str(), static_cast<int>(prompt.size()), &size);
                       SelectObject(dc, old);
                       ReleaseDC(b.Item(BoxIds::kPrompt), dc);
                       s.promptNeeds = size.cx;
                       b.Keys(VK_ESCAPE);
                   });
        // WithDialog has joined the driver thread by now, so `s` is complete and no longer written
        // to.
        return s;
    };
    const Shown small = open("Name:");
    const std::string longPrompt = "Please enter the name of the new batch file, without the extension .bat:";
    const Shown wide = open(longPrompt);
    std::string huge;
    while (huge.size() < 600) huge += "A prompt that goes on and on. ";
    // The text repeats a piece of 30 characters 20 times, which makes 600: meant to be wider than
    // the screen on one line.
    const Shown wrapped = open(huge);

    const auto width = [](const RECT& r) { return r.right - r.left; };
    const auto height = [](const RECT& r) { return r.bottom - r.top; };
    EXPECT_GT(width(wide.window), width(small.window));
    EXPECT_GE(width(wide.prompt), wide.promptNeeds);
    EXPECT_EQ(height(wide.prompt), height(small.prompt));  // one line
    EXPECT_LE(width(wrapped.window), GetSystemMetrics(SM_CXSCREEN));
    // More than twice the height of one line, so the prompt takes at least three.
    EXPECT_GT(height(wrapped.prompt), 2 * height(small.prompt));
    EXPECT_GT(height(wrapped.window), height(small.window));
}

LRESULT CALLBACK OwnerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, msg, wp, lp); }

// Centred on the active window when there is one, else on the screen.
TEST(InputBoxLayout, CentredOnTheOwnerOrTheScreen) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VxDialogsTestOwner";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    // At 60, 80 with a size of 500 by 360 its centre is at 310, 260, which on usual screens is
    // clearly away from the screen's centre.
    HWND owner = CreateWindowExA(0, wc.lpszClassName, "Owner", WS_OVERLAPPEDWINDOW, 60, 80, 500, 360, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    SetForegroundWindow(owner);
    SetActiveWindow(owner);
    // The rest of the test means nothing if this window is not the active one when the box opens.
    ASSERT_EQ(GetActiveWindow(), owner);

    auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    RECT shown{};
    HWND shownOwner = nullptr;
    auto grab = [&](Driver& d) {
        // Place and owner are read while the dialog exists; the Esc that closes it comes last.
        shown = ScreenRect(d.Dialog());
        shownOwner = GetWindow(d.Dialog(), GW_OWNER);
        d.Keys(VK_ESCAPE);
    };
    WithDialog([] { static_cast<void>(vx::InputBox("Owned", "Name:", "")); }, grab);
    EXPECT_EQ(shownOwner, owner);
    const POINT a = centre(shown), b = centre(ScreenRect(owner));
    // Halving whole pixels may round the two centres differently, hence the tolerance of one.
    EXPECT_LE(std::abs(a.x - b.x), 1);
    EXPECT_LE(std::abs(a.y - b.y), 1);

    DestroyWindow(owner);
    // With the window gone this thread has no active window left, which is the case the second
    // half needs.
    ASSERT_EQ(GetActiveWindow(), nullptr);
    WithDialog([] { static_cast<void>(vx::InputBox("Unowned", "Name:", "")); }, grab);
    EXPECT_EQ(shownOwner, nullptr);
    RECT work{};
    // The work area is the screen without the taskbar, so its centre can differ from that of the
    // full screen.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const POINT c = centre(shown), w = centre(work);
    EXPECT_LE(std::abs(c.x - w.x), 1);
    EXPECT_LE(std::abs(c.y - w.y), 1);
}

}  // namespace
