// The toolkit's own event handler type: holds any function or lambda of the
// signature, moves but is not copied. Calling an empty one is not allowed
// (test it first). No exceptions: when the heap refuses the handler, the
// callback stays empty and the shortage is marked (Memory.h).
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "Memory.h"

namespace vx {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F function) {
        if (void* place = Memory::Allocate(sizeof(Holder<F>))) holder_ = new (place) Holder<F>(std::move(function));
    }
    Callback(Callback&& other) noexcept : holder_(other.holder_) { other.holder_ = nullptr; }
    Callback& operator=(Callback&& other) noexcept {
        std::swap(holder_, other.holder_);
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const { return holder_ != nullptr; }
    R operator()(Args... args) const { return holder_->Call(std::forward<Args>(args)...); }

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
    void Reset() {
        if (!holder_) return;
        holder_->~Base();
        Memory::Free(holder_);
        holder_ = nullptr;
    }

    Base* holder_ = nullptr;
};

}  // namespace vx
