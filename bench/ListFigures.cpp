// The list rebuild: the folder field's text set, until the list is filled,
// drawn and has no selection; beside the physical limit of showing a list
// (the same directory search keeping the names, and a bare owner-data list
// view of the module's styles and size taking the count and painting), the
// naive sorted list view, and the parts of the rebuild timed one by one.
#include <windows.h>
#include <commctrl.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "BatchFolder.h"
#include "Bench.h"
#include "ListView.h"

namespace bench {

namespace {

const char* const kWords[] = {"Backup", "setup", "Sicherung", "start", "Tools",  "druck", "Netz",
                              "update", "Clean", "export",    "mount", "Loesch", "kopie", "Install"};
const char* const kOtherExtensions[] = {".txt", ".cmd", ".log", ".ini", ".reg", ".bak"};

// Deterministic names with mixed case and no order on disk to speak of.
std::string BatName(unsigned i) {
    const unsigned h = i * 2654435761u;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%06u_%02x", kWords[(h >> 8) % 14], i, (h >> 20) & 0xFF);
    std::string name = buf;
    if (i % 9 == 4) {
        CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
        return name + ".BAT";
    }
    return name + (i % 13 == 7 ? ".Bat" : ".bat");
}

std::string OtherName(unsigned i) {
    const unsigned h = (i + 7777) * 2246822519u;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%06u_%02x%s", kWords[(h >> 9) % 14], i, (h >> 21) & 0xFF,
                  kOtherExtensions[(h >> 3) % 6]);
    return buf;
}

// Makes empty files in one folder. Wine looks up a name that does not exist
// yet by reading the whole folder for the same name in another case, so
// filling a folder with CreateFileA grows with the square of its size
// (15,000 files took 65 s, with or without OBJ_CASE_INSENSITIVE). Wine's
// "\??\unix\..." names skip that search: the folder is ours and every name
// new, so the files are made through them, 8,000 a second. CreateFileA where
// that is missing (Windows).
class FileMaker {
public:
    explicit FileMaker(const std::string& folder) : folder_(folder) {
        using UnixNameFn = char*(CDECL*)(const wchar_t*);
        create_ = Lookup<NtCreateFileFn>(GetModuleHandleA("ntdll.dll"), "NtCreateFile");
        auto unixName = Lookup<UnixNameFn>(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
        wchar_t wide[MAX_PATH];
        if (create_ && unixName && MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide, MAX_PATH) > 0) {
            if (char* u = unixName(wide)) {
                wchar_t buffer[2 * MAX_PATH];
                if (MultiByteToWideChar(CP_UTF8, 0, u, -1, buffer, 2 * MAX_PATH) > 0)
                    unixFolder_ = std::wstring(L"\\??\\unix") + buffer + L"/";
                HeapFree(GetProcessHeap(), 0, u);
            }
        }
    }

    void Make(const std::string& name) {
        if (!unixFolder_.empty() && MakeNative(name)) return;
        const std::string path = folder_ + "\\" + name;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) throw CannotMeasure("cannot make " + path);
        CloseHandle(h);
    }

private:
    using NtCreateFileFn = LONG(WINAPI*)(HANDLE*, ACCESS_MASK, OBJECT_ATTRIBUTES*, IO_STATUS_BLOCK*, LARGE_INTEGER*,
                                         ULONG, ULONG, ULONG, ULONG, void*, ULONG);

