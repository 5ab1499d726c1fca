/*
 * Turns Windows error codes into messages for the user: LastError hands the thread's code to
 * SystemError, which wraps the wording SystemMessage looks up.
 */
#include "Error.h"

namespace vx {

String SystemMessage(DWORD code) {
    char buf[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             0, buf, sizeof buf, nullptr);
    String text(buf, n);
    // The full stop goes too, because SystemError puts the code and its own stop after the text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) text = "unknown error";
    return text;
}

Error SystemError(const String& what, DWORD code) {
    return Error(what + ": " + SystemMessage(code) + " (code " + ToText(code) + ").");
}

Error LastError(const String& what) { return SystemError(what, GetLastError()); }

Error NoMemory() { return Error(kNoMemoryText); }

}  // namespace vx
