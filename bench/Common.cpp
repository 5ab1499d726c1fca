/*
 * Carries out the measuring, reporting and cleaning up that the figures share. A figure hands
 * closures to MeasurePair or MeasureRotating, which fill Samples; AddTimed turns those into a Row,
 * and Print lays the columns out once the rows are in. Scratch and RegistryState change things
 * outside the process and enter themselves in globals, so that the crash and Ctrl-C handlers can
 * undo the change when destructors do not run. BoxWatcher polls from a thread of its own while
 * Module drives the loaded DLL on the GUI thread, and Module::Create asks it afterwards whether a
 * box appeared. A measurement that fails leaves as CannotMeasure.
 */
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Bench.h"
#include "FormLayouts.h"
#include "hostlib/RegisterCall.h"
#include "hostlib/StructuredGuard.h"

namespace bench {

// ---- Time ----

double Now() {
    // The counter's frequency is fixed while the system runs, so one query on the first call
    // serves the later ones.
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    // The counter's zero is arbitrary, so only the difference of two calls means something: at
    // 10,000,000 ticks a second, 25,000 ticks apart is 0.0025 s.
    return static_cast<double>(c.QuadPart) / frequency;
}

// Sorts a copy, so `values` keeps the order of the runs. {3, 1, 2} gives 2, the middle one; {1, 2,
// 3, 10} gives (2 + 3) / 2 = 2.5. Without samples it is 0, which AddTimed takes as a baseline it
// cannot divide by.
double Samples::Median() const {
    if (values.empty()) return 0;
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double Samples::Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
double Samples::Max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

// The closures return the time themselves, so they can keep their own setup and teardown out of
// it. With warm 3 and runs 15, rounds 0 to 17 run and rounds 3 to 17 are kept.
void MeasurePair(int warm, int runs, const std::function<double()>& ours, const std::function<double()>& baseline,
                 Samples& oursOut, Samples& baselineOut) {
    for (int r = 0; r < warm + runs; ++r) {
        double a, b;
        if (r % 2 == 0) {
            a = ours();
            b = baseline();
        } else {
            b = baseline();
            a = ours();
        }
        if (r >= warm) {
            oursOut.Add(a);
            baselineOut.Add(b);
        }
    }
}

// Round r starts at measure r % n: with three measures, round 0 runs 0, 1, 2 and round 1 runs 1,
// 2, 0. `times` is indexed by measure, not by turn, so each value reaches its own Samples. `out`
// needs a valid pointer for every measure.
void MeasureRotating(int warm, int runs, const std::vector<std::function<double()>>& measures,
                     const std::vector<Samples*>& out) {
    const size_t n = measures.size();
    std::vector<double> times(n);
    for (int r = 0; r < warm + runs; ++r) {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (r + k) % n;
            times[i] = measures[i]();
        }
        if (r >= warm)
            for (size_t i = 0; i < n; ++i) out[i]->Add(times[i]);
    }
}

// ---- The table ----

std::string FormatTime(double s) {
    char buf[64];
    // The unit follows the size: 0.0005 gives "500 us", 0.0123 "12.30 ms", 0.25 "250 ms" and 2.5
    // "2.50 s".
    if (s < 0.001)
        std::snprintf(buf, sizeof buf, "%.0f us", s * 1e6);
    else if (s < 0.1)
        std::snprintf(buf, sizeof buf, "%.2f ms", s * 1e3);
    else if (s < 1)
        std::snprintf(buf, sizeof buf, "%.0f ms", s * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

std::string FormatSpread(const Samples& s) {
    if (s.Empty()) return "-";
    // With a single run the least and greatest would only repeat the median.
    if (s.values.size() == 1) return FormatTime(s.Median());
    return FormatTime(s.Median()) + " (" + FormatTime(s.Min()) + " .. " + FormatTime(s.Max()) + ")";
}

std::string FormatRatio(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, r >= 100 ? "%.0fx" : "%.2fx", r);
    return buf;
}

std::string FormatCount(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567 that
        // is at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test i > 0 keeps
        // one from leading "123". The sign is added last so that it is not counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (n < 0 ? "-" : "") + out;
}

std::string FormatBytes(long long bytes) {
    // Rounds the magnitude to the nearest KB: 1535 bytes give 1, 1536 give 2. Working without the
    // sign makes growth and shrinkage round alike.
    const long long kb = (std::llabs(bytes) + 512) / 1024;
    return (bytes < 0 ? "-" : "") + FormatCount(kb) + " KB";
}

std::string FormatSignedBytes(long long bytes) {
    if (bytes == 0) return "0 KB";
    // Below 1 KB the exact bytes are shown, since rounding would hide a small change: -300 gives
    // "-300 bytes", 2048 gives "+2 KB". For the larger values FormatBytes brings the minus itself,
    // so only a plus is added here.
    if (std::llabs(bytes) < 1024) return (bytes < 0 ? "-" : "+") + std::to_string(std::llabs(bytes)) + " bytes";
    return (bytes < 0 ? "" : "+") + FormatBytes(bytes);
}

void Table::AddTimed(const std::string& figure, const Samples& ours, const Samples& baseline, double maxRatio,
                     const std::string& goalText) {
    Row row;
    row.figure = figure;
    row.runs = static_cast<int>(ours.values.size());
    row.ours = FormatSpread(ours);
    row.baseline = FormatSpread(baseline);
    const double b = baseline.Median();
    // Medians keep one slow run from deciding the ratio: 12 ms against 10 ms is 1.20x, which meets
    // a limit of 1.25.
    const double ratio = b > 0 ? ours.Median() / b : 0;
    row.ratio = b > 0 ? FormatRatio(ratio) : "-";
    row.goal = goalText;
    // Without a limit the verdict stays None, so the row prints an empty last cell and Missed()
    // passes over it.
    if (maxRatio > 0) row.verdict = ratio <= maxRatio ? Verdict::Met : Verdict::Missed;
    rows_.push_back(row);
}

void Table::Print() const {
    const char* heads[] = {"figure", "runs", "ours: median (min .. max)", "baseline: median (min .. max)", "ratio",
                           "goal", ""};
    size_t w[7] = {};
    // The cells must stay in the order and number of `heads`; the loops below index all seven.
    auto cells = [](const Row& r) {
        return std::vector<std::string>{r.figure,
                                        r.runs > 0 ? std::to_string(r.runs) : "-",
                                        r.ours,
                                        r.baseline,
                                        r.ratio,
                                        r.goal,
                                        r.verdict == Verdict::Met      ? "met"
                                        : r.verdict == Verdict::Missed ? "MISSED"
                                                                       : ""};
    };
    for (int i = 0; i < 7; ++i) w[i] = std::string(heads[i]).size();
    // Widths need a pass over the rows before the first line is printed, since a later row may
    // hold the widest cell.
    for (const Row& r : rows_) {
        const auto c = cells(r);
        for (int i = 0; i < 7; ++i) w[i] = std::max(w[i], c[i].size());
    }
    auto line = [&](const std::vector<std::string>& c) {
        std::string out;
        for (int i = 0; i < 7; ++i) {
            std::string cell = c[i];
            // The width is the largest of its column, so this only pads and cuts nothing off. The
            // last column needs no padding.
            if (i < 6) cell.resize(w[i], ' ');
            out += cell;
            if (i < 6) out += "  ";
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        std::printf("%s\n", out.c_str());
    };
    std::printf("\n");
    line({heads[0], heads[1], heads[2], heads[3], heads[4], heads[5], heads[6]});
    size_t total = 0;
    for (size_t x : w) total += x + 2;
    // Each width was counted with a two-space gap, but none follows the last column, hence the 2
    // taken off.
    std::printf("%s\n", std::string(total - 2, '-').c_str());
    for (const Row& r : rows_) line(cells(r));
    if (!notes_.empty()) std::printf("\n");
    for (const std::string& n : notes_) std::printf("%s\n", n.c_str());
    std::fflush(stdout);
}

int Table::Missed() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const Row& r) { return r.verdict == Verdict::Missed; }));
}

