// What every figure of the benchmark shares: the clock, the samples and the
// table they end up in, the temporary folders, the module loaded as the host
// loads it, and the small Win32 helpers the measurements need.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostlib/HostString.h"
#include "hostlib/ModuleClient.h"

namespace bench {

// ---- Time ----

double Now();  // seconds, QueryPerformanceCounter

// Several runs of one measured thing, in seconds (or any unit).
struct Samples {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    bool Empty() const { return values.empty(); }
    double Median() const;
    double Min() const;
    double Max() const;
};

// Runs `ours` and `baseline` warm + runs times, alternating which goes first,
// and keeps the runs after the warm-up.
void MeasurePair(int warm, int runs, const std::function<double()>& ours, const std::function<double()>& baseline,
                 Samples& oursOut, Samples& baselineOut);

// The same for several: each round runs every one, the first of the round
// moving on by one each time; out[i] gets measures[i]'s runs.
void MeasureRotating(int warm, int runs, const std::vector<std::function<double()>>& measures,
                     const std::vector<Samples*>& out);

// ---- The table ----

enum class Verdict { None, Met, Missed };

struct Row {
    std::string figure;
    int runs = 0;
    std::string ours;
    std::string baseline;
    std::string ratio;
    std::string goal;
    Verdict verdict = Verdict::None;
};

std::string FormatTime(double seconds);
std::string FormatSpread(const Samples& s);  // "12.3 ms (11.9 .. 13.0)"
std::string FormatRatio(double ratio);       // "1.23x"
std::string FormatCount(long long n);        // "100,000"
std::string FormatBytes(long long bytes);    // "512 KB", signed with a sign when asked
std::string FormatSignedBytes(long long bytes);

class Table {
public:
    void Add(Row row) { rows_.push_back(std::move(row)); }
    // A timed pair: ratio of the medians, checked against maxRatio (<= 0: no goal).
    void AddTimed(const std::string& figure, const Samples& ours, const Samples& baseline, double maxRatio,
                  const std::string& goalText);
    void AddNote(const std::string& text) { notes_.push_back(text); }
    void Print() const;
    int Missed() const;

private:
    std::vector<Row> rows_;
    std::vector<std::string> notes_;
};

// Progress lines while measuring, flushed at once.
void Say(const char* format, ...);

// The measurement itself failed (not a goal missed): ends the run non-zero.
struct CannotMeasure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Files ----

// The benchmark's own folder under %TEMP%, removed by Remove() and, as a
// last resort, on an unhandled exception, terminate or Ctrl-C.
class Scratch {
public:
    Scratch();
    ~Scratch() { Remove(); }
    const std::string& Path() const { return path_; }
    std::string Sub(const std::string& name) const { return path_ + "\\" + name; }
    void Remove();

private:
    std::string path_;
};

// Removes the scratch folder and puts the registry back, for the ways out
// that skip destructors (terminate, a crash, Ctrl-C).
void EmergencyCleanup();

void MakeFolder(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Deletes a folder with everything in it; true when it is gone.
bool RemoveTree(const std::string& path);
// Entries matching `pattern` (e.g. "C:\x\*.bat"), counted with the bare
// FindFirstFileA/FindNextFileA loop.
int CountMatches(const std::string& pattern);
long long FileSize(const std::string& path);

// ---- Windows ----

// Dispatches every message waiting for this thread, paints included.
void Drain();
// Dispatches messages for the given time.
void PumpFor(DWORD ms);
// Paints whatever is invalid in the window and its descendants now.
void Paint(HWND window);
std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
// A descendant with this GWL_ID.
HWND FindById(HWND parent, int id);
// This process's windows: top-level ones and all their descendants.
int CountProcessWindows();

// A visible top-level window of the benchmark's own, as a parent for the
// baselines' controls (a plain class with a grey background).
HWND MakeTopWindow(const char* title, int left, int top, int width, int height);

// Registers a plain window class of that name for the program (DefWindowProc,
// button-face background); true when it exists afterwards.
bool RegisterPlainClass(const std::string& name);

// A function of a system DLL looked up at run time; null when missing.
template <class Fn>
Fn Lookup(HMODULE dll, const char* name) {
    return dll ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name))) : nullptr;
}

// ---- The registry the module reads ----

// Saves the values under HKCU and HKLM "Software\Merovax\Tessarine", removes
// both keys (the clean start of every test) and puts the saved values back
// when destroyed.
class RegistryState {
public:
    RegistryState();
    ~RegistryState() { Restore(); }
    void Restore();
    static void Clean();

private:
    struct Value {
        HKEY root;
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::vector<Value> saved_;
    bool hadKey_[2] = {false, false};
    bool restored_ = false;
};

// ---- Modal boxes ----

// Watches the GUI thread from a second thread for modal boxes (#32770): a
// box the module shows would block a measurement forever. Every box is
// noted and closed.
class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    // The texts of the boxes seen since the last call; empty when none.
    std::vector<std::string> TakeSeen();

private:
    static DWORD WINAPI Run(void* self);
    DWORD guiThread_;
    HANDLE thread_ = nullptr;
    HANDLE stop_ = nullptr;
    CRITICAL_SECTION lock_;
    std::vector<std::string> seen_;
};

// ---- The module ----

// Vendix73.dll loaded as the host loads it; one form at a time.
class Module {
public:
    explicit Module(BoxWatcher& boxes);
    ~Module();

    HMODULE Handle() const { return client_.Handle(); }
    // ModulCreate with the host's default arguments; the visible form. Throws
    // CannotMeasure when the call misbehaves or no form comes up. The time
    // spent inside, until the form is painted, goes to `seconds`.
    // `returned`: the time until ModulCreate returned, before the paint.
    HWND Create(double* seconds = nullptr, double* returned = nullptr);
    // ModulFree; throws CannotMeasure when it fails or a form stays.
    void Free();
    HWND Form() const { return form_; }
    HWND Control(const char* name) const;  // by layout name; throws when missing
    void CheckNoBoxes(const char* during);

private:
    vx::host::ModuleClient client_;
    BoxWatcher& boxes_;
    HWND form_ = nullptr;
    void* create_ = nullptr;
    // The texts every ModulCreate gets, made once: ModuleClient::Create keeps
    // each call's texts until it is destroyed, which the memory figure would
    // count against the module.
    vx::host::HostString caption_, hint_;
};

// ---- Figures ----

struct Options {
    double naiveBoundSeconds = 30;
    std::string distDll;       // dist\Vendix73.dll, the shipped one, when given
    std::string mapFile;       // the module's linker map (default: ..\module\Vendix73.map)
    int cycles = 1000;
    bool quick = false;        // fewer runs and sizes (a smoke test of the benchmark itself)
};

void ListFigures(const Options& options, Module& module, Scratch& scratch, Table& table);
void OpenFigures(const Options& options, Module& module, Scratch& scratch, Table& table);
void CreateFigures(const Options& options, Module& module, Table& table);
void CycleFigures(const Options& options, Module& module, Table& table);
void SizeFigures(const Options& options, Table& table);

}  // namespace bench
