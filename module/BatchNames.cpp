#include "BatchNames.h"

#include <cstring>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetters(const vx::String& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != b[i]) return false;
    return true;
}

// CON, PRN, AUX, NUL; COM0 to COM9 and LPT0 to LPT9, also with a
// superscript 1, 2 or 3 (0xB9, 0xB2, 0xB3 in code page 1252); any case.
bool IsDeviceStem(const vx::String& stem) {
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (SameLetters(stem, device)) return true;
    if (stem.size() != 4) return false;
    const vx::String three = stem.substr(0, 3);
    if (!SameLetters(three, "COM") && !SameLetters(three, "LPT")) return false;
    const auto last = static_cast<unsigned char>(stem[3]);
    return (last >= '0' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
}

}  // namespace

NameFault CheckNewName(const vx::String& name, const vx::String& path) {
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || std::strchr("<>:\"|?*", c) != nullptr) return {NameFault::Character, vx::String(1, c)};
    }
    // Each part of the name, up to its first dot and without trailing
    // blanks, is what Windows compares with the device names.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == vx::String::npos) end = name.size();
        const vx::String part = name.substr(start, end - start);
        vx::String stem = part.substr(0, part.find('.'));
        while (!stem.empty() && stem.back() == ' ') stem.pop_back();
        if (IsDeviceStem(stem)) return {NameFault::Device, part};
        start = end + 1;
    }
    if (path.size() > kLongestPath) return {NameFault::TooLong, vx::ToText(path.size())};
    return {};
}

bool EndsInBat(const vx::String& name) {
    static const char kEnding[] = ".bat";
    const size_t n = sizeof kEnding - 1;
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = name[name.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kEnding[i]) return false;
    }
    return true;
}
