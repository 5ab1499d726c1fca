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

}  // namespace vx
