// The host makes and frees the module's form again and again in one process:
// a thousand ModulCreate/ModulFree cycles, a thousand cycles ended by the
// host's close request (code 0), and cycles with two forms at once (a second
// ModulCreate), the newer freed by ModulFree and the older by code 0, as the
// host does. Each form lists a folder and shows a file in its editor before
// it goes. Afterwards the process holds no more windows, GDI objects and
// USER objects than before, and its heaps grew by at most 32 KB more (its
// private bytes 1 MB) than in as many cycles of the same windows made bare
// (BareForm.h), counted first in the same process: what the platform keeps
// of windows that come and go is not the module's. (Wine's themed static of
// Common Controls 6 keeps 12 bytes of every one that got a font; Wine 10's
// heap keeps the 1,008-byte group of such a block, and groups it emptied,
// as busy: 0.85 to 1.7 MB in a thousand cycles there, none of it the
// module's.)
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "BareForm.h"
#include "HeapCensus.h"
#include "Reliability.h"
#include "WindowClasses.h"

namespace {

using namespace vx::test;
using namespace vx::test::reliability;

constexpr int kCycles = 1000;
constexpr int kTwoFormCycles = 200;
// Cycles before the first count: the system's caches, the first class
// registrations and the heap settle.
constexpr int kWarmUp = 30;
// What the module's cycles may leave beyond the bare windows': in the heaps
// 32 KB, counted in the sizes of which more than a few blocks came
// (HeapCensus.h); in private memory 1 MB, since Wine 10's heap keeps the
// groups it emptied committed now and then, and Wine commits 64 KB at a
// time: what matters there is memory kept a page or more per form, which
// the heaps' count does not see.
constexpr std::int64_t kMostHeapBeyondBaseline = 32 * 1024;
constexpr long kFewBlocks = 4;
constexpr std::int64_t kMostPrivateBeyondBaseline = 1024 * 1024;

struct FormSearch {
    HMODULE module;
    HWND found[4];
    int count;
};

BOOL CALLBACK VisitForm(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<FormSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    if (reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)) != s->module) return TRUE;
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, vx::WindowClasses::kForm) != 0) return TRUE;
    if (s->count < 4) s->found[s->count] = hwnd;
    ++s->count;
    return TRUE;
}

// The module's forms, topmost first, without allocating.
FormSearch ModuleForms(HMODULE module) {
    FormSearch s{module, {}, 0};
    EnumWindows(VisitForm, reinterpret_cast<LPARAM>(&s));
    return s;
}

enum class Ending { ModulFree, CloseCode, TwoForms };

const char* EndingName(Ending e) {
    switch (e) {
    case Ending::ModulFree: return "ModulCreate/ModulFree";
    case Ending::CloseCode: return "ModulCreate/close by code 0";
    case Ending::TwoForms: return "two forms, ModulFree and code 0";
    }
    return "?";
}

