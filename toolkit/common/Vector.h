// The toolkit's own growable array, with the few members the code needs,
// named as the standard library's are. No exceptions: a growth the heap
// refuses is left undone and the shortage is marked (Memory.h). No Windows
// needed.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "Memory.h"

namespace vx {

// Grows a block of `capacity` items of `itemSize` bytes to hold at least
// `count` (by half again, at least 4) and sets `capacity`; the items move
// bytewise (Memory::Reallocate). Null, with the block and capacity as they
// were, when the heap refuses. One function for every list of plain items.
void* GrowPlainItems(void* block, size_t& capacity, size_t count, size_t itemSize);

template <class T>
class Vector {
public:
    Vector() = default;
    Vector(std::initializer_list<T> items) {
        if (reserve(items.size()))
            for (const T& item : items) push_back(item);
    }
    explicit Vector(size_t count, const T& value = T()) { assign(count, value); }
    template <class It>
    Vector(It first, It last) {
        for (; first != last; ++first) push_back(*first);
    }
    Vector(const Vector& other) {
        if (reserve(other.size_))
            for (const T& item : other) push_back(item);
    }
    Vector(Vector&& other) noexcept { Swap(other); }
    ~Vector() {
        clear();
        Memory::Free(items_);
    }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            Swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        Swap(other);
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return items_; }
    const T* data() const { return items_; }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T& back() { return items_[size_ - 1]; }
    const T& back() const { return items_[size_ - 1]; }
    T* begin() { return items_; }
    T* end() { return items_ + size_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }

    bool reserve(size_t count) {
        if (count <= capacity_) return true;
        if constexpr (std::is_trivially_copyable_v<T>) {
            // Plain items move bytewise: one growing function for all of them.
            void* items = GrowPlainItems(items_, capacity_, count, sizeof(T));
            if (!items) return false;
            items_ = static_cast<T*>(items);
            return true;
        }
        size_t grown = capacity_ < 4 ? 4 : capacity_ + capacity_ / 2;
        if (grown < count) grown = count;
        auto* items = grown < static_cast<size_t>(-1) / sizeof(T)
                          ? static_cast<T*>(Memory::Allocate(grown * sizeof(T)))
                          : static_cast<T*>(Memory::Refused());
        if (!items) return false;
        for (size_t i = 0; i < size_; ++i) {
            new (items + i) T(std::move(items_[i]));
            items_[i].~T();
        }
        Memory::Free(items_);
        items_ = items;
        capacity_ = grown;
        return true;
    }
    // False when the heap refused: nothing was added then.
    bool push_back(const T& item) { return emplace_back(item); }
    bool push_back(T&& item) { return emplace_back(std::move(item)); }
    template <class... Args>
    bool emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // The new item may come from this vector: make it before growing.
            T item(std::forward<Args>(args)...);
            if (!reserve(size_ + 1)) return false;
            new (items_ + size_) T(std::move(item));
        } else {
            new (items_ + size_) T(std::forward<Args>(args)...);
        }
        ++size_;
        return true;
    }
    void pop_back() { items_[--size_].~T(); }
    bool resize(size_t count) {
        while (size_ > count) pop_back();
        if (!reserve(count)) return false;
        for (; size_ < count; ++size_) new (items_ + size_) T();
        return true;
    }
    void clear() { resize(0); }
    bool assign(size_t count, const T& value) {
        clear();
        if (!reserve(count)) return false;
        for (; size_ < count; ++size_) new (items_ + size_) T(value);
        return true;
    }
    // Removes [first, last).
    T* erase(T* first, T* last) {
        T* to = first;
        for (T* from = last; from != end(); ++from, ++to) *to = std::move(*from);
        while (end() != to) pop_back();
        return first;
    }
    T* erase(T* at) { return erase(at, at + 1); }
    // Removes every item equal to `item`.
    void remove(const T& item) {
        T* to = begin();
        for (T* from = begin(); from != end(); ++from)
            if (!(*from == item)) *to++ = std::move(*from);
        erase(to, end());
    }
    bool contains(const T& item) const {
        for (const T& each : *this)
            if (each == item) return true;
        return false;
    }
    bool insert(T* at, T item) {
        const size_t place = static_cast<size_t>(at - items_);
        if (!push_back(std::move(item))) return false;
        for (size_t i = size_ - 1; i > place; --i) std::swap(items_[i], items_[i - 1]);
        return true;
    }

    template <class It>
    bool insert(T* at, It first, It last) {
        const size_t place = static_cast<size_t>(at - items_);
        Vector tail;
        for (size_t i = place; i < size_; ++i) tail.push_back(std::move(items_[i]));
        while (size_ > place) pop_back();
        for (; first != last; ++first) push_back(*first);
        for (T& item : tail) push_back(std::move(item));
        return !Memory::Short();
    }

    friend bool operator==(const Vector& a, const Vector& b) {
        if (a.size_ != b.size_) return false;
        for (size_t i = 0; i < a.size_; ++i)
            if (!(a.items_[i] == b.items_[i])) return false;
        return true;
    }

private:
    void Swap(Vector& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* items_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace vx
