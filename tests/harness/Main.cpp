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

// Wine's Recycle Bin is the user's XDG trash. The tests' deletions must not
// fill the trash of whoever runs them: it is put where none can be (a
// folder of this process's that is never made), and a test that looks at
// the Recycle Bin points it at a folder of its own.
void NoTrashOfTheUsers() {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return;  // not under Wine
    wchar_t temp[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, temp)) return;
    wchar_t place[MAX_PATH + 64] = {};
    wsprintfW(place, L"%sno-trash-%lu", temp, GetCurrentProcessId());
    char* unix = unixName(place);
    if (!unix) return;
    SetEnvironmentVariableA("XDG_DATA_HOME", unix);
    HeapFree(GetProcessHeap(), 0, unix);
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
    NoTrashOfTheUsers();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScreenFacts);
    return RUN_ALL_TESTS();
}
