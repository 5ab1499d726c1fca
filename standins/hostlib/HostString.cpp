/*
 * Builds a text as one zeroed block of count, length, characters and end byte, and reads such a
 * text back from its character pointer.
 */
#include "HostString.h"

#include <cstring>

namespace vx::host {

HostString::HostString(std::string_view text, std::int32_t refCount) {
    const std::size_t bytes = 2 * sizeof(std::int32_t) + text.size() + 1;
    // Rounds up to whole cells: 5 characters need 8 + 5 + 1 = 14 bytes, hence 4 cells.
    const std::size_t cells = (bytes + sizeof(std::int32_t) - 1) / sizeof(std::int32_t);
    block_.reset(new std::int32_t[cells]());
    block_[0] = refCount;
    block_[1] = static_cast<std::int32_t>(text.size());
    if (!text.empty()) std::memcpy(block_.get() + 2, text.data(), text.size());
}

const char* HostString::Chars() const {
    return reinterpret_cast<const char*>(block_.get() + 2);
}

std::int32_t HostString::Length() const { return block_[1]; }
std::int32_t HostString::RefCount() const { return block_[0]; }

std::string HostString::Read(const char* chars) {
    if (!chars) return {};
    std::int32_t length = 0;
    std::memcpy(&length, chars - sizeof(std::int32_t), sizeof length);
    // Going by the length keeps zero bytes inside the text.
    return length > 0 ? std::string(chars, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace vx::host