class Cycling : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(folder_.Write("a.bat", "@echo a\r\necho eins\r\n"));
        ASSERT_TRUE(folder_.Write("b.bat", "@echo b\r\n"));
        ASSERT_TRUE(folder_.Write("c.bat", ""));
        ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder_.Path()));
    }

    // Shows the first row's file in the editor of a form, as a click would.
    static void ShowFirstFile(HWND form) {
        HWND list = FindControl(form, "T206_ListView_BatListe");
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    }

    // One cycle; an empty string when it went as it must, else what went wrong.
    std::string Cycle(DirectHost& host, Ending ending) {
        std::string problem;
        const HMODULE module = Module().Handle();
        if (!host.Create(&problem)) return problem;
        if (ending == Ending::TwoForms && !host.Create(&problem)) return "second form: " + problem;
        Pump(0);
        const FormSearch forms = ModuleForms(module);
        const int wanted = ending == Ending::TwoForms ? 2 : 1;
        if (forms.count != wanted) return std::to_string(forms.count) + " forms after ModulCreate";
        for (int i = 0; i < forms.count; ++i) {
            if (!IsWindowVisible(forms.found[i])) return "a form is not visible";
            ShowFirstFile(forms.found[i]);
        }
        Pump(0);
        const UINT message = HostListener::Message();
        switch (ending) {
        case Ending::ModulFree:
            if (host.Free() != 1) return "ModulFree did not give 1";
            break;
        case Ending::CloseCode:
            SendMessageA(forms.found[0], message, 0, 0);
            if (host.Free() != 1) return "ModulFree after the close code did not give 1";
            break;
        case Ending::TwoForms: {
            // The newest is on top; the module refers to it alone.
            HWND newer = forms.found[0], older = forms.found[1];
            if (host.Free() != 1) return "ModulFree did not give 1";
            if (IsWindow(newer) || !IsWindow(older)) return "ModulFree did not free the newer form alone";
            SendMessageA(older, message, 0, 0);
            if (host.Free() != 1) return "the second ModulFree did not give 1";
            break;
        }
        }
        Pump(0);
        const FormSearch left = ModuleForms(module);
        if (left.count != 0) return std::to_string(left.count) + " forms left after the cycle";
        return {};
    }

    // One cycle of the bare windows: the manifest's context made for the
    // cycle's first form and released with its last, as the module does.
    std::string BareCycle(int forms) {
        std::string problem;
        ManifestContext context(Module().Handle());
        for (int i = 0; i < forms; ++i)
            if (!bare_[i].Make(context.Handle(), &problem)) return problem;
        Pump(0);
        for (int i = forms - 1; i >= 0; --i) bare_[i].Destroy();
        Pump(0);
        return {};
    }

    // The module's form as the cycles leave it just before it goes: listed,
    // a file in its editor.
    bool CopyForm(DirectHost& host, std::string* problem) {
        if (!host.Create(problem)) return false;
        Pump(0);
        const FormSearch forms = ModuleForms(Module().Handle());
        if (forms.count != 1) {
            *problem = std::to_string(forms.count) + " forms after ModulCreate";
            return false;
        }
        ShowFirstFile(forms.found[0]);
        Pump(0);
        const bool copied = bare_[0].Copy(forms.found[0], problem) && bare_[1].Copy(forms.found[0], problem);
        if (host.Free() != 1) *problem = "ModulFree did not give 1";
        Pump(0);
        return copied && problem->empty();
    }

    static void Report(const char* what, int cycles, double seconds, const Holdings& before, const Holdings& middle,
                       const Holdings& after, int forms) {
        std::printf("[ figures  ] %d cycles %s in %.1f s (%.0f ms each): windows %+ld, GDI objects %+ld, USER "
                    "objects %+ld, private bytes %+lld (%+lld after half of them), heap bytes %+lld (%+lld; %.1f per "
                    "form)\n",
                    cycles, what, seconds, seconds * 1000 / cycles, after.windows - before.windows,
                    after.gdiObjects - before.gdiObjects, after.userObjects - before.userObjects,
                    static_cast<long long>(after.privateBytes - before.privateBytes),
                    static_cast<long long>(middle.privateBytes - before.privateBytes),
                    static_cast<long long>(after.heapBytes - before.heapBytes),
                    static_cast<long long>(middle.heapBytes - before.heapBytes),
                    static_cast<double>(after.heapBytes - before.heapBytes) / (cycles * forms));
        std::printf("[ counted  ] before %s\n[ counted  ] after  %s\n", testing::PrintToString(before).c_str(),
                    testing::PrintToString(after).c_str());
        std::fflush(stdout);
    }

    void RunCycles(Ending ending, int cycles) {
        const int forms = ending == Ending::TwoForms ? 2 : 1;
        DirectHost host(Module().Handle(), DefaultCreateArgs());
        for (int i = 0; i < kWarmUp; ++i) {
            const std::string problem = Cycle(host, ending);
            ASSERT_TRUE(problem.empty()) << "warm-up cycle " << i << ": " << problem;
        }
        std::string problem;
        ASSERT_TRUE(CopyForm(host, &problem)) << "copying the form: " << problem;

        // First the baseline: as many cycles of the bare windows.
        for (int i = 0; i < kWarmUp; ++i) {
            problem = BareCycle(forms);
            ASSERT_TRUE(problem.empty()) << "bare warm-up cycle " << i << ": " << problem;
        }
        Pump(50);
        const Holdings bareBefore = Count();
        census_[0].Take();
        Holdings bareMiddle;
        Stopwatch bareClock;
        for (int i = 0; i < cycles; ++i) {
            problem = BareCycle(forms);
            ASSERT_TRUE(problem.empty()) << "bare cycle " << i << ": " << problem;
            if (i == cycles / 2 - 1) bareMiddle = Count();
        }
        const double bareSeconds = bareClock.Seconds();
        Pump(50);
        const Holdings bareAfter = Count();
        census_[1].Take();

        // Then the module, warmed up once more: what the heaps keep for the
        // module's own sizes they may have let go during the bare cycles.
        for (int i = 0; i < kWarmUp; ++i) {
            problem = Cycle(host, ending);
            ASSERT_TRUE(problem.empty()) << "second warm-up cycle " << i << ": " << problem;
        }
        Pump(50);
        const Holdings before = Count();
        census_[2].Take();
        Holdings middle;
        Stopwatch clock;
        for (int i = 0; i < cycles; ++i) {
            problem = Cycle(host, ending);
            ASSERT_TRUE(problem.empty()) << "cycle " << i << ": " << problem;
            if (i == cycles / 2 - 1) middle = Count();
        }
        const double seconds = clock.Seconds();
        Pump(50);
        const Holdings after = Count();
        census_[3].Take();
        ASSERT_TRUE(census_[0].Complete() && census_[1].Complete() && census_[2].Complete() && census_[3].Complete())
            << "more sizes of heap blocks than the census holds";
        std::printf("[ counted  ] %s\n", HowCounted().c_str());
        std::printf("[ baseline ] %s, %s\n", bare_[0].Describe().c_str(),
                    ManifestContext(Module().Handle()).Made() ? "in the module's manifest context"
                                                               : "no activation context here");
        Report((std::string("of the bare windows, ") + (forms == 2 ? "two at once" : "one form")).c_str(), cycles,
               bareSeconds, bareBefore, bareMiddle, bareAfter, forms);
        Report(EndingName(ending), cycles, seconds, before, middle, after, forms);
        const std::int64_t barePrivate = bareAfter.privateBytes - bareBefore.privateBytes;
        const std::int64_t bareHeap = census_[0].GrowthBeyond(census_[1], kFewBlocks);
        const std::int64_t heap = census_[2].GrowthBeyond(census_[3], kFewBlocks);
        census_[0].Print("bare windows", census_[1], kFewBlocks);
        census_[2].Print("the module", census_[3], kFewBlocks);
        std::printf("[ figures  ] heap bytes in sizes with more than %ld new blocks: bare windows %+lld, the module "
                    "%+lld (at most %+lld more); private bytes: the module %+lld beyond the bare windows (at most "
                    "%+lld)\n",
                    kFewBlocks, static_cast<long long>(bareHeap), static_cast<long long>(heap),
                    static_cast<long long>(kMostHeapBeyondBaseline),
                    static_cast<long long>(after.privateBytes - before.privateBytes - barePrivate),
                    static_cast<long long>(kMostPrivateBeyondBaseline));
        std::fflush(stdout);
        EXPECT_EQ(after.windows, before.windows) << "windows of the process";
        EXPECT_EQ(after.gdiObjects, before.gdiObjects) << "GDI objects of the process";
        EXPECT_EQ(after.userObjects, before.userObjects) << "USER objects of the process";
        ASSERT_GE(before.privateBytes, 0) << "GetProcessMemoryInfo gave no private bytes";
        EXPECT_LE(after.privateBytes - before.privateBytes, barePrivate + kMostPrivateBeyondBaseline)
            << "private bytes grew more than with the bare windows (" << barePrivate << ")";
        EXPECT_LE(heap, bareHeap + kMostHeapBeyondBaseline)
            << "the heaps hold more than after the bare windows (" << bareHeap << ")";
        EXPECT_TRUE(Listener().Heard().empty()) << "the cycles sent host messages";
    }

    BareForm bare_[2];
    HeapCensus census_[4];  // bare windows before and after, the module before and after
    TempFolder folder_{"vxrel-cyc"};
};

