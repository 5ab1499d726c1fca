// The one error type of the toolkit: a message meant for the user, or none.
// A step that can fail returns an Error (or a Result with its value); the
// caller checks it and returns it on, and the handler's guard shows it in
// the standard error box (Application::Guard).
#pragma once
#include <windows.h>

#include <utility>

#include "Text.h"

namespace vx {

class [[nodiscard]] Error {
public:
    // No error.
    Error() = default;
    explicit Error(String message) : failed_(true), message_(std::move(message)) {}

    // True when something failed.
    explicit operator bool() const { return failed_; }
    const String& Message() const { return message_; }
    // The heap refused an allocation (NoMemory): told in the toolkit's
    // words, whatever of the message could be made.
    bool OfMemory() const { return ofMemory_; }

private:
    friend Error NoMemory();
    struct OfMemoryTag {};
    explicit Error(OfMemoryTag) : failed_(true), ofMemory_(true) {}

    bool failed_ = false;
    bool ofMemory_ = false;
    String message_;
};

// A value, or the Error that kept it from being made.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool Failed() const { return static_cast<bool>(error_); }
    Error TakeError() { return std::move(error_); }
    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    T value_{};
    Error error_;
};

// The system's own wording for an error code, without the trailing line break.
String SystemMessage(DWORD code);

// The reason for a code in words, in the language of the toolkit's texts
// where they have words for it (ToolkitTexts.h), else the system's, then
// the code: "<words> (code N)".
String ReasonText(DWORD code);

// "<what>: <reason> (code N)." for a code, or for the calling thread's last error.
Error SystemError(const String& what, DWORD code);
Error LastError(const String& what);
// What a refused allocation ends in (ToolkitTexts::noMemory); it needs no
// memory of its own.
Error NoMemory();

}  // namespace vx
