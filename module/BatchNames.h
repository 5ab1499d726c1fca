// Whether Windows can take a typed name for a new batch file. Pure text
// code, no Windows needed (it is fuzzed natively, see fuzz/).
#pragma once
#include "Text.h"

// Why Windows cannot take a typed name for a new file, found before anything
// touches the disk: a character no file name may hold (a character the ANSI
// code page cannot hold arrives as '?'), a part of the name that Windows
// reserves for a device ("CON", "NUL.bat", "com1.bat", "LPT1" name the
// device, not a file in the folder), or a path longer than the ANSI file
// functions take (MAX_PATH, 260, with the closing zero). Path separators are
// allowed: the name may lead into a sub-folder.
struct NameFault {
    enum Kind { None, Character, Device, TooLong } kind = None;
    vx::String detail;  // the character, or the reserved part of the name
    explicit operator bool() const { return kind != None; }
};

inline constexpr size_t kLongestPath = 259;

// `path` is where the name leads: the folder, a backslash and the name.
NameFault CheckNewName(const vx::String& name, const vx::String& path);

// Whether the list shows a file of this name: it ends in ".bat", in any case
// (the list's search pattern is "*.bat").
bool EndsInBat(const vx::String& name);
