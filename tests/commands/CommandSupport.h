// What the command tests need beyond the shared harness: the state of every
// control of the form at one moment (to see what a command changed), the
// registry editor's "LastKey" kept and put back, and the programs a command
// starts, found by their windows and closed again.
#pragma once
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WindowQueries.h"

namespace vx::test {

// One control as the user sees it.
struct ControlState {
    std::string name;
    std::string text;
    bool enabled = false;
    bool visible = false;  // its own visible style
    Place place;
    std::vector<std::string> rows;  // a list view's rows
    int selected = -1;              // a list view's selection
    bool operator==(const ControlState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ControlState& state);

// Every control of the batch manager's layout, by name, on this form.
std::vector<ControlState> SnapshotControls(HWND form);
// The controls whose state differs, one line each ("name: before -> after").
std::vector<std::string> Differences(const std::vector<ControlState>& before, const std::vector<ControlState>& after);

// The centre of a list view row's caption, on the screen.
POINT ListRowCentre(HWND list, int row);

// HKCU "...\Applets\Regedit" "LastKey": read, set, and put back as it was.
std::optional<std::string> ReadLastKey();
bool WriteLastKey(const std::string& value);
class LastKeyKeeper {
public:
    LastKeyKeeper();
    // The value as it was, or none when there was none; the key itself goes
    // when it was not there before.
    ~LastKeyKeeper();
    LastKeyKeeper(const LastKeyKeeper&) = delete;
    LastKeyKeeper& operator=(const LastKeyKeeper&) = delete;

private:
    bool keyExisted_ = false;
    std::optional<std::string> saved_;
};

// A program's top-level window of the given class, in any process.
struct StartedProgram {
    HWND window = nullptr;
    DWORD processId = 0;
    std::string image;  // the full path of the program file, as the system gives it
};
std::vector<HWND> WindowsOfClass(const char* className);
// A window of the class that is not among `before`, right now.
std::optional<StartedProgram> FindNewProgramWindow(const char* className, const std::vector<HWND>& before);
// Waits (pumping this thread's messages) for a window of the class that is
// not among `before`; null when none came within the time.
std::optional<StartedProgram> WaitForNewProgramWindow(const char* className, const std::vector<HWND>& before,
                                                      DWORD timeoutMs);
// Asks the program to close (WM_CLOSE) and waits for its process to end;
// ends it when it does not. True when it is gone.
bool CloseProgram(const StartedProgram& program);
// Closes every window of the class that is not among `before`.
void CloseNewProgramWindows(const char* className, const std::vector<HWND>& before);

// The full path of the Windows folder's registry editor.
std::string WindowsRegedit();
std::string Lower(std::string text);

// Waits (pumping) until a file exists; false when it did not come.
bool WaitForFile(const std::string& path, DWORD timeoutMs);

}  // namespace vx::test
