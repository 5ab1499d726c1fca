/*
 * Composes error messages from a Windows error code, in layers: SystemMessage gets the system's
 * text, ReasonText prefers the toolkit's own words and adds the code, and SystemError puts the
 * caller's sentence in front. NoMemory bypasses these layers.
 */
#include "SystemError.h"

#include "ToolkitTexts.h"

namespace vx {

String SystemMessage(DWORD code) {
    char buf[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             0, buf, sizeof buf, nullptr);
    String text(buf, n);
    // The full stop goes too, since SystemError sets its own: "Access is denied.\r\n" ends up as
    // "Access is denied (code 5)."
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) text = Texts().unknownReason;
    return text;
}

String ReasonText(DWORD code) {
    const ToolkitTexts& texts = Texts();
    String words;
    for (size_t i = 0; i < texts.reasonCount; ++i)
        if (texts.reasons[i].code == code) words = texts.reasons[i].words;
    if (words.empty()) words = SystemMessage(code);
    return words + " (" + texts.code + " " + ToText(code) + ")";
}

Error SystemError(const String& what, DWORD code) { return Error(what + ": " + ReasonText(code) + "."); }

// The code is read before SystemError makes Windows calls that could replace it.
Error LastError(const String& what) { return SystemError(what, GetLastError()); }

Error NoMemory() {
    Error e{Error::OfMemoryTag{}};
    e.message_ = Texts().noMemory;
    return e;
}

}  // namespace vx
