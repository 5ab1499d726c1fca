// The toolkit's own event handler type: holds any function or lambda of the
// signature, moves but is not copied. Calling an empty one is not allowed
// (test it first). No exceptions: when the heap refuses a handler that
// needs a block of its own, the callback stays empty (Refused says so).
#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Memory.h"

namespace vx {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
    // A small plain function (a lambda that captures `this` or one pointer,
    // a function pointer) is kept in the callback itself: no heap block and
    // no table of virtual functions for each kind of handler.
    template <class F>
    static constexpr bool kInPlace = std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(void*) &&
                                     alignof(F) <= alignof(void*);

public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F function) {
        if constexpr (kInPlace<F>) {
            new (place_) F(function);
            call_ = &CallInPlace<F>;
        } else if (void* block = Memory::Allocate(sizeof(Holder<F>))) {
            Base* held = new (block) Holder<F>(std::move(function));
            std::memcpy(place_, &held, sizeof held);
            call_ = &CallHeld;
        } else {
            refused_ = true;
        }
    }
    // The place is copied as bytes: what lives there is trivially copyable
    // (or the holder's address).
    Callback(Callback&& other) noexcept : call_(other.call_), refused_(other.refused_) {
        std::memcpy(place_, other.place_, sizeof place_);
        other.call_ = nullptr;
    }
    Callback& operator=(Callback&& other) noexcept {
        unsigned char mine[sizeof place_];
        std::memcpy(mine, place_, sizeof place_);
        std::memcpy(place_, other.place_, sizeof place_);
        std::memcpy(other.place_, mine, sizeof place_);
        std::swap(call_, other.call_);
        std::swap(refused_, other.refused_);
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    // Empty because the heap refused the function's block.
    bool Refused() const { return refused_; }
    R operator()(Args... args) const { return call_(place_, std::forward<Args>(args)...); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual R Call(Args... args) = 0;
    };
    template <class F>
    struct Holder final : Base {
        explicit Holder(F&& f) : function(std::move(f)) {}
        R Call(Args... args) override { return function(std::forward<Args>(args)...); }
        F function;
    };
    using Caller = R (*)(unsigned char*, Args...);

    static Base* Held(unsigned char* place) {
        Base* held;
        std::memcpy(&held, place, sizeof held);
        return held;
    }
    template <class F>
    static R CallInPlace(unsigned char* place, Args... args) {
        return (*std::launder(reinterpret_cast<F*>(place)))(std::forward<Args>(args)...);
    }
    static R CallHeld(unsigned char* place, Args... args) { return Held(place)->Call(std::forward<Args>(args)...); }

    void Reset() {
        if (call_ == &CallHeld) {
            Base* held = Held(place_);
            held->~Base();
            Memory::Free(held);
        }
        call_ = nullptr;
    }

    // The function itself, or the address of the heap holder of a larger one.
    alignas(void*) mutable unsigned char place_[sizeof(void*)] = {};
    Caller call_ = nullptr;
    bool refused_ = false;
};

}  // namespace vx
