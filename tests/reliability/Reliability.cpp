/*
 * Measures what the process holds and supplies helpers for the tests that do so. Count gathers
 * windows, GUI objects and memory into one Holdings value, choosing for GUI objects and private
 * bytes between a system call and a scan. Each choice is made at first use and kept in a static,
 * so that later counts stay comparable with earlier ones. DirectHost calls the module through
 * RunGuarded, which takes a function and a void pointer, hence the small call structs. The
 * remaining functions find leftover files, read a clock and check broken lines of text.
 */
#include "Reliability.h"

#include <psapi.h>

#include <algorithm>
#include <sstream>

#include "hostlib/RegisterCall.h"
#include "hostlib/StructuredGuard.h"

namespace vx::test::reliability {

namespace {

// ---- Counting ----

struct WindowCount {
    DWORD process;
    long count;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++reinterpret_cast<WindowCount*>(param)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
    auto* c = reinterpret_cast<WindowCount*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // Returning TRUE passes over a foreign window; FALSE would end the whole enumeration there.
    if (process != c->process) return TRUE;
    ++c->count;
    EnumChildWindows(hwnd, CountChild, param);  // all descendants
    return TRUE;
}

long CountWindows() {
    WindowCount c{GetCurrentProcessId(), 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&c));
    // Message-only windows are not top-level windows of the desktop.
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        // The loop header still advances from w, so skipping a foreign window does not stop the
        // search.
        if (process != c.process) continue;
        ++c.count;
        EnumChildWindows(w, CountChild, reinterpret_cast<LPARAM>(&c));
    }
    return c.count;
}

// GDI handles carry their table index in the low word; a zero high word
// stands for any generation (Wine's handle table).
long ScanGdiObjects() {
    long n = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++n;
    return n;
}

// USER handles: even low words from 0x20, a zero high word for any generation.
long ScanUserObjects() {
    const DWORD self = GetCurrentProcessId();
    long n = 0;
    for (UINT_PTR low = 0x20; low <= 0xFFFE; low += 2) {
        HWND hwnd = reinterpret_cast<HWND>(low);
        // Windows are tested first, and a foreign one is skipped without trying the other kinds.
        // Menus and icons below are counted without asking for their process.
        if (IsWindow(hwnd)) {
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (process == self) ++n;
            continue;
        }
        if (IsMenu(reinterpret_cast<HMENU>(low))) {
            ++n;
            continue;
        }
        ICONINFO info{};
        // GetIconInfo creates new bitmaps for the caller. Unless both are deleted, each scan would
        // itself add GDI objects and spoil the next count.
        if (GetIconInfo(reinterpret_cast<HICON>(low), &info)) {
            if (info.hbmColor) DeleteObject(info.hbmColor);
            if (info.hbmMask) DeleteObject(info.hbmMask);
            ++n;
        }
    }
    return n;
}

std::int64_t ReportedPrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The size tells the call that the extended structure is passed, the one that has
    // PrivateUsage. A failed call gives 0, which MemoryInfoAnswers takes as no answer.
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return static_cast<std::int64_t>(counters.PrivateUsage);
}

// The committed private memory of the process, region by region.
std::int64_t CommittedPrivateBytes() {
    std::int64_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    // The walk starts at address 0 and steps from region to region, free ones included, until
    // VirtualQuery no longer fills the structure. A region at 0x10000 of 0x3000 bytes leads to
    // 0x13000. Mapped files and images are not private and stay out of the total.
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += static_cast<std::int64_t>(info.RegionSize);
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // An end that wraps round at the top of the address space would restart the walk from the
        // bottom, without end.
        if (next <= at) break;
        at = next;
    }
    return total;
}

bool MemoryInfoAnswers() {
    static const bool answers = ReportedPrivateBytes() > 0;
    return answers;
}

std::int64_t PrivateBytes() { return MemoryInfoAnswers() ? ReportedPrivateBytes() : CommittedPrivateBytes(); }

std::int64_t HeapBytes() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    std::int64_t total = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        // The lock keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked adds nothing to the total.
        if (!HeapLock(heaps[i])) continue;
        // A zeroed entry makes HeapWalk begin at the start of the heap; each call then continues
        // from the entry before.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
}

// ---- Direct calls ----

struct CreateCall {
    void* function;
    const std::int32_t* args;
    vx::host::RegisterCallOutcome outcome;
};
void RunCreate(void* p) {
    auto* call = static_cast<CreateCall*>(p);
    // The call gets its own copy, so the set held by DirectHost stays as it was for the next
    // Create.
    std::int32_t args[10];
    std::copy(call->args, call->args + 10, args);
    call->outcome = vx::host::CallRegister10(call->function, args);
}

struct PlainCall {
    void* function;
    int result;
};
void RunPlain(void* p) {
    auto* call = static_cast<PlainCall*>(p);
    call->result = reinterpret_cast<int(__stdcall*)()>(call->function)();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    return out << "{windows " << h.windows << ", GDI objects " << h.gdiObjects << ", USER objects " << h.userObjects
               << ", private bytes " << h.privateBytes << ", heap bytes " << h.heapBytes << "}";
}

bool GuiResourcesAnswer() {
    // Both counts must be above 0 at the first call, otherwise the handle scans are used for the
    // rest of the run.
    static const bool answers = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) != 0 &&
                                GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS) != 0;
    return answers;
}

