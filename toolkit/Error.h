// The one error type of the toolkit: a message meant for the user.
#pragma once
#include <windows.h>
#include <stdexcept>
#include <string>

namespace vx {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The system's own wording for an error code, without the trailing line break.
std::string SystemMessage(DWORD code);

// "<what>: <system reason> (code N)" for the calling thread's last error.
[[noreturn]] void ThrowLastError(const std::string& what);
[[noreturn]] void ThrowSystemError(const std::string& what, DWORD code);

}  // namespace vx
