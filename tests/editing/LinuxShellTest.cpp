// The Linux shell that the save faults make their small disks with: starting
// it must leave the handles of this process alone. Wine runs a Linux program
// without making it a Windows process: CreateProcess succeeds, but what it
// leaves in the PROCESS_INFORMATION is whatever lay on its stack. Closing
// those values once closed this thread's desktop (0x4a, i.e. handle 0x48),
// and the next form could not be made ("Invalid handle"); which values lie
// there depends on what ran before, in the process and in the Wine session.
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test::editing;

// The handle values of this process that are open now.
std::vector<HANDLE> OpenHandles() {
    std::vector<HANDLE> open;
    for (UINT_PTR value = 4; value < 0x4000; value += 4) {
        const HANDLE h = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (GetHandleInformation(h, &flags)) open.push_back(h);
    }
    return open;
}

TEST(LinuxShell, LeavesTheHandlesOfThisProcessAlone) {
    ASSERT_NE(GetThreadDesktop(GetCurrentThreadId()), nullptr);
    const std::vector<HANDLE> before = OpenHandles();
    ASSERT_FALSE(before.empty());
    for (int i = 0; i < 5; ++i) {
        std::string output;
        ASSERT_TRUE(RunLinuxShell("true", &output)) << output;
    }
    for (HANDLE h : before) {
        DWORD flags = 0;
        EXPECT_TRUE(GetHandleInformation(h, &flags)) << "handle " << h << " was closed by starting the shell";
    }
    HWND window = CreateWindowExA(0, "STATIC", "a window", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr) << "no window can be made (error " << GetLastError() << ")";
    if (window) DestroyWindow(window);
}

}  // namespace
