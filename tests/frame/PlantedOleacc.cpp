// A library that the tests put into a folder as "oleacc.dll": when a
// process loads it, it leaves a marker file beside itself (with the
// process's command line). If the marker appears, a bare "oleacc.dll" was
// loaded from that folder.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    DWORD cut = n;
    while (cut > 0 && path[cut - 1] != '\\' && path[cut - 1] != '/') --cut;
    lstrcpynA(path + cut, "planted-oleacc-ran.txt", MAX_PATH - static_cast<int>(cut));
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const char* line = GetCommandLineA();
        DWORD written = 0;
        WriteFile(file, line, lstrlenA(line), &written, nullptr);
        CloseHandle(file);
    }
    return TRUE;
}