Holdings Count() {
    Holdings h;
    h.windows = CountWindows();
    if (GuiResourcesAnswer()) {
        h.gdiObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
        h.userObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    } else {
        h.gdiObjects = ScanGdiObjects();
        h.userObjects = ScanUserObjects();
    }
    h.privateBytes = PrivateBytes();
    h.heapBytes = HeapBytes();
    return h;
}

std::string HowCounted() {
    std::string how = "windows by EnumWindows/EnumChildWindows; ";
    how += GuiResourcesAnswer() ? "GDI and USER objects by GetGuiResources; "
                                : "GetGuiResources gives 0 here: GDI objects by GetObjectType over every handle "
                                  "index, USER objects by IsWindow/IsMenu/GetIconInfo over every handle index; ";
    how += MemoryInfoAnswers() ? "private bytes by GetProcessMemoryInfo"
                               : "GetProcessMemoryInfo gives no private bytes here: the committed private regions "
                                 "of VirtualQuery";
    return how + "; heap bytes by HeapWalk";
}

// ---- DirectHost ----

DirectHost::DirectHost(HMODULE module, const vx::host::CreateArgs& a)
    : create_(reinterpret_cast<void*>(GetProcAddress(module, "ModulCreate"))),
      free_(reinterpret_cast<void*>(GetProcAddress(module, "ModulFree"))),
      caption_(a.caption),
      hint_(a.hint) {
    // The pointers are taken from the members caption_ and hint_, not from the caller's arguments,
    // so the texts live as long as this object. Squeezing an address into 32 bits keeps it whole
    // only in a 32-bit process.
    const auto pointer = [](const vx::host::HostString& s) {
        return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(s.Pointer()));
    };
    const std::int32_t args[10] = {a.left,           a.top,          a.width, a.height, a.os, a.language,
                                   pointer(caption_), pointer(hint_), static_cast<std::int32_t>(a.validOsMask),
                                   a.helpId};
    std::copy(args, args + 10, args_);
}

// Writes to problem only on failure, so it must point to a string. An export that was not found is
// reported here, not in the constructor.
bool DirectHost::Create(std::string* problem) {
    if (!create_) {
        *problem = "no ModulCreate";
        return false;
    }
    CreateCall call{create_, args_, {}};
    // The outcome is filled in only when the call returns, so an escaped exception has to be dealt
    // with before it is read.
    if (const auto e = vx::host::RunGuarded(RunCreate, &call)) {
        *problem = "an exception escaped ModulCreate: " + e->message;
        return false;
    }
    // A result of 0 alone is not enough: with the stack off by 4 and the registers kept, the
    // problem reads "ModulCreate gave 0, stack off by 4".
    if (call.outcome.eax != 0 || call.outcome.stackDelta != 0 || !call.outcome.registersKept) {
        *problem = "ModulCreate gave " + std::to_string(call.outcome.eax) + ", stack off by " +
                   std::to_string(call.outcome.stackDelta) + (call.outcome.registersKept ? "" : ", registers changed");
        return false;
    }
    return true;
}

// Gives -1 also when the module has no ModulFree export.
int DirectHost::Free() {
    if (!free_) return -1;
    PlainCall call{free_, 0};
    if (vx::host::RunGuarded(RunPlain, &call)) return -1;
    return call.result;
}

// ---- Files ----

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
    std::vector<std::string> left;
    for (const std::string& name : NamesIn(folder)) {
        const bool ours = name.size() >= 3 && _strnicmp(name.c_str(), "vx7", 3) == 0;
        // Six characters is the length of "rf.tmp", the shortest match; the check also keeps the
        // step back of four characters inside the name. Case is ignored in both patterns.
        const bool wines = name.size() >= 6 && _strnicmp(name.c_str(), "rf", 2) == 0 &&
                           _stricmp(name.c_str() + name.size() - 4, ".tmp") == 0;
        if (ours || wines) left.push_back(name);
    }
    return left;
}

// ---- Time ----

double Stopwatch::Seconds() const {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Ticks divided by ticks per second: 5,000,000 at a frequency of 10,000,000 give 0.5.
    return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// ---- Text ----

bool SameApartFromBreaks(std::string_view original, std::string_view shown, std::string* why) {
    size_t i = 0, j = 0;
    while (i < original.size() || j < shown.size()) {
        // Equal characters are taken first, so a CR LF that the original already has is matched as
        // text and not taken for an added break.
        if (i < original.size() && j < shown.size() && original[i] == shown[j]) {
            ++i, ++j;
            continue;
        }
        // A break the breaking put in: CR LF in the shown text, in place of
        // a blank of the original or between two of its characters.
        if (j + 1 < shown.size() && shown[j] == '\r' && shown[j + 1] == '\n') {
            j += 2;
            // For "ab cd" shown as "ab", CR LF, "cd", both indexes stand at 2: j moves to 4 and i
            // past the blank to 3, where "cd" matches again. Without a blank only j moves.
            if (i < original.size() && original[i] == ' ') ++i;
            continue;
        }
        std::ostringstream out;
        out << "the texts part at character " << i << " of the original (" << original.size()
            << " characters) and " << j << " of the shown text (" << shown.size() << ")";
        *why = out.str();
        return false;
    }
    return true;
}

size_t LongestLine(std::string_view text) {
    size_t longest = 0, start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        // Only a CR LF pair ends a line; a lone CR or LF counts as a character. "ab", CR LF, "cde"
        // gives 2, then 3 from index 4. An empty text gives 0.
        const size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        longest = std::max(longest, length);
        if (end == std::string_view::npos) return longest;
        start = end + 2;
    }
}

}  // namespace vx::test::reliability
