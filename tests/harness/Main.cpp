// main() of the Windows test programs: no system error boxes for a failed
// load or a crash (a test must fail, not wait for a click), a crash that
// always ends the program with a failing exit code, one line about the
// screen the run sees, the child mode of ChildLoad.h, and a host that says
// it is DPI aware when VX_DPI_AWARE=1.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "ChildLoad.h"
#include "Texts.h"

namespace {

bool g_declaredDpiAware = false;

class ScreenFacts : public ::testing::Environment {
public:
    void SetUp() override {
        std::printf("[ screen   ] %d x %d, %d dpi%s, ANSI code page %u\n", GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN), vx::test::ScreenDpi(),
                    g_declaredDpiAware ? " (the program said it is DPI aware)" : "",
                    GetACP());
        std::fflush(stdout);
    }
};

// Under Wine a crash in a program with windows (its debugger runs, prints
// its backtrace and ends the program) could leave an exit code of 0, and
// the test counted as passed. The program ends itself here first.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* r = info->ExceptionRecord;
    std::printf("[ CRASH    ] unhandled exception 0x%08lx at %p: the program ends here\n",
                static_cast<unsigned long>(r->ExceptionCode), r->ExceptionAddress);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// What a DPI-aware host does first thing: Windows from Vista on (and Wine
// 10, unlike Wine 8) give a process that does not say so 96 dpi whatever
// the screen has. SetProcessDPIAware came with Vista: looked up,
// so that the program still starts on XP, where every process gets the
// screen's resolution anyway.
void DeclareDpiAwarenessIfAsked() {
    char value[8] = {};
    if (GetEnvironmentVariableA("VX_DPI_AWARE", value, sizeof value) == 0 || lstrcmpA(value, "1") != 0) return;
    using SetAwareFn = BOOL(WINAPI*)();
    const auto setAware = reinterpret_cast<SetAwareFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware")));
    g_declaredDpiAware = setAware && setAware();
}

}  // namespace

int main(int argc, char** argv) {
    DeclareDpiAwarenessIfAsked();
    int childExit = 0;
    if (vx::test::RunChildLoad(argc, argv, childExit)) return childExit;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScreenFacts);
    return RUN_ALL_TESTS();
}
