// The toolkit's own string: a zero-terminated, growable run of characters
// with the few members the code needs, named as the standard library's are.
// No exceptions: a growth the heap refuses is left undone, and the string
// says so from then on (Refused), as does every string made from it. No
// Windows needed (the fuzz targets test code that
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
    BasicString(size_t count, Char c) { (void)resize(count, c); }
    BasicString(const BasicString& other) : refused_(other.refused_) { append(other.data(), other.size()); }
    BasicString(BasicString&& other) noexcept { Swap(other); }
    ~BasicString() { Memory::Free(chars_); }

    BasicString& operator=(const BasicString& other) {
        if (this != &other) {
            assign(other.data(), other.size());
            refused_ = refused_ || other.refused_;
        }
        return *this;
    }
    BasicString& operator=(BasicString&& other) noexcept {
        Swap(other);
        return *this;
    }
    BasicString& operator=(const Char* text) { return assign(text, Length(text)); }

    const Char* c_str() const { return chars_ ? chars_ : kNone; }
    const Char* data() const { return c_str(); }
    // Writable; size() characters and the closing zero.
    Char* data() { return chars_ ? chars_ : const_cast<Char*>(kNone); }
    size_t size() const { return size_; }
    size_t length() const { return size_; }
    bool empty() const { return size_ == 0; }
    // True when the heap refused a growth of this string, or of one it was
    // made from: it is not the whole text it was to be. A new value (assign,
    // clear) starts whole.
    bool Refused() const { return refused_; }
    // Marks a text made from a refused one (a conversion) as refused too.
    void Refuse() { refused_ = true; }

    Char& operator[](size_t i) { return data()[i]; }
    const Char& operator[](size_t i) const { return c_str()[i]; }
    Char& back() { return chars_[size_ - 1]; }
    Char back() const { return chars_[size_ - 1]; }
    Char front() const { return c_str()[0]; }
    Char* begin() { return data(); }
    Char* end() { return data() + size_; }
    const Char* begin() const { return data(); }
    const Char* end() const { return data() + size_; }

    void clear() {
        Cut(0);
        refused_ = false;
    }
    void pop_back() { Cut(size_ - 1); }
    // Grows with copies of `c`, or cuts. False when the heap refused (the
    // string is Refused then).
    [[nodiscard]] bool resize(size_t count, Char c = Char());
    // Room for `count` characters; false when the heap refused it, which
    // loses nothing (the string is not Refused for it).
    [[nodiscard]] bool reserve(size_t count);
    // Keeps the first `count` characters (at most all): needs no memory.
    void Shorten(size_t count) {
        if (count < size_) Cut(count);
    }

    BasicString& assign(const Char* text, size_t count);
    BasicString& append(const Char* text, size_t count);
    BasicString& append(size_t count, Char c) { return (void)resize(size_ + count, c), *this; }
    void push_back(Char c) { append(&c, 1); }
    BasicString& operator+=(const BasicString& other) {
        refused_ = refused_ || other.refused_;
        return append(other.data(), other.size());
    }
    BasicString& operator+=(const Char* text) { return append(text, Length(text)); }
    BasicString& operator+=(Char c) { return append(&c, 1); }

    BasicString& insert(size_t pos, const BasicString& text);
    BasicString& erase(size_t pos, size_t count = npos);
    BasicString substr(size_t pos, size_t count = npos) const;

    size_t find(Char c, size_t from = 0) const;
    size_t find(const BasicString& text, size_t from = 0) const;
    size_t find_first_of(const Char* set, size_t from = 0) const;
    size_t find_last_of(const Char* set) const;
    size_t find_last_of(Char c) const {
        const Char set[2] = {c, Char()};
        return find_last_of(set);
    }
    bool starts_with(const BasicString& text) const {
        return text.size() <= size_ && Same(data(), text.data(), text.size());
    }
    // <0, 0, >0 as the characters' values order them (a char's without its sign).
    int compare(const BasicString& other) const;

    friend bool operator==(const BasicString& a, const BasicString& b) {
        return a.size() == b.size() && Same(a.data(), b.data(), a.size());
    }
    friend bool operator==(const BasicString& a, const Char* b) {
        const size_t n = Length(b);
        return a.size() == n && Same(a.data(), b, n);
    }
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
    static constexpr Char kNone[1] = {};
    static bool Same(const Char* a, const Char* b, size_t count) {
        return std::memcmp(a, b, count * sizeof(Char)) == 0;
    }
    void Cut(size_t count) {
        size_ = count;
        if (chars_) chars_[count] = Char();
    }
    void Swap(BasicString& other) noexcept {
        std::swap(chars_, other.chars_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(refused_, other.refused_);
    }

    Char* chars_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool refused_ = false;
};

// The members above that are not written out here are in Text.cpp, made
// once for each of the two kinds of characters.
extern template class BasicString<char>;
extern template class BasicString<wchar_t>;

using String = BasicString<char>;
using WideString = BasicString<wchar_t>;

// A number in decimal digits (every number the module shows fits 32 bits).
String ToText(long value);
inline String ToText(int value) { return ToText(static_cast<long>(value)); }
String ToText(unsigned long value);
inline String ToText(unsigned value) { return ToText(static_cast<unsigned long>(value)); }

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
