#pragma once
// A minimal check counter: the self-check needs no test framework.
#include <string>

namespace check {

void That(bool condition, const std::string& what);
void Equal(long long actual, long long expected, const std::string& what);
void Equal(const std::string& actual, const std::string& expected, const std::string& what);
int Passed();
int Failed();

}  // namespace check
