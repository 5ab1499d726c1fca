#pragma once
// The ten arguments of ModulCreate, with the values the suite's host uses
// for this module when nothing else is asked for.
#include <cstdint>
#include <string>

namespace vx::host {

struct CreateArgs {
    std::int32_t left = 100;
    std::int32_t top = 100;
    std::int32_t width = 410;
    std::int32_t height = 460;
    std::int32_t os = 13;        // running Windows, 1..18; 13 = XP
    std::int32_t language = 0;   // 1 English, anything else German
    std::string caption = "Batch Verwalter/Generator";
    std::string hint;
    std::uint32_t validOsMask = 0x1FFFF;  // bit n-1: the tip is valid for OsType n
    std::int32_t helpId = 206;

    // How the texts travel: as constants (count -1) or counted (count 1),
    // and the empty text as a null pointer (as the host's runtime passes it)
    // or as an allocated empty string.
    bool constantStrings = true;
    bool nullForEmpty = true;
};

}  // namespace vx::host
