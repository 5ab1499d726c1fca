// What the reliability tests share: counting what the process holds
// (windows, GDI and USER objects, private bytes), calling ModulCreate and
// ModulFree in a loop without the test's own bookkeeping growing, files
// read back byte for byte and a clock.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Harness.h"
#include "hostlib/CreateArgs.h"
#include "hostlib/HostString.h"

namespace vx::test::reliability {

// ---- What the process holds ----

struct Holdings {
    long windows = 0;      // windows of this process: top-level, child and message-only
    long gdiObjects = 0;   // GDI objects of this process
    long userObjects = 0;  // USER objects of this process (windows, menus, icons and cursors, ...)
    std::int64_t privateBytes = 0;  // PrivateUsage of GetProcessMemoryInfo, else the committed private regions
    std::int64_t heapBytes = 0;     // bytes in the busy blocks of every heap of the process (HeapWalk)
};
std::ostream& operator<<(std::ostream& out, const Holdings& h);

// Whether GetGuiResources answers for this process (Wine's is a stub that
// gives 0 for everything); decided once.
bool GuiResourcesAnswer();

// Counts now. Windows by EnumWindows / EnumChildWindows (and the message-only
// windows below HWND_MESSAGE). GDI and USER objects by GetGuiResources where
// it answers; otherwise by scanning the handle values: every GDI handle
// index that GetObjectType accepts, and every USER handle index that is a
// window of this process, a menu (IsMenu) or an icon or cursor (GetIconInfo).
// Private bytes by GetProcessMemoryInfo where it gives them (Wine's leaves
// PrivateUsage at 0), else the committed private regions (VirtualQuery);
// and, to the byte, what the heaps hold (HeapWalk).
Holdings Count();
// One line that says how Count() counted here.
std::string HowCounted();

// ---- ModulCreate and ModulFree without the test growing ----

// The module's exports called directly, with texts made once: a loop of a
// thousand calls allocates nothing on the test's side.
class DirectHost {
public:
    DirectHost(HMODULE module, const vx::host::CreateArgs& args);
    // ModulCreate in the register convention; false (and why) when the call
    // did not come back as it must: result 0, stack balanced, no exception.
    bool Create(std::string* problem);
    int Free();  // ModulFree's result; -1 when an exception escaped it

private:
    void* create_ = nullptr;
    void* free_ = nullptr;
    vx::host::HostString caption_;
    vx::host::HostString hint_;
    std::int32_t args_[10] = {};
};

// ---- Files ----

// The save's temporary files ("vx7*.tmp") in a folder, and Wine's own
// ("rf*.tmp", left by a ReplaceFile that failed).
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

// ---- Time ----

class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart() { QueryPerformanceCounter(&start_); }
    double Seconds() const;

private:
    LARGE_INTEGER start_{};
};

// ---- Text ----

// True when `shown` is `original` with line breaks put in: at a blank (which
// the break replaces) or between two characters. `why` says where not.
bool SameApartFromBreaks(std::string_view original, std::string_view shown, std::string* why);
// The length of the longest line (between CR LF pairs).
size_t LongestLine(std::string_view text);

// ---- The batch manager's words ----

inline constexpr const char* kAppTitle = "Vendix73";
inline std::string NameCaption(int language) { return language == 1 ? "New Batch" : "Neuer Batch"; }
inline std::string SaveFailedStart(int language, const std::string& path) {
    return language == 1 ? "Cannot save the file " + path + ": "
                         : "Die Datei " + path + " kann nicht gespeichert werden: ";
}
inline std::string ReadFailedStart(int language, const std::string& path) {
    return language == 1 ? "Cannot read the file " + path + ": " : "Die Datei " + path + " kann nicht gelesen werden: ";
}
inline std::string SaveTitle(int language) { return language == 1 ? "Confirm Save" : "Speicherbest\xE4tigung"; }
inline std::string SaveQuestion(int language, const std::string& path) {
    return language == 1 ? "Do you realy want to save " + path + " ?"
                         : "Soll die Datei " + path + " wirklich gespeichert werden ?";
}

}  // namespace vx::test::reliability
