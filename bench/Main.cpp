// Vendix73's benchmark: the real DLL, loaded as the host loads it, measured
// against a baseline in the same run, figure by figure. Exits non-zero only
// when something could not be measured, never for a goal that was missed.
//
//   Bench.exe [--quick] [--only size,create,list,open,cycles] [--cycles N]
//             [--naive-bound SECONDS] [--dist PATH] [--map PATH]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Bench.h"

namespace {

// Prints to stdout for both a help request and a bad command line; the caller picks the exit code,
// 0 for --help or -h and 2 for anything it cannot parse.
void Usage() {
    std::printf(
        "Bench.exe [--quick] [--only FIGURES] [--cycles N] [--naive-bound SECONDS] [--dist PATH] [--map PATH]\n"
        "  --quick        fewer sizes and runs (checks the benchmark itself, figures not comparable)\n"
        "  --only LIST    some of size,create,list,open,cycles (comma-separated; default all)\n"
        "  --cycles N     ModulCreate/ModulFree cycles for the memory figure (1000)\n"
        "  --naive-bound  stop the naive list after this many seconds (30; 0 leaves it out)\n"
        "  --dist PATH    the shipped Vendix73.dll, whose size is reported (default: the one next to this program)\n"
        "  --map PATH     its linker map, for the size by part (default: ..\\module\\Vendix73.map from here)\n");
}

std::string Environment() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    using WineVersionFn = const char*(__cdecl*)();
    // Wine exports this function from its ntdll.dll and Windows does not, so a null pointer means
    // native Windows. The line then ends in "Windows" with an empty version, otherwise in "Wine "
    // and the version string.
    auto wine = bench::Lookup<WineVersionFn>(GetModuleHandleA("ntdll.dll"), "wine_get_version");
    char buf[256];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u, %lu processors, %s%s", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, si.dwNumberOfProcessors, wine ? "Wine " : "Windows",
                  wine ? wine() : "");
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Options options;
    std::string only;  // ",list,open," or empty for all
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the value after the current option and moves i past it, so that the loop does not
        // parse the value as an option of its own. With "--cycles" as the last argument there is
        // no value left, and the program ends here with code 2 before anything is set up.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--quick") options.quick = true;
        else if (a == "--only") only = "," + next() + ",";
        else if (a == "--cycles") options.cycles = std::atoi(next().c_str());
        else if (a == "--naive-bound") options.naiveBoundSeconds = std::atof(next().c_str());
        else if (a == "--dist") options.distDll = next();
        else if (a == "--map") options.mapFile = next();
        else {
            Usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    // Quick mode lowers the count while it still equals the default. "--quick --cycles 500" keeps
    // 500, but an explicit 1000 cannot be told from the default and becomes 100 too.
    if (options.quick && options.cycles == 1000) options.cycles = 100;

    bench::Say("Vendix73 benchmark, %s", Environment().c_str());
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    bench::Table table;
    std::vector<std::string> failures;
    // An exception that neither catch takes, such as one not derived from std::exception, arrives
    // here. _Exit runs no destructors or atexit handlers, so the cleanup has to be called by hand
    // first.
    std::set_terminate([] {
        std::fprintf(stderr, "bench: terminated\n");
        bench::EmergencyCleanup();
        std::_Exit(4);
    });
    try {
        // These objects are destroyed in reverse order: the module goes first, while the box
        // watcher it was given, the scratch folder and the registry state still exist. Keep the
        // module last.
        bench::RegistryState registry;
        bench::BoxWatcher boxes;
        bench::Scratch scratch;
        bench::Say("scratch folder %s", scratch.Path().c_str());
        bench::Module module(boxes);

        // Runs one figure behind its own try, so a failure is noted and the next figure still gets
        // its turn. An exception from the constructors above goes to the outer catch instead and
        // skips the figures altogether, though the table is still printed.
        auto figure = [&](const char* key, const char* name, const std::function<void()>& run) {
            // The commas on both sides force a whole-word match: "--only list,open" is held as
            // ",list,open,", where ",list," is found and ",size," is not.
            if (!only.empty() && only.find(std::string(",") + key + ",") == std::string::npos) return;
            const double t = bench::Now();
            try {
                run();
            } catch (const bench::CannotMeasure& e) {
                failures.push_back(std::string(name) + ": " + e.what());
                bench::Say("could not measure %s: %s", name, e.what());
            } catch (const std::exception& e) {
                failures.push_back(std::string(name) + ": " + e.what());
                bench::Say("could not measure %s: %s", name, e.what());
            }
            bench::Say("%s done in %.1f s", name, bench::Now() - t);
        };
        figure("size", "the DLL size", [&] { bench::SizeFigures(options, table); });
        figure("create", "ModulCreate", [&] { bench::CreateFigures(options, module, table); });
        figure("list", "the list rebuild", [&] { bench::ListFigures(options, module, scratch, table); });
        figure("open", "opening a file", [&] { bench::OpenFigures(options, module, scratch, table); });
        figure("cycles", "the create/free cycles", [&] { bench::CycleFigures(options, module, table); });
        // Freed inside the try, so an exception from here would join the failures instead of
        // ending the program.
        module.Free();
    } catch (const std::exception& e) {
        failures.push_back(e.what());
    }

    table.Print();
    std::printf("\n%d figure(s) miss their goal.\n", table.Missed());
    if (!failures.empty()) {
        std::printf("Could not measure:\n");
        for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
        std::fflush(stdout);
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
