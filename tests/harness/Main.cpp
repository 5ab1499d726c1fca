// main() of the Windows test programs: no system error boxes for a failed
// load or a crash (a test must fail, not wait for a click), one line about
// the screen the run sees, and the child mode of ChildLoad.h.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "ChildLoad.h"
#include "Texts.h"

namespace {

class ScreenFacts : public ::testing::Environment {
public:
    void SetUp() override {
        std::printf("[ screen   ] %d x %d, %d dpi, ANSI code page %u\n", GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN), vx::test::ScreenDpi(), GetACP());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int childExit = 0;
    if (vx::test::RunChildLoad(argc, argv, childExit)) return childExit;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ScreenFacts);
    return RUN_ALL_TESTS();
}
