/*
 * Writes lines to the standard output or error handle of a process that may have been started
 * without a console. Writing and asking for a console both begin with the same one-time attempt to
 * attach the parent's, so callers need no set-up call.
 */
#include "Console.h"

#include <windows.h>

namespace tryout {

namespace {

bool Usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

// AttachConsole exists from XP on: looked up, never imported.
void AttachParentConsoleOnce() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    // Output that already goes somewhere, such as a redirected file, is left alone.
    if (Usable(GetStdHandle(STD_OUTPUT_HANDLE))) return;
    using AttachConsoleFn = BOOL(WINAPI*)(DWORD);
    auto attach = reinterpret_cast<AttachConsoleFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "AttachConsole")));
    if (attach && attach(static_cast<DWORD>(-1))) {
        HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
        if (Usable(out)) {
            // Both handles are set, so that later GetStdHandle calls in Write find the console.
            SetStdHandle(STD_OUTPUT_HANDLE, out);
            SetStdHandle(STD_ERROR_HANDLE, out);
        }
    }
}

void Write(DWORD which, const std::string& line) {
    AttachParentConsoleOnce();
    HANDLE h = GetStdHandle(which);
    if (!Usable(h)) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

bool HasConsole() {
    AttachParentConsoleOnce();
    return Usable(GetStdHandle(STD_OUTPUT_HANDLE));
}

void WriteOut(const std::string& line) { Write(STD_OUTPUT_HANDLE, line); }
void WriteErr(const std::string& line) { Write(STD_ERROR_HANDLE, line); }

}  // namespace tryout
