/*
 * Growing, editing, comparing and searching for the toolkit's strings, and decimal text for
 * numbers. A string is one block with its size, capacity and refusal flag. Growth goes through
 * reserve, the one place here that asks the heap for memory; the new characters are written next,
 * and Cut then sets the size and the closing zero. When reserve fails, append and resize leave the
 * characters as they were and set the flag.
 */
#include "Text.h"

#include <type_traits>

namespace vx {

template <class Char>
bool BasicString<Char>::resize(size_t count, Char c) {
    if (count <= size_) return Cut(count), true;
    if (!reserve(count)) return refused_ = true, false;
    for (size_t i = size_; i < count; ++i) chars_[i] = c;
    Cut(count);
    return true;
}

template <class Char>
bool BasicString<Char>::reserve(size_t count) {
    if (count <= capacity_) return true;
    // Growing by half keeps repeated appends cheap: one character at a time, capacities run 8, 12,
    // 18.
    size_t grown = capacity_ < 8 ? 8 : capacity_ + capacity_ / 2;
    if (grown < count) grown = count;
    // The extra place is for the closing zero, which capacity_ does not count; the bound keeps the
    // byte count from overflowing.
    auto* chars = grown < npos / sizeof(Char) - 1
                      ? static_cast<Char*>(Memory::Reallocate(chars_, (grown + 1) * sizeof(Char)))
                      : nullptr;
    if (!chars) return false;
    // A first block arrives with unset contents, so it needs its zero before anyone reads c_str().
    if (!chars_) chars[0] = Char();
    chars_ = chars;
    capacity_ = grown;
    return true;
}

template <class Char>
BasicString<Char>& BasicString<Char>::assign(const Char* text, size_t count) {
    if (text >= begin() && text <= end()) {  // a piece of itself
        // Clearing first would put a zero over the first character, which may belong to the piece.
        BasicString copy(text, count);
        Swap(copy);
        return *this;
    }
    clear();
    return append(text, count);
}

template <class Char>
BasicString<Char>& BasicString<Char>::append(const Char* text, size_t count) {
    if (count == 0) return *this;
    // A piece of itself (s += s) is found again after the growth moved it.
    const bool own = chars_ && text >= chars_ && text <= chars_ + size_;
    const size_t from = own ? static_cast<size_t>(text - chars_) : 0;
    if (!reserve(size_ + count)) return refused_ = true, *this;
    if (own) text = chars_ + from;
    std::memmove(chars_ + size_, text, count * sizeof(Char));
    Cut(size_ + count);
    return *this;
}

template <class Char>
BasicString<Char>& BasicString<Char>::insert(size_t pos, const BasicString& text) {
    // The old text is only read until Swap, so `text` may be this very string. `pos` must not
    // exceed size_, as the tail's length is unsigned.
    BasicString out(data(), pos);
    out.refused_ = refused_;
    out += text;
    out.append(data() + pos, size_ - pos);
    Swap(out);
    return *this;
}

template <class Char>
BasicString<Char>& BasicString<Char>::erase(size_t pos, size_t count) {
    if (pos >= size_) return *this;
    // Compared with what is left, because pos + count would wrap when count is npos.
    if (count > size_ - pos) count = size_ - pos;
    // Erasing 2 at position 1 of "abcdef" moves "def" down and leaves "adef".
    std::memmove(chars_ + pos, chars_ + pos + count, (size_ - pos - count) * sizeof(Char));
    Cut(size_ - count);
    return *this;
}

template <class Char>
BasicString<Char> BasicString<Char>::substr(size_t pos, size_t count) const {
    if (pos > size_) pos = size_;
    if (count > size_ - pos) count = size_ - pos;
    BasicString part(data() + pos, count);
    part.refused_ = part.refused_ || refused_;
    return part;
}

template <class Char>
size_t BasicString<Char>::find(Char c, size_t from) const {
    for (size_t i = from; i < size_; ++i)
        if (chars_[i] == c) return i;
    return npos;
}

template <class Char>
size_t BasicString<Char>::find(const BasicString& text, size_t from) const {
    // An empty text is found at `from` itself, provided that is not past the end.
    for (size_t i = from; i + text.size() <= size_; ++i)
        if (Same(data() + i, text.data(), text.size())) return i;
    return npos;
}

namespace {
template <class Char>
bool InSet(Char c, const Char* set) {
    // The zero ends the set, so a zero character is never matched.
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}
}  // namespace

template <class Char>
size_t BasicString<Char>::find_first_of(const Char* set, size_t from) const {
    for (size_t i = from; i < size_; ++i)
        if (InSet(chars_[i], set)) return i;
    return npos;
}

template <class Char>
size_t BasicString<Char>::find_last_of(const Char* set) const {
    // The test comes before the decrement, so index 0 is still looked at and an empty string gives
    // npos.
    for (size_t i = size_; i-- > 0;)
        if (InSet(chars_[i], set)) return i;
    return npos;
}

template <class Char>
int BasicString<Char>::compare(const BasicString& other) const {
    // Bytes without their sign, as the standard string orders them: "\xE4" after "z".
    using Unit = std::conditional_t<std::is_same_v<Char, char>, unsigned char, Char>;
    const size_t common = size_ < other.size_ ? size_ : other.size_;
    for (size_t i = 0; i < common; ++i) {
        const Unit a = static_cast<Unit>(chars_[i]), b = static_cast<Unit>(other.chars_[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    // With equal beginnings the shorter one orders first: "ab" before "abc".
    return size_ == other.size_ ? 0 : (size_ < other.size_ ? -1 : 1);
}

// The header declares both kinds extern, so their members are instantiated here, after the
// definitions.
template class BasicString<char>;
template class BasicString<wchar_t>;

namespace {
String Digits(unsigned long n, bool negative) {
    char digits[24];
    // Filled from the back because the lowest digit comes out first: 405 stores 5, 0, 4. The do
    // loop gives zero its one digit.
    char* p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    if (negative) *--p = '-';
    return String(p, static_cast<size_t>(digits + sizeof digits - p));
}
}  // namespace

String ToText(unsigned long value) { return Digits(value, false); }

String ToText(long value) {
    // Negated as unsigned because the smallest long has no positive counterpart: with 32 bits,
    // -2147483648 gives 2147483648.
    return value < 0 ? Digits(0ul - static_cast<unsigned long>(value), true) : Digits(static_cast<unsigned long>(value), false);
}

}  // namespace vx
