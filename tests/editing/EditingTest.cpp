/*
 * Drives the batch form through clicks and key presses and reads back what the controls, the
 * message boxes, the disk and the registry then hold. A test opens the form on a folder, sets its
 * answers, clicks, and compares the boxes from TakeBoxes and the state from Now with what it
 * expects. Answers must be set before the click, because a modal box holds up the click's handler
 * until it is closed. AnswerAfter covers the case where something has to happen while a box is up.
 * The Linux helpers mount small or read-only disks under Wine and learn a script's result through
 * files.
 */
#include "EditingTest.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "InputBox.h"

namespace vx::test::editing {

namespace {

// Sleeps between tries and pumps no messages, so it fits helper threads and waits on files; a wait
// on this thread's own windows needs PumpUntil. The condition is tried at least once, even with a
// timeout of 0.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 0x20, 32 ms. The last try counts a result that came just at the deadline.
        if (GetTickCount() - start >= timeoutMs) return condition();
        Sleep(5);
    }
}

// Keeps the order of the dialog's ids, which matters because Box compares the whole string. An id
// without a name here shows as its number: IDABORT (3) followed by IDCANCEL gives "#3 Cancel".
std::string ButtonsOf(const SeenDialog& d) {
    std::string out;
    for (int id : d.buttonIds) {
        std::string name;
        switch (id) {
        case IDOK: name = "OK"; break;
        case IDCANCEL: name = "Cancel"; break;
        case IDYES: name = "Yes"; break;
        case IDNO: name = "No"; break;
        default: name = "#" + std::to_string(id); break;
        }
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// For names in the Linux /tmp, which the tests of every Wine session share:
// process ids repeat from session to session, so the name also carries the
// performance counter (100 ns steps).
std::string UniqueSuffix() {
    // Keeps two names apart even if both calls read the same performance counter value.
    static int counter = 0;
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(now.QuadPart) + "-" +
           std::to_string(++counter);
}

}  // namespace

// ---- Printing ----

std::ostream& operator<<(std::ostream& out, const Ui& ui) {
    out << "{editor " << (ui.editor ? "shown" : "hidden") << ", Delete " << (ui.del ? "on" : "off") << ", Run "
        << (ui.run ? "on" : "off") << ", OK " << (ui.ok ? "on" : "off") << ", rows [";
    for (size_t i = 0; i < ui.rows.size(); ++i) out << (i ? ", " : "") << Quoted(ui.rows[i]);
    return out << "], selected " << ui.selected << "}";
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "box " << Quoted(box.caption) << ": " << Quoted(box.text) << " [" << box.buttons << "]";
}

// ---- AnswerAfter ----

AnswerAfter::AnswerAfter(DialogWatcher& watcher, const std::string& caption, int button,
                         std::function<void()> meanwhile) {
    // The rule is in place before the thread starts, and so before the caller's click can bring up
    // the box. The watcher leaves the box open; the thread answers it. The watcher, and whatever
    // `meanwhile` refers to, must live until the thread is joined.
    watcher.Expect({.caption = caption, .leaveOpen = true});
    thread_ = std::thread([this, &watcher, caption, button, meanwhile = std::move(meanwhile)] {
        HWND box = nullptr;
        WaitFor(
            [&] {
                for (HWND w : ProcessTopLevelWindows("#32770", true))
                    if (WindowText(w) == caption) box = w;
                return box != nullptr;
            },
            5000);
        if (box) {
            // Read by the watcher first: an answer before would leave it
            // reading a box on its way out.
            WaitFor(
                [&] {
                    for (const SeenDialog& d : watcher.Seen())
                        if (d.hwnd == box) return true;
                    return false;
                },
                2000);
            // Runs on the helper thread while the box is still up, so its effect, such as a
            // deleted file, is there before the module gets the answer. If no box came within 5
            // seconds, neither this nor the answer happens.
            meanwhile();
            answered_ = DialogWatcher::Answer(box, button) != 0;
        }
        // Set last and on both paths, with or without a box; otherwise Done would pump forever.
        finished_ = true;
    });
}

// Destroying a std::thread that is still joinable ends the program, so a test that leaves early on
// a failed assertion still joins here.
AnswerAfter::~AnswerAfter() {
    if (thread_.joinable()) Done();
}

// Pumps until the helper has finished and only then joins. With a bare join this thread would
// handle no messages, and a helper sending one to a window here would wait for it forever. A
// second call just returns the same result.
bool AnswerAfter::Done() {
    while (!finished_) Pump(10);
    if (thread_.joinable()) thread_.join();
    return answered_;
}

// ---- FileLock, InDirectory ----

FileLock::FileLock(const std::string& path) {
    // Share mode 0 makes other attempts to open or delete the file fail while the handle is open.
    // The file must already exist.
    handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
}

void FileLock::Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    // Makes a second Release do nothing instead of closing a handle value that may by then belong
    // to something else.
    handle_ = INVALID_HANDLE_VALUE;
}