TEST_F(Cycling, TheCountsSeeAWindowAMenuAnIconAndABrush) {
    // The system's own icon is loaded once and kept: before the first count.
    HICON shared = LoadIconA(nullptr, IDI_APPLICATION);
    ASSERT_NE(shared, nullptr);
    const Holdings before = Count();
    HWND window = CreateWindowExA(0, "STATIC", "counted", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD, 0, 0, 5, 5, window, nullptr, nullptr, nullptr);
    HWND messageOnly = CreateWindowExA(0, "STATIC", "message only", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                       nullptr);
    HMENU menu = CreatePopupMenu();
    HICON icon = CopyIcon(shared);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(window && child && messageOnly && menu && icon && brush);
    const Holdings with = Count();
    DestroyWindow(messageOnly);
    DestroyWindow(window);
    DestroyMenu(menu);
    DestroyIcon(icon);
    DeleteObject(brush);
    const Holdings after = Count();
    std::printf("[ counted  ] %s\n[ counted  ] %s\n", HowCounted().c_str(), testing::PrintToString(before).c_str());
    EXPECT_EQ(with.windows - before.windows, 3) << "three windows: a top-level, its child, a message-only one";
    EXPECT_GE(with.gdiObjects - before.gdiObjects, 1) << "the brush (an icon has bitmaps of its own)";
    EXPECT_GE(with.userObjects - before.userObjects, 5) << "three windows, a menu, an icon";
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_GT(before.privateBytes, 0) << "private bytes";
    EXPECT_GT(before.heapBytes, 0) << "heap bytes";
}

TEST_F(Cycling, AThousandCreateAndFreeCyclesLeaveNothingBehind) { RunCycles(Ending::ModulFree, kCycles); }

TEST_F(Cycling, AThousandCyclesClosedByCodeZeroLeaveNothingBehind) { RunCycles(Ending::CloseCode, kCycles); }

TEST_F(Cycling, TwoFormsAtOnceFreedAsTheHostDoesLeaveNothingBehind) {
    RunCycles(Ending::TwoForms, kTwoFormCycles);
}

}  // namespace
