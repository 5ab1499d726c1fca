// Reading the host's reference-counted strings: the length comes from the
// header, the text ends at the first zero byte, nothing outside is read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Check.h"
#include "HostString.h"
#include "StdText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: the header's length field shape; the rest: the characters.
    const uint8_t mode = data[0];
    const std::string chars(reinterpret_cast<const char*>(data + 1), size - 1);
    int32_t length = static_cast<int32_t>(chars.size());
    if (mode % 4 == 1) length = -static_cast<int32_t>(mode);  // broken header: negative
    if (mode % 4 == 2) length = 0;
    // The header says fewer characters than follow: only those count.
    if (mode % 4 == 3) length = static_cast<int32_t>(chars.size() / 2);

    // Exactly header + characters + terminating zero, so ASan sees any overread.
    std::vector<char> block(8 + chars.size() + 1);
    const int32_t refCount = (mode & 0x80) ? -1 : 1;
    std::memcpy(block.data(), &refCount, 4);
    std::memcpy(block.data() + 4, &length, 4);
    std::memcpy(block.data() + 8, chars.data(), chars.size());
    block.back() = '\0';
    const std::string before(block.begin(), block.end());

    const std::string got = Std(ReadHostString(block.data() + 8));

    std::string expected = length > 0 ? chars.substr(0, static_cast<size_t>(length)) : std::string();
    if (const size_t zero = expected.find('\0'); zero != std::string::npos) expected.resize(zero);
    VX_CHECK(got == expected, "the text is the header's length of characters, up to a zero byte");
    VX_CHECK(std::string(block.begin(), block.end()) == before, "the host's string is not changed");
    VX_CHECK(ReadHostString(nullptr).empty(), "a null pointer is the empty text");
    return 0;
}
