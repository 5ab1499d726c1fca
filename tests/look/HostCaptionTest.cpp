// The try-out host names the module in the language it asks for, unless a
// caption is given: what a host passes as the caption is the form's title.
#include "LookTest.h"

namespace look {
namespace {

using namespace vx::test;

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
    const bool match = search->title.empty() ? ClassName(hwnd) == "Vx73Form" : WindowText(hwnd) == search->title;
    if (!match) return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND WaitForWindow(DWORD process, const std::string& title, DWORD timeoutMs) {
    WindowOf search{process, title};
    PumpUntil([&] { return !EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search)) && search.found; },
              timeoutMs);
    return search.found;
}

// TryoutHost.exe with these options; the caption its module form shows.
std::string FormCaptionOfTryoutHost(const std::string& options) {
    std::string command = "\"" + ProgramFolder() + "TryoutHost.exe\" --exit-after 60 " + options;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, ProgramFolder().c_str(), &si,
                        &pi)) {
        ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
        return {};
    }
    CloseHandle(pi.hThread);
    std::string caption = "<no form>";
    if (HWND form = WaitForWindow(pi.dwProcessId, "", 15000)) caption = WindowText(form);
    // Closed as a user closes it; ended only if it does not go.
    if (HWND host = WaitForWindow(pi.dwProcessId, "Vendix73 Try-out Host", 2000))
        PostMessageA(host, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the try-out host did not end when its window was closed";
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hProcess);
    return caption;
}

class TryoutHostCaption : public HostTest {};

TEST_F(TryoutHostCaption, FollowsTheLanguageUnlessOneIsGiven) {
    struct Row {
        const char* options;
        const char* caption;
    };
    const Row rows[] = {
        {"", "Batch Verwalter/Generator"},
        {"--lang 0", "Batch Verwalter/Generator"},
        {"--lang 1", "Batch Manager"},
        {"--lang 1 --caption Stapel", "Stapel"},
        {"--caption Stapel --lang 1", "Stapel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("TryoutHost.exe ") + row.options);
        EXPECT_EQ(FormCaptionOfTryoutHost(row.options), row.caption);
    }
}

}  // namespace
}  // namespace look
