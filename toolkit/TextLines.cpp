/*
 * Turns bytes into text whose line breaks are CR LF, and splits overlong lines. One scan serves
 * both directions, so text already in that form comes out the same up to a zero byte. The splitter
 * is a separate pass that remembers, as positions in its output, where the current line began and
 * its last blank.
 */
#include "TextLines.h"

namespace vx {

std::string ToEditorText(std::string_view bytes, bool* cutAtZero) {
    const size_t zero = bytes.find('\0');
    if (cutAtZero) *cutAtZero = zero != std::string_view::npos;
    if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // The LF of a pair is stepped over here, or it would count as a second line break.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            text += "\r\n";
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

std::string ToFileBytes(std::string_view text) { return ToEditorText(text); }

std::string BreakLongLines(std::string_view text, size_t maxLine) {
    std::string out;
    out.reserve(text.size());
    size_t lineStart = 0;  // in `out`
    size_t lastBlank = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n' || c == '\r') {
            lineStart = out.size();
            lastBlank = std::string::npos;
            continue;
        }
        if (c == ' ') lastBlank = out.size() - 1;
        if (out.size() - lineStart > maxLine) {
            if (lastBlank != std::string::npos && lastBlank > lineStart) {
                // The break takes the blank's place: with maxLine 4, "ab cde" overflows at d and
                // ends as "ab", CR LF, "cde".
                out[lastBlank] = '\r';
                out.insert(lastBlank + 1, 1, '\n');
                lineStart = lastBlank + 2;
            } else {
                // The character just added moves to the new line: with maxLine 4, "abcdef" becomes
                // "abcd", CR LF, "ef".
                out.insert(out.size() - 1, "\r\n");
                lineStart = out.size() - 1;
            }
            lastBlank = std::string::npos;
        }
    }
    return out;
}

}  // namespace vx