    bool MakeNative(const std::string& name) {
        std::wstring path = unixFolder_;
        for (char c : name) path += static_cast<wchar_t>(static_cast<unsigned char>(c));  // ASCII names
        UNICODE_STRING nt;
        nt.Buffer = path.data();
        nt.Length = static_cast<USHORT>(path.size() * sizeof(wchar_t));
        nt.MaximumLength = nt.Length;
        OBJECT_ATTRIBUTES attributes = {};
        attributes.Length = sizeof attributes;
        attributes.ObjectName = &nt;
        IO_STATUS_BLOCK io = {};
        HANDLE h = nullptr;
        const LONG status = create_(&h, GENERIC_WRITE | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
                                    0, FILE_CREATE, FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
        if (status < 0) return false;
        CloseHandle(h);
        return true;
    }

    std::string folder_;
    std::wstring unixFolder_;
    NtCreateFileFn create_ = nullptr;
};

struct Folder {
    int bats;
    std::string path;
    int listed;  // what the directory search finds for *.bat
};

Folder MakeListFolder(Scratch& scratch, int bats) {
    Folder f{bats, scratch.Sub("list_" + std::to_string(bats)), 0};
    const double t = Now();
    MakeFolder(f.path);
    FileMaker maker(f.path);
    // Batch files and the others interleaved, as they come on a real disk.
    for (int i = 0; i < bats; ++i) {
        maker.Make(BatName(i));
        if (i % 2 == 1) maker.Make(OtherName(i / 2));
    }
    f.listed = CountMatches(f.path + "\\*.bat");
    Say("made %s: %s batch files and %s others (%.1f s); the search finds %s", f.path.c_str(),
        FormatCount(bats).c_str(), FormatCount(bats / 2).c_str(), Now() - t, FormatCount(f.listed).c_str());
    if (f.listed != bats) throw CannotMeasure("the folder " + f.path + " lists " + std::to_string(f.listed) +
                                              " batch files instead of " + std::to_string(bats));
    return f;
}

int ListCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
int SelectedCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0)); }

// The module: the folder field set to the folder, until the list is drawn.
double OursRebuild(Module& module, const Folder& f) {
    HWND form = module.Form();
    HWND edit = module.Control("T206_Edit_BatVerz");
    HWND list = module.Control("T206_ListView_BatListe");
    // An empty field stores an empty folder and keeps the list: the next
    // setting is a change again.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Drain();
    const double t0 = Now();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(f.path.c_str()));
    Paint(form);
    const double t1 = Now();
    module.CheckNoBoxes("the list rebuild");
    RECT dirty;
    if (ListCount(list) != f.listed || SelectedCount(list) != 0 || GetUpdateRect(list, &dirty, FALSE))
        throw CannotMeasure("after the rebuild the list shows " + std::to_string(ListCount(list)) + " items, " +
                            std::to_string(SelectedCount(list)) + " selected, instead of " +
                            std::to_string(f.listed) + ", none, drawn");
    return t1 - t0;
}

// ---- The baseline: the search keeping the names, a bare list showing them ----

// The names as the search finds them, in one buffer: the least a list
// needs to show them.
struct FoundNames {
    std::string text;  // each name ended by a zero
    std::vector<size_t> starts;
    size_t Count() const { return starts.size(); }
    const char* At(size_t i) const { return text.c_str() + starts[i]; }
};

void SearchKeeping(const std::string& folder, FoundNames& out) {
    out.text.clear();
    out.starts.clear();
    WIN32_FIND_DATAA d;
    HANDLE find = FindFirstFileA((folder + "\\*.bat").c_str(), &d);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        out.starts.push_back(out.text.size());
        out.text.append(d.cFileName, std::strlen(d.cFileName) + 1);
    } while (FindNextFileA(find, &d));
    FindClose(find);
}

// What the bare lists below show: the baseline's names or a list of strings.
const FoundNames* g_found = nullptr;
vx::Vector<vx::String>* g_partItems = nullptr;

