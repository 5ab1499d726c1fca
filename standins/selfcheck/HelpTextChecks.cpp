// Merotext.dll: its one export and its texts.
#include <windows.h>

#include <cstring>
#include <string>

#include "Checks.h"
#include "hostlib/ModuleClient.h"

// Calls the export through a pointer from GetProcAddress, as a host would, and compares what comes
// back. A failed load or lookup ends the function early, since the later checks need both. The DLL
// stays loaded to the end because the returned pointers lead into its memory.
void CheckHelpTexts(const std::string& folder) {
    HMODULE dll = LoadLibraryA((folder + "Merotext.dll").c_str());
    check::That(dll != nullptr, "Merotext.dll loads");
    if (!dll) return;
    using GetHelpTextFn = const char*(__stdcall*)(int, int);
    auto get = reinterpret_cast<GetHelpTextFn>(
        reinterpret_cast<void*>(GetProcAddress(dll, "GetHelpText")));
    check::That(get != nullptr, "GetHelpText is exported undecorated");
    check::That(GetProcAddress(dll, "GetHelpText@8") == nullptr, "no decorated export");
    if (!get) return;

    const char* german = get(206, 2);
    const char* english = get(206, 4);
    check::That(german && std::strstr(german, "Batch"), "206/2 German text");
    // A UTF-8 umlaut would start with the byte C3, so finding E4 here and no C3 below shows
    // single-byte text.
    check::That(german && std::strstr(german, "W\xE4hlen") && std::strstr(german, "\xE4ndern"),
                "206/2 umlauts as Windows-1252 bytes");
    check::That(german && std::strstr(german, "\r\n") && !std::strstr(german, "\xC3"),
                "206/2 CR LF lines, no UTF-8 left");
    check::That(english && std::strstr(english, "batch files"), "206/4 English text");
    // Building a std::string from null is undefined, so a null result is turned into a visible
    // text first.
    check::Equal(std::string(get(206, 5) ? get(206, 5) : "<null>"),
                 "HKEY_LOCAL_MACHINE\\Software\\Merovax\\Tessarine", "206/5 registry key");
    check::That(get(206, 1) == nullptr && get(206, 3) == nullptr && get(206, 99) == nullptr,
                "206: unknown kinds give null");
    check::That(get(4711, 2) == nullptr, "unknown id gives null");
    for (int kind : {2, 4, 5}) {
        check::That(get(1, kind) == nullptr, "id 1 gives null for kind " + std::to_string(kind));
        const char* empty = get(2, kind);
        check::That(empty && !*empty, "id 2 gives \"\" for kind " + std::to_string(kind));
    }
    const char* line = get(3, 2);
    // A null pointer becomes -1, so the check fails without strlen touching it.
    check::Equal(line ? static_cast<long long>(std::strlen(line)) : -1, 1048576, "3/2 length");
    check::That(line && !std::strchr(line, '\r') && !std::strchr(line, '\n'), "3/2 no line break");
    // A second request must give the same pointer, since the text is built once and kept.
    check::That(get(3, 2) == line, "3/2 stays where it is");
    const char* lines = get(3, 4);
    int breaks = 0;
    for (const char* p = lines; p && *p; ++p) breaks += *p == '\n';
    // Breaks separate lines, so 1999 breaks are reported as 2000 lines.
    check::That(breaks >= 1000, "3/4 has many lines (" + std::to_string(breaks + 1) + ")");

    // The help-text library is no module: the client names what is missing.
    vx::host::ModuleClient client;
    check::That(!client.Load(folder + "Merotext.dll"), "Merotext.dll is refused as a module");
    check::Equal(static_cast<long long>(client.MissingExports().size()), 5, "five exports missing");
    FreeLibrary(dll);
}
