#pragma once
// A text in the host runtime's string form, as the module receives it:
//   [int32 reference count][int32 length][characters][zero byte]
// The module is handed a pointer to the first character. -1 as the count
// marks a constant; the host passes a null pointer for the empty text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vx::host {

class HostString {
public:
    static constexpr std::int32_t kConstant = -1;

    explicit HostString(std::string_view text, std::int32_t refCount = kConstant);
    static HostString Constant(std::string_view text) { return HostString(text, kConstant); }
    static HostString Counted(std::string_view text) { return HostString(text, 1); }

    HostString(HostString&&) noexcept = default;
    HostString& operator=(HostString&&) noexcept = default;
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    // The pointer the host passes: null for the empty text, as its runtime does.
    const char* Pointer() const { return Length() == 0 ? nullptr : Chars(); }
    // The characters, never null (an empty text still has its header and zero).
    const char* Chars() const;
    std::int32_t Length() const;
    std::int32_t RefCount() const;

    // Reads a text in this form back through its length header (null: empty).
    static std::string Read(const char* chars);

private:
    std::unique_ptr<std::int32_t[]> block_;  // int32 cells keep the header aligned
};

}  // namespace vx::host
