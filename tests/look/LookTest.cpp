/*
 * Opens the module's form on a folder of batch files, finds rows of its list by caption, and runs
 * the try-out host as a separate process. The host's windows are found by polling: each round
 * enumerates the top-level windows, first to answer a "Big" box, then to look for the wanted one.
 * The destructor uses the same search to close the host, so the process handle must stay open
 * until then.
 */
#include "LookTest.h"

#include <commctrl.h>

namespace look {

using namespace vx::test;

HWND LookTest::CreateWithFiles(const std::vector<std::string>& names, int language) {
    for (const std::string& name : names) EXPECT_TRUE(folder_.Write(name, "@echo " + name + "\r\n")) << name;
    EXPECT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder_.Path()));
    auto args = DefaultCreateArgs();
    args.language = language;
    return CreateForm(args);
}

RECT LookTest::RowLabelOnScreen(int row) const {
    RECT label{};
    // LVM_GETITEMRECT reads the wanted part of the row from left before it overwrites the
    // rectangle.
    label.left = LVIR_LABEL;
    if (row < 0 || !SendMessageA(List(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label))) return RECT{};
    // A RECT is mapped as two points, its top-left and bottom-right corners.
    MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&label), 2);
    return label;
}

int LookTest::RowOf(const std::string& caption) const {
    const std::vector<std::string> rows = ListViewRows(List());
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == caption) return static_cast<int>(i);
    return -1;
}

void LookTest::ClickOn(const char* name) { Input().Click(ScreenCentre(Control(name))); }

Picture ScreenOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return CaptureScreen(r);
}

namespace {

struct WindowOf {
    DWORD process;
    std::string title;  // empty: the module's form (by its class)
    HWND found = nullptr;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<WindowOf*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->process || !IsWindowVisible(hwnd)) return TRUE;
    // The class is compared because the form's title changes with the language and the caption
    // option.
    const bool match = search->title.empty() ? ClassName(hwnd) == "Vx73Form" : WindowText(hwnd) == search->title;
    if (!match) return TRUE;
    search->found = hwnd;
    return FALSE;
}

BOOL CALLBACK StaticSaysBig(HWND child, LPARAM lp) {
    if (ClassName(child) != "Static" || WindowText(child) != "Big") return TRUE;
    *reinterpret_cast<bool*>(lp) = true;
    return FALSE;
}

BOOL CALLBACK AnswerBigBox(HWND hwnd, LPARAM process) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != static_cast<DWORD>(process) || !IsWindowVisible(hwnd) || ClassName(hwnd) != "#32770") return TRUE;
    bool big = false;
    EnumChildWindows(hwnd, StaticSaysBig, reinterpret_cast<LPARAM>(&big));
    // Posted, not sent, so the enumeration does not wait for the other process to handle it.
    if (big) PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

TryoutHostProcess::TryoutHostProcess(const std::string& options) {
    std::string command = "\"" + ProgramFolder() + "TryoutHost.exe\" --exit-after 60 " + options;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, ProgramFolder().c_str(), &si,
                        &pi_)) {
        ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
        // Keeps Started() false, so WaitForWindow and the destructor return at once.
        pi_ = PROCESS_INFORMATION{};
        return;
    }
    // Only the process handle is needed later, for waiting and ending.
    CloseHandle(pi_.hThread);
    pi_.hThread = nullptr;
}

TryoutHostProcess::~TryoutHostProcess() {
    if (!Started()) return;
    if (HWND host = WaitForWindow(kHostTitle, 2000)) PostMessageA(host, WM_CLOSE, 0, 0);
    // Up to 10 seconds to close by itself; after that the test fails and the process is ended by
    // force.
    if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the try-out host did not end when its window was closed";
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hProcess);
}

HWND TryoutHostProcess::WaitForWindow(const std::string& title, DWORD timeoutMs) const {
    if (!Started()) return nullptr;
    WindowOf search{pi_.dwProcessId, title};
    PumpUntil(
        [&] {
            EnumWindows(AnswerBigBox, static_cast<LPARAM>(pi_.dwProcessId));
            // EnumWindows gives FALSE when the callback stops it but also when it fails, so found
            // must be set too. On a timeout found is still null.
            return !EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search)) && search.found;
        },
        timeoutMs);
    return search.found;
}

}  // namespace look