void Say(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::printf("bench: ");
    std::vprintf(format, args);
    std::printf("\n");
    va_end(args);
    std::fflush(stdout);
}

// ---- Files ----

namespace {

// The folder to remove when the program ends the hard way.
std::string g_scratch;
// Guards g_scratch and the removal: the system calls the Ctrl-C handler on another thread while
// the main one may be inside Scratch::Remove.
CRITICAL_SECTION g_scratchLock;
// Set by the first Scratch once the critical section exists; entering it before that would be
// undefined.
bool g_scratchLockReady = false;

void RemoveScratchNow() {
    if (!g_scratchLockReady) return;
    EnterCriticalSection(&g_scratchLock);
    if (!g_scratch.empty()) {
        RemoveTree(g_scratch);
        // Emptying the name makes a second clean-up find nothing to do.
        g_scratch.clear();
    }
    LeaveCriticalSection(&g_scratchLock);
}

// The live RegistryState, not owned: its constructor enters it and Restore takes it out again.
RegistryState* g_registry = nullptr;

LONG WINAPI OnUnhandled(EXCEPTION_POINTERS*) {
    EmergencyCleanup();
    std::fprintf(stderr, "bench: crashed; the scratch folder is removed, the registry put back\n");
    return EXCEPTION_CONTINUE_SEARCH;  // the system reports it as usual
}

// The kind of event is not looked at, so Ctrl-C, Ctrl-Break and a closing console all end the run
// here. ExitProcess does not return, which is why no value is handed back.
BOOL WINAPI OnConsoleEvent(DWORD) {
    std::fprintf(stderr, "bench: interrupted; removing the scratch folder and putting the registry back\n");
    EmergencyCleanup();
    ExitProcess(3);
}

bool ProcessAlive(DWORD pid) {
    HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!p) return false;
    // A process handle becomes signalled when the process ends, so a wait of zero that times out
    // means it still runs. Opening alone would not tell, as an ended process stays openable while
    // someone holds a handle to it.
    const bool alive = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
    CloseHandle(p);
    return alive;
}

}  // namespace

