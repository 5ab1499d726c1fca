#include "Text.h"

namespace vx {

String ToText(long long value) {
    char digits[24];
    char* p = digits + sizeof digits;
    const bool negative = value < 0;
    unsigned long long n = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    if (negative) *--p = '-';
    return String(p, static_cast<size_t>(digits + sizeof digits - p));
}

}  // namespace vx