LRESULT CALLBACK BareListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(l);
        if (hdr->code == LVN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(l);
            const int i = info->item.iItem;
            if ((info->item.mask & LVIF_TEXT) && i >= 0) {
                if (g_found && static_cast<size_t>(i) < g_found->Count())
                    lstrcpynA(info->item.pszText, g_found->At(i), info->item.cchTextMax);
                else if (g_partItems && i < static_cast<int>(g_partItems->size()))
                    lstrcpynA(info->item.pszText, (*g_partItems)[i].c_str(), info->item.cchTextMax);
            }
        }
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// An owner-data list view made as the module's is: its styles, extended
// styles, size, font, colours and column, alone in a top-level window.
class BareList {
public:
    explicit BareList(HWND model) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = BareListProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "Vendix73BenchBareList";
        RegisterClassA(&wc);
        RECT r;
        GetWindowRect(model, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        top_ = CreateWindowExA(0, wc.lpszClassName, "bare list", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                               60, 60, w + 40, h + 60, nullptr, nullptr, wc.hInstance, nullptr);
        const DWORD style = (static_cast<DWORD>(GetWindowLongA(model, GWL_STYLE)) & ~WS_DISABLED) | WS_VISIBLE;
        list_ = CreateWindowExA(static_cast<DWORD>(GetWindowLongA(model, GWL_EXSTYLE)), WC_LISTVIEWA, "", style, 8, 8,
                                w, h, top_, nullptr, wc.hInstance, nullptr);
        if (!top_ || !list_) throw CannotMeasure("cannot make the bare list");
        SendMessageA(list_, WM_SETFONT, SendMessageA(model, WM_GETFONT, 0, 0), FALSE);
        const LPARAM extended = SendMessageA(model, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
        SendMessageA(list_, LVM_SETBKCOLOR, 0, SendMessageA(model, LVM_GETBKCOLOR, 0, 0));
        SendMessageA(list_, LVM_SETTEXTBKCOLOR, 0, SendMessageA(model, LVM_GETTEXTBKCOLOR, 0, 0));
        SendMessageA(list_, LVM_SETTEXTCOLOR, 0, SendMessageA(model, LVM_GETTEXTCOLOR, 0, 0));
        char caption[64] = {};
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = caption;
        col.cchTextMax = sizeof caption;
        SendMessageA(model, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
        SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
        Paint(top_);
    }
    ~BareList() {
        DestroyWindow(top_);
        Drain();
    }
    BareList(const BareList&) = delete;
    BareList& operator=(const BareList&) = delete;

    HWND List() const { return list_; }
    HWND Top() const { return top_; }
    // Takes the count and paints: all a list of new rows needs.
    void Show(size_t count) {
        SendMessageA(list_, LVM_SETITEMCOUNT, count, 0);
        InvalidateRect(list_, nullptr, TRUE);
        Paint(top_);
    }

private:
    HWND top_ = nullptr, list_ = nullptr;
};

// The search keeping the names and the bare list showing them, from an
// empty list.
double BaselineShow(const Folder& f, BareList& bare, FoundNames& names) {
    g_found = &names;
    bare.Show(0);
    const double t0 = Now();
    SearchKeeping(f.path, names);
    bare.Show(names.Count());
    const double t1 = Now();
    RECT dirty;
    if (static_cast<int>(names.Count()) != f.listed || ListCount(bare.List()) != f.listed ||
        GetUpdateRect(bare.List(), &dirty, FALSE))
        throw CannotMeasure("the bare list shows " + std::to_string(ListCount(bare.List())) + " of " +
                            std::to_string(f.listed) + " names");
    return t1 - t0;
}

// ---- The naive way: one insertion per name into a sorting list view ----

struct Naive {
    double seconds = 0;
    int inserted = 0;
    bool bounded = false;
};

Naive NaiveRebuild(const Folder& f, double bound) {
    HWND top = MakeTopWindow("naive list", 40, 40, 360, 160);
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING,
                                8, 8, 331, 98, top, nullptr, GetModuleHandleA(nullptr), nullptr);
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 120;
    char caption[] = "Batch Name";
    col.pszText = caption;
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
    Paint(top);
    Naive r;
    const double t0 = Now();
    WIN32_FIND_DATAA d;
    HANDLE find = FindFirstFileA((f.path + "\\*.bat").c_str(), &d);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = r.inserted;
            item.pszText = d.cFileName;
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            ++r.inserted;
            if (Now() - t0 > bound) {
                r.bounded = true;
                break;
            }
        } while (FindNextFileA(find, &d));
        FindClose(find);
    }
    Paint(top);
    r.seconds = Now() - t0;
    DestroyWindow(top);
    Drain();
    if (!r.bounded && r.inserted != f.listed) throw CannotMeasure("the naive list got " + std::to_string(r.inserted));
    return r;
}

// ---- The parts of the rebuild, timed one by one ----

struct Parts {
    Samples search, searchKeeping, bareShow, listing, sorting, control, redraw, registry;
};