// Both halves can be called again without effect, so it does not matter if a destructor has
// already done one of them.
void EmergencyCleanup() {
    RemoveScratchNow();
    if (g_registry) g_registry->Restore();
}

Scratch::Scratch() {
    char temp[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, temp)) throw CannotMeasure("no temporary folder");
    std::string base = temp;
    // GetTempPathA ends its path with a backslash; the joins below bring their own.
    if (!base.empty() && base.back() == '\\') base.pop_back();
    // Left behind by a run that was killed: its process is gone.
    WIN32_FIND_DATAA d;
    HANDLE f = FindFirstFileA((base + "\\Vendix73Bench.*").c_str(), &d);
    if (f != INVALID_HANDLE_VALUE) {
        do {
            // 14 is the length of "Vendix73Bench.", so "Vendix73Bench.4711" gives 4711. A suffix
            // without digits gives 0, an id OpenProcess refuses, so such a folder is removed as
            // well.
            const DWORD pid = std::strtoul(d.cFileName + 14, nullptr, 10);
            if ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !ProcessAlive(pid)) {
                Say("removing %s, left by an earlier run", d.cFileName);
                RemoveTree(base + "\\" + d.cFileName);
            }
        } while (FindNextFileA(f, &d));
        FindClose(f);
    }
    path_ = base + "\\Vendix73Bench." + std::to_string(GetCurrentProcessId());
    // Process ids are reused, so an old folder can carry ours. The loop above spared it, because
    // that id now belongs to a living process: this one.
    RemoveTree(path_);
    MakeFolder(path_);
    if (!g_scratchLockReady) {
        InitializeCriticalSection(&g_scratchLock);
        g_scratchLockReady = true;
    }
    // On the first Scratch the handlers that read this are installed only afterwards, so they find
    // the lock and the name ready.
    g_scratch = path_;
    SetUnhandledExceptionFilter(OnUnhandled);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void Scratch::Remove() {
    // The destructor calls this too; after an explicit Remove() it ends here.
    if (path_.empty()) return;
    const double t = Now();
    EnterCriticalSection(&g_scratchLock);
    const bool gone = RemoveTree(path_);
    g_scratch.clear();
    LeaveCriticalSection(&g_scratchLock);
    // The second text uses only the path; printf ignores the surplus time argument.
    Say(gone ? "removed %s (%.1f s)" : "could not remove all of %s", path_.c_str(), Now() - t);
    path_.clear();
}

void MakeFolder(const std::string& path) {
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw CannotMeasure("cannot make the folder " + path);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw CannotMeasure("cannot write " + path);
    DWORD written = 0;
    // For an empty text nothing is written and `written` stays 0, which equals the size below. The
    // leading :: reaches the Win32 function, which bench::WriteFile hides here.
    const BOOL ok = bytes.empty() || ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    if (!ok || written != bytes.size()) throw CannotMeasure("cannot write " + path);
}

