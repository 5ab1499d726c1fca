/*
 * Normalises line breaks to CR LF and splits long lines, reading borrowed characters and building
 * a new String. ToFileBytes goes through the editor conversion, so it too stops at a zero byte.
 * The splitter measures lines in its output, where inserted breaks shift positions away from those
 * of the input.
 */
#include "TextLines.h"

namespace vx {

String ToEditorText(TextView bytes, bool* cutAtZero) {
    const size_t zero = bytes.find('\0');
    if (cutAtZero) *cutAtZero = zero != TextView::npos;
    if (zero != TextView::npos) bytes = bytes.first(zero);
    String text;
    (void)text.reserve(bytes.size() + bytes.size() / 16);  // a guess: the text grows as it needs
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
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

String ToFileBytes(TextView text) { return ToEditorText(text); }

String BreakLongLines(TextView text, size_t maxLine) {
    String out;
    (void)out.reserve(text.size());  // a guess: the text grows as it needs
    size_t lineStart = 0;  // in `out`
    size_t lastBlank = String::npos;
    for (char c : text) {
        out += c;
        if (c == '\n' || c == '\r') {
            lineStart = out.size();
            lastBlank = String::npos;
            continue;
        }
        // Noted before the length test, so a blank that itself overflows the line can become the
        // break.
        if (c == ' ') lastBlank = out.size() - 1;
        if (out.size() - lineStart > maxLine) {
            // A blank at the very start of the line is passed over, as breaking there would leave
            // an empty line.
            if (lastBlank != String::npos && lastBlank > lineStart) {
                out[lastBlank] = '\r';
                out.insert(lastBlank + 1, "\n");
                // What followed the blank already counts toward the new line: after "ab cd"
                // splits, it starts at 4 and holds 2 characters.
                lineStart = lastBlank + 2;
            } else {
                out.insert(out.size() - 1, "\r\n");
                lineStart = out.size() - 1;
            }
            lastBlank = String::npos;
        }
    }
    return out;
}

}  // namespace vx
