/*
 * Converts text between code pages, line-break styles and hex for the tests, and reads two facts
 * from the system: a help text out of a DLL and the screen's resolution. The functions share no
 * state.
 */
#include "Texts.h"

#include <windows.h>

#include <cstdio>

#include "TempFolder.h"

namespace vx::test {

std::string Ansi(std::wstring_view text) {
    if (text.empty()) return {};
    // The explicit length leaves the terminator out of the count, so the string gets its exact
    // size. A failed count of 0 yields an empty string.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring WideOf(std::string_view ansi) {
    if (ansi.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), n);
    return out;
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // Skips the LF of a pair so that it counts once: "a\r\nb" keeps one break, while
            // "a\n\rb" gets two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    char cell[4];
    // Unsigned, because a negative char would be sign-extended: FC would print as FFFFFFFC and be
    // cut to fit the cell.
    for (unsigned char c : bytes) {
        std::snprintf(cell, sizeof cell, "%02X", c);
        out += (out.empty() ? "" : " ") + std::string(cell);
    }
    return out;
}

std::optional<std::string> LibraryHelpText(int helpId, int kind) {
    // A reference of our own, dropped again: a test of loading without the
    // library must not find it still mapped.
    HMODULE library = LoadLibraryA((ProgramFolder() + "Merotext.dll").c_str());
    if (!library) return std::nullopt;
    using Fn = const char*(__stdcall*)(int, int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, "GetHelpText")));
    const char* text = fn ? fn(helpId, kind) : nullptr;
    std::optional<std::string> copy;
    // Copied before FreeLibrary, since the pointer may lead into the DLL's own memory.
    if (text) copy = std::string(text);
    FreeLibrary(library);
    return copy;
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi;
}

}  // namespace vx::test
