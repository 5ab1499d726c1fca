#include <gtest/gtest.h>

#include <string>

#include "Text.h"

namespace {

TEST(String, OrdersBytesAsTheStandardStringDoes) {
    // The standard string compares characters as unsigned bytes: 'ä' (0xE4)
    // after 'z', DEL (0x7F) before 0x81.
    const char* const texts[] = {"", "a", "z", "\xE4", "\x7F", "\x81", "a\xE4", "az", "a.bat", "a\x81.bat", "a\x7F.bat"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            SCOPED_TRACE(::testing::PrintToString(std::string(a)) + " against " + ::testing::PrintToString(std::string(b)));
            const int expected = std::string(a).compare(b);
            const int got = vx::String(a).compare(b);
            EXPECT_EQ(got < 0, expected < 0);
            EXPECT_EQ(got == 0, expected == 0);
            EXPECT_EQ(vx::String(a) < vx::String(b), std::string(a) < std::string(b));
        }
    }
}

}  // namespace
