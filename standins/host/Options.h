#pragma once
// The try-out host's command line.
#include <string>

#include "hostlib/CreateArgs.h"

namespace tryout {

struct Options {
    vx::host::CreateArgs args;
    std::string dll;          // empty: Vendix73.dll next to the program
    std::string screenshot;   // capture the form to this BMP file and end
    double exitAfter = 0;     // seconds; 0: run until closed
    bool help = false;
};

// False with a message in `error` on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();

}  // namespace tryout
