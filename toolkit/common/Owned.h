// The one owner of an object made with new: deletes it when it goes.
#pragma once
#include <utility>

namespace vx {

template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* object) : object_(object) {}
    Owned(Owned&& other) noexcept : object_(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Owned() { delete object_; }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void Reset(T* object = nullptr) {
        T* old = object_;
        object_ = object;
        delete old;
    }
    T* Release() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

}  // namespace vx