// The current directory belongs to the whole process, so the old one is kept for the destructor,
// which puts it back only if the change succeeded.
InDirectory::InDirectory(const std::string& path) {
    char old[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, old);
    old_ = old;
    changed_ = SetCurrentDirectoryA(path.c_str()) != FALSE;
}

InDirectory::~InDirectory() {
    if (changed_) SetCurrentDirectoryA(old_.c_str());
}

std::string UnixNameOf(const std::string& windowsPath) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // Only Wine's kernel32 exports this function; on Windows itself the lookup gives null and the
    // result is empty.
    if (!unixName) return {};
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* unix = unixName(wide);
    if (!unix) return {};
    std::string out = unix;
    // Wine allocates the returned name on the process heap and leaves it to the caller to free.
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

// ---- RamDisk ----

RamDisk::RamDisk(int kilobytes) {
    unixPath_ = "/tmp/editing-disk-" + UniqueSuffix();
    // Wine's Z: drive is the Linux root, so "/tmp/x" becomes "Z:\tmp\x" once the slashes are
    // turned.
    windowsPath_ = "Z:" + unixPath_;
    std::replace(windowsPath_.begin(), windowsPath_.end(), '/', '\\');
    std::string output;
    if (!RunLinuxShell("mkdir -p " + unixPath_ + " && mount -t tmpfs -o size=" + std::to_string(kilobytes) +
                           "k tmpfs " + unixPath_,
                       &output)) {
        problem_ = "mounting a tmpfs at " + unixPath_ + " failed (it needs root): " + output;
        // Removes the directory that mkdir may have left. The problem text is built first, because
        // this call overwrites `output`.
        RunLinuxShell("rmdir " + unixPath_, &output);
        return;
    }
    // Set before the size is checked, so the destructor unmounts the disk even when the check
    // below fails.
    mounted_ = true;
    ULARGE_INTEGER available{}, total{}, free{};
    // Tests that rely on a full disk need Windows to see exactly this size: 64 gives 65536 bytes.
    // tmpfs rounds up to whole pages, so with 4 KB pages a size of 10 would show as 12 KB and be
    // reported as a problem.
    if (!GetDiskFreeSpaceExA((windowsPath_ + "\\").c_str(), &available, &total, &free) ||
        total.QuadPart != static_cast<ULONGLONG>(kilobytes) * 1024) {
        problem_ = "the tmpfs at " + unixPath_ + " is mounted, but Windows sees " + std::to_string(total.QuadPart) +
                   " bytes on " + windowsPath_;
        return;
    }
}

RamDisk::~RamDisk() {
    std::string output;
    // The && keeps rmdir from running on a directory that is still mounted.
    if (mounted_) RunLinuxShell("umount " + unixPath_ + " && rmdir " + unixPath_, &output);
}

bool RamDisk::MakeReadOnly() {
    std::string output;
    // Linux refuses this remount while a file on the disk is open for writing, so close such files
    // first.
    if (!RunLinuxShell("mount -o remount,ro " + unixPath_, &output)) {
        problem_ = "remounting " + unixPath_ + " read-only failed: " + output;
        return false;
    }
    return true;
}