bool RemoveTree(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A path that does not exist counts as removed, so callers need not check first.
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFileA refuses a read-only file, so the attributes are reset before it.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteFileA(path.c_str()) != 0;
    }
    WIN32_FIND_DATAA d;
    HANDLE f = FindFirstFileA((path + "\\*").c_str(), &d);
    if (f != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = d.cFileName;
            if (name == "." || name == "..") continue;
            const std::string full = path + "\\" + name;
            if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // The result can be ignored: whatever stays keeps its parent folder from being
                // deleted, and the check at the end sees that.
                RemoveTree(full);
            } else {
                if (d.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
                    SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(f, &d));
        FindClose(f);
    }
    RemoveDirectoryA(path.c_str());
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

int CountMatches(const std::string& pattern) {
    WIN32_FIND_DATAA d;
    HANDLE f = FindFirstFileA(pattern.c_str(), &d);
    if (f == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do {
        ++n;
    } while (FindNextFileA(f, &d));
    FindClose(f);
    return n;
}

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
    // The size comes in two 32-bit halves: high 1 and low 5 make 4,294,967,301. The cast comes
    // before the shift, because shifting a DWORD by 32 is undefined.
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// ---- Windows ----

void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A WM_QUIT is dropped, so a quit posted by someone does not end the benchmark's pumping.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD ms) {
    const double end = Now() + ms / 1000.0;
    for (;;) {
        Drain();
        const double left = end - Now();
        if (left <= 0) return;
        // Sleeps until a message arrives or the time is up. The extra millisecond rounds up: 0.4
        // ms left would otherwise become a timeout of 0 and a busy loop.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left * 1000) + 1, QS_ALLINPUT);
    }
}

// Invalidates nothing itself, so windows that are already up to date are not painted again;
// Module::Create counts on this when it paints what the form left open.
void Paint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    // GetWindowTextA also writes a terminating null, hence the extra character. The resize to its
    // return value drops the null and any surplus, since the announced length may be larger than
    // the text.
    std::string text(n + 1, '\0');
    text.resize(GetWindowTextA(hwnd, text.data(), n + 1));
    return text;
}

namespace {
struct IdSearch {
    int id;
    HWND found = nullptr;
};
BOOL CALLBACK VisitForId(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<IdSearch*>(param);
    if (GetWindowLongA(hwnd, GWL_ID) != s->id) return TRUE;
    s->found = hwnd;
    return FALSE;
}
BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return TRUE;
}
BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    int* n = reinterpret_cast<int*>(param);
    ++*n;
    // EnumChildWindows goes through all descendants by itself, so CountChild does not recurse.
    EnumChildWindows(hwnd, CountChild, param);
    return TRUE;
}
LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
}  // namespace