// The module's list steps in a bare list, the module's own listing and
// sorting, the registry value it writes, and the baseline's parts.
Parts TimeParts(const Folder& f, BareList& bare, int runs) {
    Parts p;
    HWND list = bare.List();
    FoundNames found;
    for (int r = 0; r < runs + 1; ++r) {
        const bool keep = r > 0;  // the first run warms up
        const double s0 = Now();
        CountMatches(f.path + "\\*.bat");
        const double s1 = Now();
        g_found = &found;
        bare.Show(0);
        const double s2 = Now();
        SearchKeeping(f.path, found);
        const double s3 = Now();
        bare.Show(found.Count());
        const double s4 = Now();
        g_found = nullptr;
        bare.Show(0);

        const double t0 = Now();
        vx::Vector<vx::String> fileNames;  // as the module lists
        vx::Result<vx::Vector<vx::String>> listed = ListBatchFiles(f.path.c_str(), &fileNames);
        if (listed.Failed()) throw CannotMeasure("listing the folder failed");
        vx::Vector<vx::String> names = std::move(*listed);
        const double t1 = Now();
        if (!vx::ListView::SortCaptions(names)) throw CannotMeasure("sorting the names ran out of memory");
        const double t2 = Now();
        g_partItems = &names;
        // As the module's list takes new rows: emptied, counted, drawn.
        const double t3 = Now();
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
        SendMessageA(list, LVM_SETITEMCOUNT, names.size(), 0);
        SendMessageA(list, LVM_ENSUREVISIBLE, 0, FALSE);
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        Paint(bare.Top());
        const double t4 = Now();
        // Drawing the filled list once more, nothing else changed.
        InvalidateRect(list, nullptr, TRUE);
        Paint(bare.Top());
        const double t5 = Now();
        // The folder the module stores before it lists.
        HKEY key = nullptr;
        const double u0 = Now();
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Merovax\\Tessarine", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, "BatchDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(f.path.c_str()),
                           static_cast<DWORD>(f.path.size() + 1));
            RegCloseKey(key);
        }
        const double u1 = Now();
        if (keep) {
            p.search.Add(s1 - s0);
            p.searchKeeping.Add(s3 - s2);
            p.bareShow.Add(s4 - s3);
            p.listing.Add(t1 - t0);
            p.sorting.Add(t2 - t1);
            p.control.Add(t4 - t3);
            p.redraw.Add(t5 - t4);
            p.registry.Add(u1 - u0);
        }
        SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
        Paint(bare.Top());
        g_partItems = nullptr;
    }
    return p;
}

// The list following a large folder that keeps changing: another thread
// makes and removes a batch file in it every 10 ms while this thread runs a
// host's message loop for `seconds`. What the host pays: the share of that
// time spent inside DispatchMessage (the module's timer and its listings),
// the longest single message, and how many listings the changes caused.
struct Following {
    double busyShare = 0;
    double longest = 0;
    int listings = 0;
    int changes = 0;
};

Following FollowChanges(const Folder& f, HWND list, double seconds, bool change) {
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    std::thread churn([&] {
        FileMaker maker(f.path);
        for (int i = 0; change && !stop; ++i) {
            const std::string name = "churn_" + std::to_string(i) + ".bat";
            maker.Make(name);
            DeleteFileA((f.path + "\\" + name).c_str());
            ++changes;
            Sleep(10);
        }
    });
    Following out;
    double busy = 0;
    const double start = Now(), end = start + seconds;
    while (Now() < end) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        const int rowsBefore = ListCount(list);
        const double t0 = Now();
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        const double took = Now() - t0;
        busy += took;
        out.longest = std::max(out.longest, took);
        // A listing of the large folder takes far longer than anything else.
        if (took > 0.1 || ListCount(list) != rowsBefore) ++out.listings;
    }
    stop = true;
    churn.join();
    out.busyShare = busy / (Now() - start);
    out.changes = changes;
    return out;
}

}  // namespace

