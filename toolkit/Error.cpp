#include "Error.h"

namespace vx {

std::string SystemMessage(DWORD code) {
    char buf[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             0, buf, sizeof buf, nullptr);
    std::string text(buf, n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) text = "unknown error";
    return text;
}

void ThrowSystemError(const std::string& what, DWORD code) {
    throw Error(what + ": " + SystemMessage(code) + " (code " + std::to_string(code) + ").");
}

void ThrowLastError(const std::string& what) { ThrowSystemError(what, GetLastError()); }

}  // namespace vx
