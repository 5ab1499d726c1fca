// The Info text: a header, a blank line, then one line per named bit set.
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "StdText.h"
#include "ValidForText.h"

namespace {
std::string ValidFor(int32_t mask, int32_t language) { return Std(ValidForText(mask, language)); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    int32_t mask = 0, language = 0;
    // Copied bytewise because the input need not be aligned for an int32_t; bytes past the eighth
    // are ignored.
    std::memcpy(&mask, data, 4);
    std::memcpy(&language, data + 4, 4);
    const std::string text = ValidFor(mask, language);

    // Any language other than 1 must give language 0's header, which an empty mask yields alone.
    const std::string header = language == 1 ? "Valid for:\r\n\r\n" : ValidFor(0, 0);
    VX_CHECK(text.compare(0, header.size(), header) == 0, "the text starts with the header of its language");
    size_t lines = 0;
    // Starting past the header keeps its own two line breaks out of the count.
    for (size_t i = header.size(); i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') ++lines;
    // Bits 0 to 12 have names: mask 0x2003 has three bits set but must give two lines.
    const int named = __builtin_popcount(static_cast<uint32_t>(mask) & 0x1FFFu);
    VX_CHECK(lines == static_cast<size_t>(named), "one line for each named bit, nothing for the others");
    VX_CHECK(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n", "every line ends with a line break");
    VX_CHECK(ValidFor(mask & 0x1FFF, language) == text, "bits above the thirteenth add nothing");
    return 0;
}