namespace {

// Wine runs a Linux program without making it a Windows process:
// CreateProcess succeeds, but the handles and ids it leaves in the
// PROCESS_INFORMATION are whatever lay on its stack, at times the value of
// one of this process's handles (once 0x4a, this thread's desktop, after
// which no window could be made). A handle is closed only when it is
// really the child's.
void CloseIfTheChilds(const PROCESS_INFORMATION& child) {
    using IdOf = DWORD(WINAPI*)(HANDLE);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const auto processId = reinterpret_cast<IdOf>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetProcessId")));
    const auto threadId = reinterpret_cast<IdOf>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetThreadId")));
    // GetProcessId returns 0 for a handle that is no process; requiring a non-zero child id keeps
    // that 0 from passing as a match. If the function is not found, the handle is left open rather
    // than closed on a guess.
    if (child.hProcess && child.dwProcessId && processId && processId(child.hProcess) == child.dwProcessId)
        CloseHandle(child.hProcess);
    if (child.hThread && child.dwThreadId && threadId && threadId(child.hThread) == child.dwThreadId)
        CloseHandle(child.hThread);
}

}  // namespace

// Returns true only if the script ended with status 0; `output` must not be null and receives what
// the script printed, or why it did not run. It blocks for up to 10 seconds without pumping. The
// script is placed inside double quotes on the command line, so it must hold none itself.
bool RunLinuxShell(const std::string& script, std::string* output) {
    // No handle to wait on (see above): the script says that it has ended in
    // a file of its own.
    const std::string base = "/tmp/editing-sh-" + UniqueSuffix();
    std::string done = "Z:" + base + ".done", log = "Z:" + base + ".log";
    std::replace(done.begin(), done.end(), '/', '\\');
    std::replace(log.begin(), log.end(), '/', '\\');
    // The parentheses run the script in a subshell: an `exit` in it ends only that, and the status
    // is still written to the .done file afterwards.
    std::string command = "Z:\\bin\\sh -c \"(" + script + ") >" + base + ".log 2>&1; echo $? >" + base + ".done\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        *output = "the Linux shell /bin/sh could not be started (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    CloseIfTheChilds(process);
    std::optional<std::string> code;
    WaitFor(
        [&] {
            code = ReadFileBytes(done);
            // The newline is the last thing echo writes, so a file seen while still empty or half
            // written is not taken for the result.
            return code && !code->empty() && code->back() == '\n';
        },
        10000);
    *output = ReadFileBytes(log).value_or("");
    while (!output->empty() && (output->back() == '\n' || output->back() == '\r')) output->pop_back();
    DeleteFileA(done.c_str());
    DeleteFileA(log.c_str());
    if (!code || code->empty()) {
        *output = "the shell did not finish: " + *output;
        return false;
    }
    // "0\n" gives true, "32\n" gives false.
    return std::atoi(code->c_str()) == 0;
}

// ---- Files ----

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
    std::vector<std::string> left;
    for (const std::string& name : NamesIn(folder))
        if (name.size() >= 3 && _strnicmp(name.c_str(), "vx7", 3) == 0) left.push_back(name);
    return left;
}

// ---- EditingTest ----

void EditingTest::SetUp() {
    ModuleTest::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so its failure has to be asked
    // for here.
    if (HasFatalFailure()) return;
    ASSERT_FALSE(folder_.Path().empty()) << "no batch folder could be made under the temp folder";
}

