#pragma once
// Runs a call into the module under a structured-exception frame of its own,
// the way a Pascal host's try/except does: an exception that the module does
// not handle itself ends the call and comes back as a value. g++ cannot catch
// these (catch (...) does not see them), so the frame is registered by hand.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vx::host {

// The code the module raises when saving fails; ExceptionInformation[0]
// points to a zero-terminated ANSI message.
constexpr DWORD kModuleExceptionCode = 0xE0564D58;

struct StructuredException {
    DWORD code = 0;
    const void* address = nullptr;  // where it was raised
    DWORD flags = 0;                // EXCEPTION_NONCONTINUABLE and the like
    std::string message;            // the module's message, or a description

    bool FromModule() const { return code == kModuleExceptionCode; }
};

// Runs fn(arg). fn must not own anything that needs destroying: when an
// exception ends it, its frames are abandoned without C++ unwinding.
// Breakpoints, single steps and stack overflows are left to the system.
std::optional<StructuredException> RunGuarded(void (*fn)(void*), void* arg);

// Describes a code that is not the module's, e.g. "access violation".
std::string DescribeExceptionCode(DWORD code);

}  // namespace vx::host
