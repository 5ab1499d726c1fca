// Loading a DLL in a process of its own: the test program started again
// with --vx-try-load=<path>, which only calls LoadLibraryEx on the path
// (search order of the DLL's own folder) and ends. The test's process
// stays clean: Wine keeps the file of a DLL that failed to load mapped until
// the process ends, and a crash while loading ends only the child.
#pragma once
#include <windows.h>

#include <string>

namespace vx::test {

struct ChildLoad {
    bool started = false;  // the child process ran and ended in time
    // 0: the DLL loaded (and was freed again); otherwise the load's error
    // (GetLastError, e.g. 126 for a missing library it needs), or the code
    // of an exception that ended the child.
    DWORD exitCode = 0;
};

// Runs the child with `workingFolder` as its current directory and waits up
// to `timeoutMs` for it.
ChildLoad TryLoadInChildProcess(const std::string& dllPath, const std::string& workingFolder,
                                DWORD timeoutMs = 20000);

// Called by main() first: handles --vx-try-load and returns true (with the
// exit code) when the program was started for that.
bool RunChildLoad(int argc, char** argv, int& exitCode);

}  // namespace vx::test
