/*
 * Keeps two process-wide counters that That alone changes; both Equal overloads build a message
 * with the two values and pass the comparison on to it.
 */
#include "Checks.h"

#include <cstdio>

namespace check {

namespace {
int g_passed = 0, g_failed = 0;
}

void That(bool condition, const std::string& what) {
    if (condition) {
        ++g_passed;
        return;
    }
    ++g_failed;
    std::printf("FAILED: %s\n", what.c_str());
    // Flushed at once, so the line is out even if a later check crashes the process.
    std::fflush(stdout);
}

void Equal(long long actual, long long expected, const std::string& what) {
    That(actual == expected, what + " (got " + std::to_string(actual) + ", expected " +
                                 std::to_string(expected) + ")");
}

void Equal(const std::string& actual, const std::string& expected, const std::string& what) {
    That(actual == expected, what + " (got \"" + actual + "\", expected \"" + expected + "\")");
}

int Passed() { return g_passed; }
int Failed() { return g_failed; }

}  // namespace check
