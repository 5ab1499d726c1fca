#pragma once
// Output of a GUI-subsystem program: to the standard handles when it has
// them (started from a shell or with redirection), else to the console of
// the parent when one can be attached (XP and later), else nowhere.
#include <string>

namespace tryout {

bool HasConsole();
void WriteOut(const std::string& line);  // adds CR LF
void WriteErr(const std::string& line);

}  // namespace tryout