// The registry is written before the form is created, so the form starts with this folder. No
// folder removes the value, while an empty string stores an empty one. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
HWND EditingTest::OpenFormOn(const std::optional<std::string>& folder, int language) {
    if (folder) {
        EXPECT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", *folder));
    } else {
        EXPECT_TRUE(reg::DeleteValue(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"));
    }
    language_ = language;
    auto args = DefaultCreateArgs();
    args.language = language;
    HWND form = CreateForm(args);
    // What the listener heard during creation is dropped, so later checks see only what the test's
    // own steps caused.
    Listener().Clear();
    return form;
}

void EditingTest::StartOver() {
    CheckNoUnexpectedBoxes();
    ASSERT_TRUE(UnloadModule());
    ASSERT_TRUE(LoadModule());
    Listener().Clear();
}

// A failed ASSERT here leaves only this helper; the calling test goes on unless it checks for
// fatal failures.
void EditingTest::ClickOn(std::string_view control) {
    HWND hwnd = Control(control);
    ASSERT_NE(hwnd, nullptr);
    Input().Click(ScreenCentre(hwnd));
    Pump(20);
}

// Does not wait for the selection to change, so it also suits clicks that a question may hold
// back. ClickRow is the one that insists on the selection.
void EditingTest::ClickOnRow(const std::string& caption) {
    HWND list = Control("T206_ListView_BatListe");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> rows = ListViewRows(list);
    const auto it = std::find(rows.begin(), rows.end(), caption);
    ASSERT_NE(it, rows.end()) << "no row " << Quoted(caption) << " in the list";
    RECT r{};
    // LVM_GETITEMRECT reads from `left` which part of the item is wanted, then overwrites the
    // whole rectangle.
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, it - rows.begin(), reinterpret_cast<LPARAM>(&r)));
    Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
}

void EditingTest::ClickRow(const std::string& caption) {
    HWND list = Control("T206_ListView_BatListe");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> rows = ListViewRows(list);
    // Taken before the click, since handling the click may change the list.
    const int index = static_cast<int>(std::find(rows.begin(), rows.end(), caption) - rows.begin());
    ClickOnRow(caption);
    EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == index; }, 1000))
        << "the click did not select " << Quoted(caption);
}

void EditingTest::ClickOnBelowTheRows() {
    HWND list = Control("T206_ListView_BatListe");
    ASSERT_NE(list, nullptr);
    const int count = static_cast<int>(ListViewRows(list).size());
    RECT r{};
    r.left = LVIR_BOUNDS;
    // The place is worked out from the last row, so an empty list fails here.
    ASSERT_TRUE(count > 0 && SendMessageA(list, LVM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&r)));
    RECT client{};
    GetClientRect(list, &client);
    // With the last row ending at 60 in a client area 100 high, the click lands at 68; a row
    // ending at 95 would give 103, and the test fails instead of clicking outside the list.
    const int y = r.bottom + 8;
    ASSERT_LT(y, client.bottom) << "no empty part below the rows of the list";
    Input().Click(ClientToScreenPoint(list, {r.left + 8, y}));
}

void EditingTest::ClickBelowTheRows() {
    HWND list = Control("T206_ListView_BatListe");
    ASSERT_NE(list, nullptr);
    ClickOnBelowTheRows();
    EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) < 0; }, 1000)) << "the click kept the selection";
}

void EditingTest::TypeAtEnd(std::wstring_view text) {
    HWND memo = Control("T206_Memo");
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(IsWindowVisible(memo)) << "the editor is not shown";
    Input().Click(ScreenCentre(memo));
    Input().Key(VK_END, {VK_CONTROL});
    const std::string before = EditorText();
    Input().Type(text);
    // Return becomes a line break in the editor.
    std::string expected = before;
    // Each single CR or LF counts as one Return: "a\nb" is expected as "a\r\nb". A "\r\n" in the
    // text would be expected as two line breaks.
    for (char c : Ansi(text)) expected += c == '\n' || c == '\r' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(PumpUntil([&] { return EditorText() == expected; }, 1000))
        << "the editor shows " << Quoted(EditorText()) << " after typing, expected " << Quoted(expected);
}

// Does not click, so caret and selection stay as they were; the editor must already have the
// focus, for example after TypeAtEnd.
void EditingTest::PressInEditor(WORD vk, std::initializer_list<WORD> modifiers) {
    HWND memo = Control("T206_Memo");
    ASSERT_NE(memo, nullptr);
    ASSERT_EQ(FocusOf(), memo) << "the editor does not have the focus";
    Input().Key(vk, modifiers);
}

