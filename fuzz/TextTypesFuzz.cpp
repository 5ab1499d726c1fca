// The module's own string against the standard library's: the same steps on
// both, read from the input one byte each, must leave the same text, the
// closing zero in place and the same order of two texts. Steps that take a
// piece of the string itself are among them.
#include <cstdint>
#include <string>

#include "Check.h"
#include "StdText.h"

namespace {

struct Pair {
    vx::String vx;
    std::string std;
};

void Step(uint8_t op, uint8_t arg, Pair& a, const Pair& b) {
    const size_t n = a.std.size();
    const size_t at = n ? arg % (n + 1) : 0;
    const char c = static_cast<char>(arg);
    switch (op % 14) {
    case 0: a.vx += c, a.std += c; break;
    case 1: a.vx += b.vx, a.std += b.std; break;
    case 2: a.vx += a.vx, a.std += std::string(a.std); break;
    case 3: a.vx += a.vx.c_str() + at, a.std += std::string(a.std.c_str() + at); break;
    case 4: a.vx.append(a.vx.data() + at, n - at), a.std.append(std::string(a.std, at)); break;
    case 5: a.vx = a.vx + a.vx, a.std = a.std + a.std; break;
    case 6: a.vx.insert(at, a.vx), a.std.insert(at, std::string(a.std)); break;
    case 7: a.vx.erase(at, arg % 5), a.std.erase(at, arg % 5); break;
    case 8: a.vx = a.vx.substr(at, arg % 7), a.std = a.std.substr(at, arg % 7); break;
    case 9: a.vx.assign(a.vx.data() + at, n - at), a.std.assign(std::string(a.std, at)); break;
    case 10: a.vx.resize(at + arg % 9, c), a.std.resize(at + arg % 9, c); break;
    case 11: a.vx.append(arg % 9, c), a.std.append(arg % 9, c); break;
    case 12: a.vx = a.vx, a.std = std::string(a.std); break;
    default: a.vx.clear(), a.std.clear(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pair pairs[2];
    for (size_t i = 0; i + 2 < size && pairs[0].std.size() < 4096 && pairs[1].std.size() < 4096; i += 3) {
        Pair& a = pairs[data[i] & 1];
        Step(data[i + 1], data[i + 2], a, pairs[(data[i] & 1) ^ 1]);
        VX_CHECK(Std(a.vx) == a.std, "the same steps leave the same text");
        VX_CHECK(a.vx.c_str()[a.vx.size()] == '\0', "the text ends in a zero");
    }
    const int expected = pairs[0].std.compare(pairs[1].std);
    const int got = pairs[0].vx.compare(pairs[1].vx);
    VX_CHECK((got < 0) == (expected < 0) && (got == 0) == (expected == 0), "two texts order as bytes without sign");
    VX_CHECK((pairs[0].vx < pairs[1].vx) == (pairs[0].std < pairs[1].std), "operator< orders as compare does");
    return 0;
}