void ListFigures(const Options& options, Module& module, Scratch& scratch, Table& table) {
    struct Size {
        int bats, warm, runs;
        bool naive;
    };
    std::vector<Size> sizes = {{1000, 2, 9, true}, {10000, 1, 7, true}, {100000, 1, 5, false}};
    if (options.quick) sizes = {{1000, 1, 3, true}, {10000, 1, 3, false}};

    RegistryState::Clean();
    module.Create();
    BareList bare(module.Control("T206_ListView_BatListe"));
    std::vector<std::string> parts;
    for (const Size& s : sizes) {
        const Folder f = MakeListFolder(scratch, s.bats);
        Samples ours, baseline;
        FoundNames names;
        MeasurePair(
            s.warm, s.runs, [&] { return OursRebuild(module, f); }, [&] { return BaselineShow(f, bare, names); },
            ours, baseline);
        g_found = nullptr;
        bare.Show(0);
        const std::string what = FormatCount(s.bats) + " + " + FormatCount(s.bats / 2) + " others";
        table.AddTimed("list rebuild, " + what, ours, baseline, 1.3, "<= 1.3x");
        Say("list rebuild %s: ours %s, search and bare list %s", what.c_str(), FormatTime(ours.Median()).c_str(),
            FormatTime(baseline.Median()).c_str());

        if (s.naive && options.naiveBoundSeconds > 0) {
            // One run: for comparison only, and slow.
            const Naive last = NaiveRebuild(f, options.naiveBoundSeconds);
            Samples naive;
            naive.Add(last.seconds);
            Row row;
            row.figure = "  naive: sorted list view, one insert per name, " + FormatCount(s.bats);
            row.runs = static_cast<int>(naive.values.size());
            char bound[64];
            std::snprintf(bound, sizeof bound, "> %.0f s (%s of %s inserted)", options.naiveBoundSeconds,
                          FormatCount(last.inserted).c_str(), FormatCount(f.listed).c_str());
            row.ours = last.bounded ? bound : FormatSpread(naive);
            row.baseline = FormatSpread(baseline);
            row.ratio = (last.bounded ? "> " : "") + FormatRatio(naive.Median() / baseline.Median());
            row.goal = "for comparison (ours " + FormatRatio(ours.Median() / baseline.Median()) + ")";
            table.Add(row);
            Say("naive %s: %s", FormatCount(s.bats).c_str(), row.ours.c_str());
        }

        if (&s == &sizes.back()) {
            // The module lists this folder now (the last rebuild).
            HWND list = module.Control("T206_ListView_BatListe");
            const double seconds = options.quick ? 5 : 15;
            const Following quiet = FollowChanges(f, list, 2, false);
            const Following busy = FollowChanges(f, list, seconds, true);
            Row row;
            row.figure = "host's time in the module, " + FormatCount(s.bats) + " + others changing every 10 ms";
            row.runs = 1;
            char text[160];
            std::snprintf(text, sizeof text, "%.1f %% (%d listings for %s changes in %.0f s, longest %s)",
                          busy.busyShare * 100, busy.listings, FormatCount(busy.changes).c_str(), seconds,
                          FormatTime(busy.longest).c_str());
            row.ours = text;
            std::snprintf(text, sizeof text, "%.1f %% (unchanged)", quiet.busyShare * 100);
            row.baseline = text;
            row.ratio = "-";
            row.goal = "<= 25 %";
            row.verdict = busy.busyShare <= 0.25 ? Verdict::Met : Verdict::Missed;
            table.Add(row);
            Say("following a changing folder of %s: %.1f %% of the host's time, %d listings, longest %s",
                FormatCount(s.bats).c_str(), busy.busyShare * 100, busy.listings, FormatTime(busy.longest).c_str());
        }

        const Parts p = TimeParts(f, bare, s.runs > 3 ? 3 : s.runs);
        const double own = p.listing.Median() + p.sorting.Median() + p.control.Median() + p.registry.Median();
        char line[1024];
        std::snprintf(line, sizeof line,
                      "  %-9s baseline %s = search keeping the names %s (counting only %s) + bare list taking the "
                      "count and painting %s;\n"
                      "            ours %s = listing (ListBatchFiles) %s + sort keys and sort %s + the module's list "
                      "steps and painting %s (a redraw alone %s) + storing BatchDir %s + the rest %s%s",
                      FormatCount(s.bats).c_str(), FormatTime(baseline.Median()).c_str(),
                      FormatTime(p.searchKeeping.Median()).c_str(), FormatTime(p.search.Median()).c_str(),
                      FormatTime(p.bareShow.Median()).c_str(), FormatTime(ours.Median()).c_str(),
                      FormatTime(p.listing.Median()).c_str(), FormatTime(p.sorting.Median()).c_str(),
                      FormatTime(p.control.Median()).c_str(), FormatTime(p.redraw.Median()).c_str(),
                      FormatTime(p.registry.Median()).c_str(), FormatTime(std::max(0.0, ours.Median() - own)).c_str(),
                      ours.Median() < own ? " (the parts, timed apart, add up to more than the whole)" : "");
        parts.push_back(line);
        if (s.bats >= 100000) {
            // The big folder is done with: its files go now, not at the end.
            const double t = Now();
            RemoveTree(f.path);
            Say("removed %s (%.1f s)", f.path.c_str(), Now() - t);
        }
    }
    module.Free();
    table.AddNote("List rebuild, the parts one by one (medians; the parts run in the bare list's window):");
    for (const std::string& l : parts) table.AddNote(l);
}

}  // namespace bench
