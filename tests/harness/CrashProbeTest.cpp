// A test program that crashes, for the test of the harness itself
// (expect-crash.sh): a crash inside a case with the module loaded and its
// threads running must end the program with a failing exit code.
#include "ModuleTest.h"

namespace {

class CrashProbe : public vx::test::ModuleTest {};

TEST_F(CrashProbe, WritesThroughANullPointer) {
    ASSERT_NE(CreateForm(), nullptr);
    *static_cast<volatile int*>(nullptr) = 1;
}

}  // namespace
