/*
 * Helpers for tests that work the batch list form as a user would, with mouse and key input. A
 * test can create files with RootFile, store a folder in the registry, create the form, then click
 * rows, fields and the folder button and compare State and the listed names. RootFile and
 * CurrentDirectoryScope undo their changes in their destructors. The folder picker is driven from
 * a second thread while the test thread clicks the button that opens it.
 */
#include "BatchListFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "DirectoryPicker.h"

namespace batchlist {

using namespace vx::test;

namespace {

const char* OnOff(bool on) { return on ? "enabled" : "disabled"; }

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

HWND FindPicker() {
    for (HWND box : ProcessTopLevelWindows("#32770", true))
        if (WindowText(box) == "Select Directory") return box;
    return nullptr;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ListState& s) {
    return out << "{editor " << (s.editorShown ? "shown" : "hidden") << ", Delete " << OnOff(s.deleteEnabled)
               << ", Run " << OnOff(s.runEnabled) << ", OK " << OnOff(s.okEnabled) << "}";
}

// lstrcmpA sorts by the user's locale, not by byte value, so a.bat comes before B.bat although B
// has the smaller code. Stable sorting keeps names that compare equal in their given order.
std::vector<std::string> SortedAsLstrcmp(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    return names;
}

std::vector<std::string> NamesMatching(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already delivered the first match, hence the loop that tests at its end.
    // Folders matching the pattern are listed too, since attributes are not looked at.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return SortedAsLstrcmp(std::move(names));
}

std::string Show(const std::vector<std::string>& names) {
    std::string out = "{";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out + "}";
}

// ---- RootFile ----

RootFile::RootFile(std::string name, std::string_view bytes) : name_(std::move(name)) {
    // The names are this suite's own: one left by an aborted run is taken over.
    HANDLE file = CreateFileA(Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    made_ = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // The handle has to be closed first, because it was opened without sharing and would block the
    // deletion.
    if (!made_) DeleteFileA(Path().c_str());
}

RootFile::~RootFile() {
    if (made_) DeleteFileA(Path().c_str());
}

// ---- CurrentDirectoryScope ----

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& folder) {
    char buf[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    // With a buffer too small the result is the size needed, not a length; old_ then stays empty
    // and the destructor restores nothing.
    old_.assign(buf, n < sizeof buf ? n : 0);
    changed_ = folder.empty() || SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
    if (!old_.empty()) SetCurrentDirectoryA(old_.c_str());
}

// ---- BatchListTest ----

ListState BatchListTest::State() const {
    return ListState{HasVisibleStyle(Control("T206_GroupBox_Batch")), IsEnabled(Control("T206_SpeedButton_BatDel")),
                     IsEnabled(Control("T206_SpeedButton_BatRUN")), IsEnabled(Control("HotSpeedButtonOK"))};
}

std::optional<std::string> BatchListTest::StoredFolder() {
    if (reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir") != std::optional<DWORD>(REG_SZ))
        return std::nullopt;
    return reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir");
}

bool BatchListTest::StoreFolder(const std::string& folder) {
    return reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder);
}

bool BatchListTest::ForgetStoredFolder() { return reg::DeleteValue(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"); }

HWND BatchListTest::CreateWithFolder(const std::string& folder) {
    EXPECT_TRUE(StoreFolder(folder)) << "could not store BatchDir \"" << folder << "\"";
    return CreateForm();
}

void BatchListTest::ClickRow(int index) {
    HWND list = List();
    RECT row{};
    // LVM_GETITEMRECT reads the wanted part from left and then overwrites it with a coordinate, so
    // the code is put in again before the call in the loop.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row)))
        << "the list has no row " << index << "; rows " << Show(Rows());
    RECT client{};
    GetClientRect(list, &client);
    // Out of view: the mouse wheel scrolls it in, as a user would.
    for (int notch = 0; notch < 20 && (row.top < 0 || row.bottom > client.bottom); ++notch) {
        Input().MoveTo(ScreenCentre(list));
        INPUT wheel = {};
        wheel.type = INPUT_MOUSE;
        wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
        wheel.mi.mouseData = static_cast<DWORD>(row.top < 0 ? WHEEL_DELTA : -WHEEL_DELTA);
        Input().RunOffThread([&] { SendInput(1, &wheel, sizeof wheel); });
        row = RECT{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
    }
    // Still out of view after 20 notches: the fatal assertion leaves the function before a click
    // could hit something else.
    ASSERT_LE(row.bottom, client.bottom) << "row " << index << " is not fully in view";
    ASSERT_GE(row.top, 0) << "row " << index << " is not fully in view";
    Input().Click(ClientToScreenPoint(list, {std::min<LONG>(row.left + 30, client.right / 2), (row.top + row.bottom) / 2}));
}

void BatchListTest::ClickBelowTheRows() {
    HWND list = List();
    RECT client{};
    GetClientRect(list, &client);
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    if (count > 0) {
        RECT last{};
        last.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
        // The click lands 4 pixels above the bottom, so the rows must end more than 6 above it:
        // with a bottom of 200 it goes to 196 and the last row must end before 194.
        ASSERT_LT(last.bottom + 6, client.bottom) << "no empty part below the rows to click into";
    }
    Input().Click(ClientToScreenPoint(list, {30, client.bottom - 4}));
}

void BatchListTest::ClickInto(HWND edit) {
    Input().Click(ScreenCentre(edit));
    EXPECT_EQ(FocusOf(), edit) << "the click did not put the focus into " << Describe(edit);
}

void BatchListTest::EmptyTheFieldWithKeys() {
    ClickInto(Field());
    // End and then Shift+Home select the caret's line, which Delete removes.
    Input().Key(VK_END);
    Input().Key(VK_HOME, {VK_SHIFT});
    Input().Key(VK_DELETE);
}

// The helper thread starts before the click so that it is already looking when the dialog appears;
// it waits up to 5 seconds, notes the path first shown and runs drive on its own thread. A picker
// still visible 3 seconds after drive returns is cancelled so that the test can go on. start is
// read after join, which makes the helper's write visible. The result is empty when no picker
// appeared.
std::optional<std::string> BatchListTest::UsePicker(const std::function<void(HWND picker)>& drive) {
    Dialogs().Expect({.caption = "Select Directory", .leaveOpen = true});
    std::optional<std::string> start;
    std::atomic<bool> leftOpen{false};
    std::thread helper([&] {
        HWND picker = nullptr;
        const DWORD begin = GetTickCount();
        while (!(picker = FindPicker()) && GetTickCount() - begin < 5000) Sleep(10);
        if (!picker) return;
        // The path line is filled while the dialog starts; it is up once visible.
        start = PickerPath(picker);
        drive(picker);
        const DWORD closing = GetTickCount();
        while (IsWindow(picker) && IsWindowVisible(picker) && GetTickCount() - closing < 3000) Sleep(10);
        if (IsWindow(picker) && IsWindowVisible(picker)) {
            leftOpen = true;
            DialogWatcher::Answer(picker, IDCANCEL);
        }
    });
    Input().Click(ScreenCentre(FolderButton()));
    helper.join();
    Pump(30);
    EXPECT_TRUE(start.has_value()) << "no folder picker came up after a click on the folder button";
    EXPECT_FALSE(leftOpen) << "the folder picker was still open after the test's steps; it was cancelled";
    return start;
}

std::string PickerPath(HWND picker) { return WindowText(GetDlgItem(picker, vx::DirectoryPickerIds::kPath)); }

// Compares before it looks at the clock, so a timeout of 0 still gets one comparison. The unsigned
// subtraction stays right when the tick count wraps.
bool WaitForPickerPath(HWND picker, const std::string& path, DWORD timeoutMs) {
    const DWORD begin = GetTickCount();
    for (;;) {
        if (SameTextIgnoringCase(PickerPath(picker), path)) return true;
        if (GetTickCount() - begin > timeoutMs) return false;
        Sleep(10);
    }
}

void PressKey(WORD vk) {
    // Press and release go in one SendInput call, so no other input can fall between them.
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = vk;
        in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    // No wait: the picker's thread takes keys in the order they were sent,
    // and the callers wait for what a key does.
    SendInput(2, in, sizeof(INPUT));
}

}  // namespace batchlist