HWND FindById(HWND parent, int id) {
    // A window without an id reports 0, so searching for 0 would return the first unnumbered one.
    if (!parent || id == 0) return nullptr;
    IdSearch s{id};
    EnumChildWindows(parent, VisitForId, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

int CountProcessWindows() {
    int n = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&n));
    // Message-only windows are not top-level windows of the desktop.
    HWND child = nullptr;
    // Each call goes on after `child`. The list holds the message-only windows of other processes
    // too, hence the check of the id.
    while ((child = FindWindowExA(HWND_MESSAGE, child, nullptr, nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(child, &pid);
        if (pid == GetCurrentProcessId()) ++n;
    }
    return n;
}

bool RegisterPlainClass(const std::string& name) {
    WNDCLASSA wc = {};
    // Registering a name twice fails, so a class that is already there is reported as success
    // first.
    if (GetClassInfoA(GetModuleHandleA(nullptr), name.c_str(), &wc)) return true;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Windows takes a system colour as its index plus 1, so that colour 0 differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    return RegisterClassA(&wc) != 0;
}

HWND MakeTopWindow(const char* title, int left, int top, int width, int height) {
    RegisterPlainClass("Vendix73BenchWindow");
    HWND w = CreateWindowExA(0, "Vendix73BenchWindow", title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top,
                             width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!w) throw CannotMeasure(std::string("cannot make the window ") + title);
    ShowWindow(w, SW_SHOW);
    // Paints at once, so the first paint does not fall into a later measurement.
    UpdateWindow(w);
    return w;
}

// ---- The registry ----

namespace {
constexpr const char* kTessarine = "Software\\Merovax\\Tessarine";
const HKEY kRoots[2] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

// RegDeleteKeyA fails on a key that has subkeys, so the deepest go first. A key that cannot be
// opened is passed over.
void DeleteKeyTree(HKEY root, const std::string& key) {
    HKEY h;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) return;
    std::vector<std::string> subkeys;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        if (RegEnumKeyExA(h, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // The names are gathered before anything is deleted, because a deletion shifts the indexes
        // RegEnumKeyExA counts by.
        subkeys.emplace_back(name, n);
    }
    RegCloseKey(h);
    for (const std::string& s : subkeys) DeleteKeyTree(root, key + "\\" + s);
    RegDeleteKeyA(root, key.c_str());
}
}  // namespace

RegistryState::RegistryState() {
    // Entered before anything is removed, so a crash from here on still leads to Restore.
    g_registry = this;
    for (int r = 0; r < 2; ++r) {
        HKEY h;
        if (RegOpenKeyExA(kRoots[r], kTessarine, 0, KEY_READ, &h) != ERROR_SUCCESS) continue;
        hadKey_[r] = true;
        for (DWORD i = 0;; ++i) {
            char name[16384];
            DWORD nameLen = sizeof name, type = 0, size = 0;
            // The first call only asks for the length of the data, the second fetches it into a
            // buffer of that size.
            if (RegEnumValueA(h, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
            Value v{kRoots[r], std::string(name, nameLen), type, std::vector<BYTE>(size)};
            // The first call put the name's length here; the second needs the buffer's size again.
            nameLen = sizeof name;
            if (RegEnumValueA(h, i, name, &nameLen, nullptr, &type, v.data.data(), &size) == ERROR_SUCCESS) {
                v.data.resize(size);
                saved_.push_back(std::move(v));
            }
        }
        RegCloseKey(h);
    }
    Clean();
}

void RegistryState::Clean() {
    for (HKEY root : kRoots) DeleteKeyTree(root, kTessarine);
}

void RegistryState::Restore() {
    if (restored_) return;
    // Set before the work, so the destructor and EmergencyCleanup cannot restore twice.
    restored_ = true;
    if (g_registry == this) g_registry = nullptr;
    // Takes out what was written during the run, so values that were not there before do not stay
    // beside the saved ones.
    Clean();
    for (int r = 0; r < 2; ++r) {
        // A key that was missing stays missing, while one that existed without values is made
        // again empty.
        if (!hadKey_[r]) continue;
        HKEY h;
        if (RegCreateKeyExA(kRoots[r], kTessarine, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
            continue;
        for (const Value& v : saved_)
            if (v.root == kRoots[r])
                RegSetValueExA(h, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
        RegCloseKey(h);
    }
}

// ---- Modal boxes ----

namespace {
struct BoxSearch {
    std::vector<HWND> boxes;
};
BOOL CALLBACK VisitThreadWindow(HWND hwnd, LPARAM param) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") reinterpret_cast<BoxSearch*>(param)->boxes.push_back(hwnd);
    return TRUE;
}
BOOL CALLBACK CollectText(HWND hwnd, LPARAM param) {
    const std::string t = TextOf(hwnd);
    if (!t.empty()) *reinterpret_cast<std::string*>(param) += " [" + t + "]";
    return TRUE;
}
}  // namespace

// The watched thread is the one that constructs the object, so that must be the thread that calls
// the module. The lock and the event exist before the thread that uses them starts.
BoxWatcher::BoxWatcher() : guiThread_(GetCurrentThreadId()) {
    InitializeCriticalSection(&lock_);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

BoxWatcher::~BoxWatcher() {
    SetEvent(stop_);
    // The thread uses the lock and the event, so they are given up only after this wait, which is
    // bounded to five seconds.
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
    CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
}

DWORD WINAPI BoxWatcher::Run(void* p) {
    auto* self = static_cast<BoxWatcher*>(p);
    // The wait is both the 50 ms pause between looks and the way to stop: a timeout means look
    // again, the event ends the loop.
    while (WaitForSingleObject(self->stop_, 50) == WAIT_TIMEOUT) {
        BoxSearch s;
        EnumThreadWindows(self->guiThread_, VisitThreadWindow, reinterpret_cast<LPARAM>(&s));
        for (HWND box : s.boxes) {
            std::string text = TextOf(box);
            EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
            EnterCriticalSection(&self->lock_);
            self->seen_.push_back(text);
            LeaveCriticalSection(&self->lock_);
            // Boxes differ in their buttons, so cancel, OK and no are all tried. They are posted,
            // not sent, so the watcher does not wait for the GUI thread to handle them.
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            // Gives the box time to close; otherwise the next look could note it a second time.
            Sleep(200);
        }
    }
    return 0;
}

std::vector<std::string> BoxWatcher::TakeSeen() {
    EnterCriticalSection(&lock_);
    std::vector<std::string> seen;
    // The swap hands the texts over and leaves an empty list, so each box is reported once.
    seen.swap(seen_);
    LeaveCriticalSection(&lock_);
    return seen;
}

// ---- The module ----

Module::Module(BoxWatcher& boxes)
    : boxes_(boxes),
      caption_(vx::host::HostString::Constant(vx::host::CreateArgs().caption)),
      hint_(vx::host::HostString::Constant(vx::host::CreateArgs().hint)) {
    if (!client_.Load()) throw CannotMeasure(client_.LastError());
    // Looked up once here, so that no timed creation pays for it.
    create_ = reinterpret_cast<void*>(GetProcAddress(client_.Handle(), "ModulCreate"));
    if (!create_) throw CannotMeasure("no ModulCreate");
}

namespace {
// ModulCreate in the host's register convention, under a structured frame as
// in ModuleClient::Create.
struct CreateCall {
    void* function;
    std::int32_t args[10];
    vx::host::RegisterCallOutcome outcome;
};
void RunCreate(void* p) {
    auto* call = static_cast<CreateCall*>(p);
    call->outcome = vx::host::CallRegister10(call->function, call->args);
}
}  // namespace

Module::~Module() {
    // Calls the client directly, because Free() can throw and a destructor must not.
    if (form_ && IsWindow(form_)) client_.Free();
    // Messages still waiting are dispatched while the module's code is loaded; after Unload its
    // window procedures would be gone.
    Drain();
    client_.Unload();
}

HWND Module::Create(double* seconds, double* returned) {
    if (form_) Free();
    const vx::host::CreateArgs a;  // the suite host's defaults
    auto text = [](const vx::host::HostString& s) {
        // Pointers travel as 32-bit arguments like the numbers, which needs a 32-bit process.
        return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(s.Pointer()));
    };
    CreateCall call{create_,
                    {a.left, a.top, a.width, a.height, a.os, a.language, text(caption_), text(hint_),
                     static_cast<std::int32_t>(a.validOsMask), a.helpId},
                    {}};
    const double t0 = Now();
    const auto exception = vx::host::RunGuarded(RunCreate, &call);
    // `returned` ends here, `seconds` only after the form is found and painted, so the difference
    // is the painting that was left over.
    if (returned) *returned = Now() - t0;
    HWND form = client_.FindModuleWindow(true);
    if (form) Paint(form);
    const double t1 = Now();
    if (seconds) *seconds = t1 - t0;
    // Checked before the outcome, which a call cut short by an exception has not filled in.
    if (exception) throw CannotMeasure("a structured exception left ModulCreate: " + exception->message);
    if (call.outcome.eax != 0 || call.outcome.stackDelta != 0 || !call.outcome.registersKept)
        throw CannotMeasure("ModulCreate returned " + std::to_string(call.outcome.eax) + ", stack off by " +
                            std::to_string(call.outcome.stackDelta));
    CheckNoBoxes("ModulCreate");
    if (!form) throw CannotMeasure("ModulCreate showed no form");
    form_ = form;
    return form;
}

void Module::Free() {
    if (!form_) return;
    const int result = client_.Free();
    Drain();
    // Forgotten before the checks, so that a failure reported below does not lead to a second free
    // of the same form.
    form_ = nullptr;
    if (result != 1) throw CannotMeasure("ModulFree returned " + std::to_string(result));
    if (client_.FindModuleWindow(false)) throw CannotMeasure("a form of the module stays after ModulFree");
}

HWND Module::Control(const char* name) const {
    // FindById returns null for a null parent, so asking without a form ends in the same
    // exception.
    HWND control = FindById(form_, forms::Vendix73ControlId(name));
    if (!control) throw CannotMeasure(std::string("no window for ") + name + " on the form");
    return control;
}

void Module::CheckNoBoxes(const char* during) {
    const std::vector<std::string> seen = boxes_.TakeSeen();
    if (seen.empty()) return;
    throw CannotMeasure(std::string("the module showed a box during ") + during + ":" + seen.front());
}

}  // namespace bench