void EditingTest::EmptyTheFolderField() {
    HWND field = Control("T206_Edit_BatVerz");
    ASSERT_NE(field, nullptr);
    Input().Click(ScreenCentre(field));
    // End, then Shift+Home, selects the whole text wherever the click put the caret.
    Input().Key(VK_END);
    Input().Key(VK_HOME, {VK_SHIFT});
    Input().Key(VK_DELETE);
    EXPECT_TRUE(PumpUntil([&] { return WindowText(field).empty(); }, 1000))
        << "the folder field still shows " << Quoted(WindowText(field));
}

// Adds to the end of what the field holds and does not check the result; call EmptyTheFolderField
// first to replace the text.
void EditingTest::TypeIntoFolderField(std::wstring_view text) {
    HWND field = Control("T206_Edit_BatVerz");
    ASSERT_NE(field, nullptr);
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Input().Type(text);
}

std::string EditingTest::FolderFieldText() const { return WindowText(FindControl(Form(), "T206_Edit_BatVerz")); }

std::optional<std::string> EditingTest::StoredFolder() {
    // A value of another type counts as not stored, which keeps it apart from a stored empty
    // string.
    if (reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir") != std::optional<DWORD>(REG_SZ))
        return std::nullopt;
    return reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir");
}

Ui EditingTest::Now() const {
    HWND list = FindControl(Form(), "T206_ListView_BatListe");
    // Filled by position, so the order must match Ui: editor, Delete, Run, OK, rows, selected.
    return Ui{HasVisibleStyle(FindControl(Form(), "T206_GroupBox_Batch")),
              IsEnabled(FindControl(Form(), "T206_SpeedButton_BatDel")),
              IsEnabled(FindControl(Form(), "T206_SpeedButton_BatRUN")),
              IsEnabled(FindControl(Form(), "HotSpeedButtonOK")),
              ListViewRows(list),
              ListViewSelection(list)};
}

std::string EditingTest::EditorText() const { return WindowText(FindControl(Form(), "T206_Memo")); }

// Ends a step: it hands over the boxes seen so far and clears both them and the answers set, so
// neither reaches the next step. An unexpected box fails the test but is still returned.
std::vector<Box> EditingTest::TakeBoxes() {
    Pump(20);
    std::vector<Box> boxes;
    for (const SeenDialog& d : Dialogs().Seen()) {
        if (!d.expected) ADD_FAILURE() << "a box came that the test did not wait for: " << d.Summary();
        boxes.push_back({d.caption, d.Text(), ButtonsOf(d)});
    }
    Dialogs().ClearSeen();
    Dialogs().ClearRules();
    return boxes;
}

void EditingTest::Answer(const std::string& caption, int button, const std::string& text) {
    Dialogs().Expect({.text = text, .caption = caption, .answer = button, .times = -1});
}

// Probes whether the editor holds a new batch: saving one asks for a name, and cancelling that box
// keeps it from being saved. It also wipes earlier boxes, answers and listener records, so check
// those before calling it.
bool EditingTest::AsksForAName() {
    const Words w = Texts();
    Dialogs().ClearSeen();
    Dialogs().ClearRules();
    Dialogs().Expect({.caption = w.NameCaption(), .answer = IDCANCEL});
    Dialogs().Expect({.text = w.MissingName(), .answer = IDOK});
    Dialogs().Expect({.caption = w.SaveTitle(), .answer = IDNO, .times = -1});
    const vx::host::SaveResult saved = Module().SaveChanges();
    EXPECT_TRUE(saved.ok()) << "ModulSaveChanges raised " << (saved.exception ? saved.exception->message : "");
    const bool asked = Dialogs().CountMatching({.caption = w.NameCaption()}) > 0;
    for (const SeenDialog& d : Dialogs().Unexpected()) ADD_FAILURE() << "unexpected " << d.Summary();
    Dialogs().ClearSeen();
    Dialogs().ClearRules();
    Listener().Clear();
    return asked;
}

}  // namespace vx::test::editing
