/*
 * Both ends of a trial load: the parent restarts its own executable with an option and a DLL path,
 * and RunChildLoad in the child turns the load's result into the exit code the parent reads.
 */
#include "ChildLoad.h"

#include <cstring>

namespace vx::test {

namespace {
constexpr const char* kOption = "--vx-try-load=";
}

ChildLoad TryLoadInChildProcess(const std::string& dllPath, const std::string& workingFolder, DWORD timeoutMs) {
    ChildLoad result;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // One pair of quotes round option and path keeps a path with spaces in a single argument, as
    // the argc check needs.
    std::string command = "\"" + std::string(self) + "\" \"" + kOption + dllPath + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &si, &pi))
        return result;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        result.started = true;
        GetExitCodeProcess(pi.hProcess, &result.exitCode);
    } else {
        // After a timeout `started` stays false; the second wait gives the killed child time to
        // end.
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

bool RunChildLoad(int argc, char** argv, int& exitCode) {
    if (argc != 2 || std::strncmp(argv[1], kOption, std::strlen(kOption)) != 0) return false;
    // An error box for a missing library would hold the child until the timeout.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    SetLastError(0);
    HMODULE module = LoadLibraryExA(argv[1] + std::strlen(kOption), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = GetLastError();
    if (module) {
        FreeLibrary(module);
        exitCode = 0;
    } else {
        // A failure without an error code must not read as 0, which means loaded; -1 reaches the
        // parent as 0xFFFFFFFF.
        exitCode = error ? static_cast<int>(error) : -1;
    }
    return true;
}

}  // namespace vx::test
