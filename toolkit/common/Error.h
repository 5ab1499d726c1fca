// The one error type of the toolkit: a message meant for the user, or none.
// A step that can fail returns an Error (or a Result with its value); the
// caller checks it and returns it on, and the handler's guard shows it in
// the standard error box (Application::Guard). The errors of Windows calls
// are put into words by SystemError.h.
#pragma once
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

}  // namespace vx
