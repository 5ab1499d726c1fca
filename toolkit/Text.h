// The toolkit's own string: a zero-terminated, growable run of characters
// with the few members the code needs, named as the standard library's are.
// No exceptions: a growth the heap refuses is left undone and the shortage
// is marked (Memory.h). No Windows needed (the fuzz targets test code that
// uses it natively). String holds ANSI text, WideString UTF-16.
#pragma once
#include <cstddef>
#include <cstring>
#include <utility>

#include "Memory.h"

namespace vx {

template <class Char>
class BasicString {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    BasicString() = default;
    BasicString(const Char* text) { append(text, Length(text)); }
    BasicString(const Char* text, size_t count) { append(text, count); }
    BasicString(size_t count, Char c) { resize(count, c); }
    BasicString(const BasicString& other) { append(other.data(), other.size()); }
    BasicString(BasicString&& other) noexcept { Swap(other); }
    ~BasicString() { Memory::Free(chars_); }

    BasicString& operator=(const BasicString& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    BasicString& operator=(BasicString&& other) noexcept {
        Swap(other);
        return *this;
    }
    BasicString& operator=(const Char* text) { return assign(text, Length(text)); }

    const Char* c_str() const { return chars_ ? chars_ : Empty(); }
    const Char* data() const { return c_str(); }
    // Writable; size() characters and the closing zero.
    Char* data() { return chars_ ? chars_ : const_cast<Char*>(Empty()); }
    size_t size() const { return size_; }
    size_t length() const { return size_; }
    bool empty() const { return size_ == 0; }

    Char& operator[](size_t i) { return chars_[i]; }
    const Char& operator[](size_t i) const { return c_str()[i]; }
    Char& back() { return chars_[size_ - 1]; }
    Char back() const { return chars_[size_ - 1]; }
    Char front() const { return c_str()[0]; }
    Char* begin() { return data(); }
    Char* end() { return data() + size_; }
    const Char* begin() const { return data(); }
    const Char* end() const { return data() + size_; }

    void clear() { Cut(0); }
    void pop_back() { Cut(size_ - 1); }
    // Grows with copies of `c`, or cuts. False when the heap refused.
    bool resize(size_t count, Char c = Char()) {
        if (count <= size_) return Cut(count), true;
        if (!reserve(count)) return false;
        for (size_t i = size_; i < count; ++i) chars_[i] = c;
        Cut(count);
        return true;
    }
    bool reserve(size_t count) {
        if (count <= capacity_) return true;
        size_t grown = capacity_ < 8 ? 8 : capacity_ + capacity_ / 2;
        if (grown < count) grown = count;
        auto* chars = static_cast<Char*>(Memory::Reallocate(chars_, (grown + 1) * sizeof(Char)));
        if (!chars) return false;
        if (!chars_) chars[0] = Char();
        chars_ = chars;
        capacity_ = grown;
        return true;
    }

    BasicString& assign(const Char* text, size_t count) {
        if (text >= begin() && text <= end()) {  // a piece of itself
            BasicString copy(text, count);
            Swap(copy);
            return *this;
        }
        clear();
        return append(text, count);
    }
    BasicString& append(const Char* text, size_t count) {
        if (count == 0 || !reserve(size_ + count)) return *this;
        std::memmove(chars_ + size_, text, count * sizeof(Char));
        Cut(size_ + count);
        return *this;
    }
    BasicString& append(size_t count, Char c) { return resize(size_ + count, c), *this; }
    void push_back(Char c) { append(&c, 1); }
    BasicString& operator+=(const BasicString& other) { return append(other.data(), other.size()); }
    BasicString& operator+=(const Char* text) { return append(text, Length(text)); }
    BasicString& operator+=(Char c) { return append(&c, 1); }

    BasicString& insert(size_t pos, const BasicString& text) {
        BasicString out(data(), pos);
        out += text;
        out.append(data() + pos, size_ - pos);
        Swap(out);
        return *this;
    }
    BasicString& erase(size_t pos, size_t count = npos) {
        if (pos >= size_) return *this;
        if (count > size_ - pos) count = size_ - pos;
        std::memmove(chars_ + pos, chars_ + pos + count, (size_ - pos - count) * sizeof(Char));
        Cut(size_ - count);
        return *this;
    }

    BasicString substr(size_t pos, size_t count = npos) const {
        if (pos > size_) pos = size_;
        if (count > size_ - pos) count = size_ - pos;
        return BasicString(data() + pos, count);
    }

    size_t find(Char c, size_t from = 0) const {
        for (size_t i = from; i < size_; ++i)
            if (chars_[i] == c) return i;
        return npos;
    }
    size_t find(const BasicString& text, size_t from = 0) const {
        for (size_t i = from; i + text.size() <= size_; ++i)
            if (std::memcmp(chars_ + i, text.data(), text.size() * sizeof(Char)) == 0) return i;
        return npos;
    }
    size_t find_first_of(const Char* set, size_t from = 0) const {
        for (size_t i = from; i < size_; ++i)
            if (InSet(chars_[i], set)) return i;
        return npos;
    }
    size_t find_last_of(const Char* set) const {
        for (size_t i = size_; i-- > 0;)
            if (InSet(chars_[i], set)) return i;
        return npos;
    }
    size_t find_last_of(Char c) const {
        const Char set[2] = {c, Char()};
        return find_last_of(set);
    }
    bool starts_with(const BasicString& text) const {
        return text.size() <= size_ && std::memcmp(data(), text.data(), text.size() * sizeof(Char)) == 0;
    }
    // <0, 0, >0 as the characters' values order them.
    int compare(const BasicString& other) const {
        const size_t common = size_ < other.size_ ? size_ : other.size_;
        for (size_t i = 0; i < common; ++i)
            if (chars_[i] != other.chars_[i]) return chars_[i] < other.chars_[i] ? -1 : 1;
        return size_ == other.size_ ? 0 : (size_ < other.size_ ? -1 : 1);
    }

    friend bool operator==(const BasicString& a, const BasicString& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Char)) == 0;
    }
    friend bool operator==(const BasicString& a, const Char* b) { return a == BasicString(b); }
    friend bool operator<(const BasicString& a, const BasicString& b) { return a.compare(b) < 0; }

