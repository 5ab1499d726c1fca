// The toolkit's own growable array, with the few members the code needs,
// named as the standard library's are. No exceptions: a growing step the
// heap refuses is left undone and returns false, and the list says so from
// then on (Refused): a list made by a constructor or a copy may be short.
// No Windows needed.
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
    // These say a refusal by Refused().
    Vector(std::initializer_list<T> items) {
        if (!reserve(items.size())) Refuse();
        else
            for (const T& item : items) (void)push_back(item);
    }
    explicit Vector(size_t count, const T& value = T()) { (void)assign(count, value); }
    template <class It>
    Vector(It first, It last) {
        for (; first != last; ++first)
            if (!push_back(*first)) break;
    }
    Vector(const Vector& other) : refused_(other.refused_) {
        if (!reserve(other.size_)) Refuse();
        else
            for (const T& item : other) (void)push_back(item);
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
    // True when a growth of this list, or of one it was copied from, was
    // refused: it may lack items it was to have. clear() starts it anew.
    bool Refused() const { return refused_; }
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

    // Room for `count` items; false when the heap refused it, which loses
    // nothing (the list is not Refused for it).
    [[nodiscard]] bool reserve(size_t count) {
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
                          : nullptr;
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
    [[nodiscard]] bool push_back(const T& item) { return emplace_back(item); }
    [[nodiscard]] bool push_back(T&& item) { return emplace_back(std::move(item)); }
    template <class... Args>
    [[nodiscard]] bool emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // The new item may come from this vector: make it before growing.
            T item(std::forward<Args>(args)...);
            if (!reserve(size_ + 1)) return Refuse();
            new (items_ + size_) T(std::move(item));
        } else {
            new (items_ + size_) T(std::forward<Args>(args)...);
        }
        ++size_;
        return true;
    }
    void pop_back() { items_[--size_].~T(); }
    [[nodiscard]] bool resize(size_t count) {
        Shorten(count);
        if (!reserve(count)) return Refuse();
        for (; size_ < count; ++size_) new (items_ + size_) T();
        return true;
    }
    // Keeps the first `count` items (at most all): needs no memory.
    void Shorten(size_t count) {
        while (size_ > count) pop_back();
    }
    void clear() {
        Shorten(0);
        refused_ = false;
    }
    [[nodiscard]] bool assign(size_t count, const T& value) {
        clear();
        if (!reserve(count)) return Refuse();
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
    [[nodiscard]] bool insert(T* at, T item) {
        const size_t place = static_cast<size_t>(at - items_);
        if (!push_back(std::move(item))) return false;
        for (size_t i = size_ - 1; i > place; --i) std::swap(items_[i], items_[i - 1]);
        return true;
    }

    // False when the heap refused: the list is as it was then.
    template <class It>
    [[nodiscard]] bool insert(T* at, It first, It last) {
        const size_t place = static_cast<size_t>(at - items_);
        size_t count = 0;
        for (It it = first; it != last; ++it) ++count;
        if (!reserve(size_ + count)) return Refuse();
        for (; first != last; ++first) new (items_ + size_++) T(*first);
        // The new items are at the end: turned into place.
        for (size_t done = 0; done < count; ++done)
            for (size_t i = size_ - count + done; i > place + done; --i) std::swap(items_[i], items_[i - 1]);
        return true;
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
        std::swap(refused_, other.refused_);
    }
    bool Refuse() {
        refused_ = true;
        return false;
    }

    T* items_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool refused_ = false;
};

}  // namespace vx
