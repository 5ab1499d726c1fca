/*
 * Turns the command line into Options, one pass from left to right. Except for the help switches,
 * each option takes the next argument as its value, and numbers go through ToInt, which checks
 * syntax and range together. The first error ends the parse with a message, and options read
 * before it stay set in the result.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tryout {

namespace {

bool ToInt(const char* text, long long min, long long max, long long& value) {
    if (!text || !*text) return false;
    const char* digits = text;
    // The base is fixed rather than left to strtoll, so 010 means ten and not octal eight. $1F and
    // 0x1F both give 31, but -0x10 is refused: it is read as decimal and stops at the x.
    int base = 10;
    if (digits[0] == '$') {  // Pascal's hex notation
        base = 16;
        ++digits;
    } else if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits += 2;
    }
    // A bare $ or 0x must be refused here, since strtoll would return 0 for the empty rest and the
    // checks below would pass.
    if (!*digits) return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno and never resets it.
    errno = 0;
    value = std::strtoll(digits, &end, base);
    return errno == 0 && *end == '\0' && value >= min && value <= max;
}

}  // namespace

const char* UsageText() {
    return "TryoutHost - loads the module and drives it like the suite's host\r\n"
           "\r\n"
           "  --left N --top N --width N --height N   the form's place (screen pixels)\r\n"
           "  --os N          running Windows, 1..18 (13 = XP)\r\n"
           "  --lang N        1 English, anything else German\r\n"
           "  --caption TEXT  default: \"Batch Verwalter/Generator\", in English \"Batch Manager\"\r\n"
           "  --hint TEXT\r\n"
           "  --mask N        valid-OS mask, decimal or 0x.. hex\r\n"
           "  --helpid N\r\n"
           "  --dll PATH      the module (default: Vendix73.dll next to this program)\r\n"
           "  --screenshot PATH  capture the form to a BMP file, then end\r\n"
           "  --exit-after SECONDS  end on its own\r\n"
           "  --help\r\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    const long long kInt32Min = -2147483648LL, kInt32Max = 2147483647LL;
    // Kept apart from the text so that an empty --caption counts as given. The default has to wait
    // until after the loop because --lang may come anywhere.
    bool captionGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h" || name == "/?") {
            o.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = name.rfind("--", 0) == 0 ? "Option " + name + " needs a value"
                                             : "Unknown argument " + name;
            return false;
        }
        const char* value = argv[++i];
        long long n = 0;
        auto number = [&](long long min, long long max) {
            if (ToInt(value, min, max, n)) return true;
            error = "Bad value for " + name + ": " + value;
            return false;
        };
        auto& a = o.args;
        if (name == "--left") { if (!number(kInt32Min, kInt32Max)) return false; a.left = int(n); }
        else if (name == "--top") { if (!number(kInt32Min, kInt32Max)) return false; a.top = int(n); }
        else if (name == "--width") { if (!number(kInt32Min, kInt32Max)) return false; a.width = int(n); }
        else if (name == "--height") { if (!number(kInt32Min, kInt32Max)) return false; a.height = int(n); }
        else if (name == "--os") { if (!number(kInt32Min, kInt32Max)) return false; a.os = int(n); }
        else if (name == "--lang") { if (!number(kInt32Min, kInt32Max)) return false; a.language = int(n); }
        else if (name == "--helpid") { if (!number(kInt32Min, kInt32Max)) return false; a.helpId = int(n); }
        else if (name == "--mask") {
            // The range covers signed and unsigned spellings of 32 bits: -1 and 0xFFFFFFFF give
            // the same mask.
            if (!number(kInt32Min, 0xFFFFFFFFLL)) return false;
            a.validOsMask = static_cast<std::uint32_t>(n);
        }
        else if (name == "--caption") a.caption = value, captionGiven = true;
        else if (name == "--hint") a.hint = value;
        else if (name == "--dll") o.dll = value;
        else if (name == "--screenshot") o.screenshot = value;
        else if (name == "--exit-after") {
            char* end = nullptr;
            o.exitAfter = std::strtod(value, &end);
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // numbers. An empty value reads as 0 and fails here too.
            if (*end != '\0' || !(o.exitAfter > 0)) {
                error = std::string("Bad value for --exit-after: ") + value;
                return false;
            }
        }
        else {
            error = "Unknown option " + name;
            return false;
        }
    }
    // As the suite's host names the module: in the language it asks for.
    if (!captionGiven) o.args.caption = o.args.language == 1 ? "Batch Manager" : "Batch Verwalter/Generator";
    return true;
}

}  // namespace tryout
