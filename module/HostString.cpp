#include "HostString.h"

#include <cstdint>
#include <cstring>

vx::String ReadHostString(const char* text) {
    if (!text) return {};
    int32_t length = 0;
    std::memcpy(&length, text - 4, sizeof length);
    if (length <= 0) return {};
    vx::String copy(text, static_cast<size_t>(length));
    // Windows texts end at the first zero byte.
    if (const size_t zero = copy.find('\0'); zero != vx::String::npos) copy.Shorten(zero);
    return copy;
}
