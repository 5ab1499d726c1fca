#include "BatchNames.h"

#include <cstring>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetters(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != b[i]) return false;
    return true;
}

// CON, PRN, AUX, NUL; COM0 to COM9 and LPT0 to LPT9, also with a
// superscript 1, 2 or 3 (0xB9, 0xB2, 0xB3 in code page 1252); any case.
bool IsDeviceStem(const std::string& stem) {
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (SameLetters(stem, device)) return true;
    if (stem.size() != 4) return false;
    const std::string three = stem.substr(0, 3);
    if (!SameLetters(three, "COM") && !SameLetters(three, "LPT")) return false;
    const auto last = static_cast<unsigned char>(stem[3]);
    return (last >= '0' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
}

}  // namespace

NameFault CheckNewName(const std::string& name, const std::string& path) {
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || std::strchr("<>:\"|?*", c) != nullptr) return {NameFault::Character, std::string(1, c)};
    }
    // Each part of the name, up to its first dot and without trailing
    // blanks, is what Windows compares with the device names.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        std::string stem = part.substr(0, part.find('.'));
        while (!stem.empty() && stem.back() == ' ') stem.pop_back();
        if (IsDeviceStem(stem)) return {NameFault::Device, part};
        start = end + 1;
    }
    if (path.size() > kLongestPath) return {NameFault::TooLong, std::to_string(path.size())};
    return {};
}
