/*
 * Observes the live form, the registry and other processes for the command tests. A form is
 * captured as plain values before and after a command, and the two captures are compared position
 * by position. A started program is recognised by exclusion: the caller collects the windows of a
 * class before the command, and a window of that class missing from that list counts as new. That
 * list must therefore be taken before the command runs.
 */
#include "CommandSupport.h"

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "ModuleTest.h"
#include "TestRegistry.h"

namespace vx::test {

// Leaves out the name, which Differences puts in front. The list part appears only with rows or a
// selection, so an empty list view prints like any other control.
std::ostream& operator<<(std::ostream& out, const ControlState& s) {
    out << "'" << s.text << "' " << (s.enabled ? "enabled" : "disabled") << ", " << (s.visible ? "visible" : "hidden")
        << ", " << s.place;
    if (!s.rows.empty() || s.selected >= 0) {
        out << ", rows [";
        for (size_t i = 0; i < s.rows.size(); ++i) out << (i ? ", " : "") << s.rows[i];
        out << "], selected " << s.selected;
    }
    return out;
}

// A name without a control still gets an entry with default values. This keeps the positions equal
// in all snapshots, so a vanished control shows as one change instead of shifting the rest.
std::vector<ControlState> SnapshotControls(HWND form) {
    std::vector<ControlState> states;
    for (const std::string& name : AllControlNames()) {
        HWND control = FindControl(form, name);
        ControlState s;
        s.name = name;
        if (control) {
            s.text = WindowText(control);
            s.enabled = IsEnabled(control);
            s.visible = HasVisibleStyle(control);
            s.place = PlaceIn(control, form);
            if (ClassName(control) == "SysListView32") {
                s.rows = ListViewRows(control);
                s.selected = ListViewSelection(control);
            }
        }
        states.push_back(s);
    }
    return states;
}

// Pairs the entries by index, and ignores what one list has beyond the other. An empty result
// means that no pair differed.
std::vector<std::string> Differences(const std::vector<ControlState>& before, const std::vector<ControlState>& after) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i]) continue;
        std::ostringstream line;
        line << before[i].name << ": " << before[i] << " -> " << after[i];
        lines.push_back(line.str());
    }
    return lines;
}

POINT ListRowCentre(HWND list, int row) {
    RECT r{};
    // The message reads from this field which part of the row is wanted, then overwrites the
    // rectangle with the answer, so it must be set before the call.
    r.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return ClientToScreenPoint(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

std::optional<std::string> ReadLastKey() { return reg::ReadString(HKEY_CURRENT_USER, reg::kRegedit, "LastKey"); }

bool WriteLastKey(const std::string& value) {
    return reg::SetString(HKEY_CURRENT_USER, reg::kRegedit, "LastKey", value);
}

LastKeyKeeper::LastKeyKeeper()
    : keyExisted_(reg::KeyExists(HKEY_CURRENT_USER, reg::kRegedit)), saved_(ReadLastKey()) {}

// Three cases: no key before, so the whole key goes with everything below it; a key with the
// value, which is written again; a key without it, where only the value is removed.
LastKeyKeeper::~LastKeyKeeper() {
    if (!keyExisted_) {
        reg::DeleteTree(HKEY_CURRENT_USER, reg::kRegedit);
    } else if (saved_) {
        WriteLastKey(*saved_);
    } else {
        reg::DeleteValue(HKEY_CURRENT_USER, reg::kRegedit, "LastKey");
    }
}

namespace {

struct ClassSearch {
    const char* className;
    std::vector<HWND> found;
};

// Returning TRUE keeps the enumeration going; FALSE would end it at the first match.
BOOL CALLBACK CollectOfClass(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    if (ClassName(hwnd) == search->className) search->found.push_back(hwnd);
    return TRUE;
}

// Empty when the process cannot be opened or its path cannot be read, as the length is then 0.
std::string ProcessImage(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return {};
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameExA(process, nullptr, path, MAX_PATH);
    CloseHandle(process);
    return std::string(path, n);
}

}  // namespace

std::vector<HWND> WindowsOfClass(const char* className) {
    ClassSearch search{className, {}};
    // The address of the local is good enough, because EnumWindows makes all its calls before it
    // returns.
    EnumWindows(CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<StartedProgram> FindNewProgramWindow(const char* className, const std::vector<HWND>& before) {
    for (HWND w : WindowsOfClass(className)) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        StartedProgram p;
        p.window = w;
        GetWindowThreadProcessId(w, &p.processId);
        p.image = ProcessImage(p.processId);
        return p;
    }
    return std::nullopt;
}

std::optional<StartedProgram> WaitForNewProgramWindow(const char* className, const std::vector<HWND>& before,
                                                      DWORD timeoutMs) {
    std::optional<StartedProgram> program;
    // The condition stores what it finds, so the result is the very window that ended the wait, or
    // none after the last try.
    PumpUntil([&] { return (program = FindNewProgramWindow(className, before)).has_value(); }, timeoutMs);
    return program;
}

// The process is opened before WM_CLOSE is posted, so the wait is for this process even if it ends
// at once. If it cannot be opened, the window alone decides. The two waits take at most 7 seconds
// together.
bool CloseProgram(const StartedProgram& program) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, program.processId);
    if (!process) return !IsWindow(program.window);
    PostMessageA(program.window, WM_CLOSE, 0, 0);
    bool gone = WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
    if (!gone) {
        // Only the process this test started: it would not close by itself.
        TerminateProcess(process, 1);
        gone = WaitForSingleObject(process, 2000) == WAIT_OBJECT_0;
    }
    CloseHandle(process);
    return gone;
}

// The image stays empty, since closing needs only the window and the process id.
void CloseNewProgramWindows(const char* className, const std::vector<HWND>& before) {
    for (HWND w : WindowsOfClass(className)) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        StartedProgram p;
        p.window = w;
        GetWindowThreadProcessId(w, &p.processId);
        CloseProgram(p);
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string WindowsRegedit() {
    char folder[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryA(folder, MAX_PATH);
    std::string path(folder, n);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path + "\\regedit.exe";
}

// A folder of that name counts too, and existing does not mean completely written.
bool WaitForFile(const std::string& path, DWORD timeoutMs) {
    return PumpUntil([&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
}

}  // namespace vx::test
