// A program that the tests put into a folder as "regedit.exe": when it runs,
// it leaves a marker file beside itself (with its command line) and ends.
// If the marker appears, a bare "regedit.exe" was started from that folder.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string marker(path, n);
    marker = marker.substr(0, marker.find_last_of("\\/") + 1) + "planted-regedit-ran.txt";
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const char* line = GetCommandLineA();
        DWORD written = 0;
        WriteFile(file, line, lstrlenA(line), &written, nullptr);
        CloseHandle(file);
    }
    return 0;
}