    friend BasicString operator+(BasicString a, const BasicString& b) { return std::move(a += b); }
    friend BasicString operator+(BasicString a, const Char* b) { return std::move(a += b); }
    friend BasicString operator+(BasicString a, Char b) { return std::move(a += b); }
    friend BasicString operator+(const Char* a, const BasicString& b) { return BasicString(a) += b; }
    friend BasicString operator+(Char a, const BasicString& b) { return BasicString(1, a) += b; }

    static size_t Length(const Char* text) {
        size_t n = 0;
        if (text)
            while (text[n]) ++n;
        return n;
    }

private:
    static const Char* Empty() {
        static const Char none[1] = {};
        return none;
    }
    static bool InSet(Char c, const Char* set) {
        for (; *set; ++set)
            if (*set == c) return true;
        return false;
    }
    void Cut(size_t count) {
        size_ = count;
        if (chars_) chars_[count] = Char();
    }
    void Swap(BasicString& other) noexcept {
        std::swap(chars_, other.chars_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    Char* chars_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

using String = BasicString<char>;
using WideString = BasicString<wchar_t>;

// A number in decimal digits.
String ToText(long long value);
inline String ToText(int value) { return ToText(static_cast<long long>(value)); }
inline String ToText(unsigned long value) { return ToText(static_cast<long long>(value)); }
inline String ToText(unsigned value) { return ToText(static_cast<long long>(value)); }
inline String ToText(long value) { return ToText(static_cast<long long>(value)); }
inline String ToText(unsigned long long value) { return ToText(static_cast<long long>(value)); }

// Characters someone else owns: a piece of a String or of a file's bytes.
struct TextView {
    static constexpr size_t npos = String::npos;
    const char* chars = nullptr;
    size_t count = 0;
    TextView() = default;
    TextView(const char* text, size_t n) : chars(text), count(n) {}
    TextView(const char* text) : chars(text), count(String::Length(text)) {}
    TextView(const String& text) : chars(text.data()), count(text.size()) {}
    size_t size() const { return count; }
    const char* data() const { return chars; }
    char operator[](size_t i) const { return chars[i]; }
    const char* begin() const { return chars; }
    const char* end() const { return chars + count; }
    size_t find(char c) const {
        const void* at = count ? std::memchr(chars, c, count) : nullptr;
        return at ? static_cast<size_t>(static_cast<const char*>(at) - chars) : npos;
    }
    // The first `n` characters (all, when there are fewer).
    TextView first(size_t n) const { return TextView(chars, n < count ? n : count); }
    friend bool operator==(TextView a, TextView b) {
        return a.count == b.count && std::memcmp(a.chars, b.chars, a.count) == 0;
    }
};

}  // namespace vx
