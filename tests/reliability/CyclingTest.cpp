// The host makes and frees the module's form again and again in one process:
// a thousand ModulCreate/ModulFree cycles, a thousand cycles ended by the
// host's close request (code 0), and cycles with two forms at once (a second
// ModulCreate), the newer freed by ModulFree and the older by code 0, as the
// host does. Each form lists a folder and shows a file in its editor before
// it goes. Afterwards the process holds no more windows, GDI objects and
// USER objects than before, and at most 64 KB more private bytes and heap
// bytes. (Under Wine the heaps grow by 12 bytes per form: Wine's themed
// static control of Common Controls 6, which the title line is, keeps 12
// bytes of every window it made; its plain static does not.)
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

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
constexpr std::int64_t kMostGrowth = 64 * 1024;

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

    void RunCycles(Ending ending, int cycles) {
        DirectHost host(Module().Handle(), DefaultCreateArgs());
        for (int i = 0; i < kWarmUp; ++i) {
            const std::string problem = Cycle(host, ending);
            ASSERT_TRUE(problem.empty()) << "warm-up cycle " << i << ": " << problem;
        }
        Pump(50);
        const Holdings before = Count();
        Holdings middle;
        Stopwatch clock;
        for (int i = 0; i < cycles; ++i) {
            const std::string problem = Cycle(host, ending);
            ASSERT_TRUE(problem.empty()) << "cycle " << i << ": " << problem;
            if (i == cycles / 2 - 1) middle = Count();
        }
        const double seconds = clock.Seconds();
        Pump(50);
        const Holdings after = Count();
        std::printf("[ counted  ] %s\n", HowCounted().c_str());
        std::printf("[ figures  ] %d cycles %s in %.1f s (%.0f ms each): windows %+ld, GDI objects %+ld, USER "
                    "objects %+ld, private bytes %+lld (%+lld after half of them), heap bytes %+lld (%+lld; %.1f per "
                    "form)\n",
                    cycles, EndingName(ending), seconds, seconds * 1000 / cycles, after.windows - before.windows,
                    after.gdiObjects - before.gdiObjects, after.userObjects - before.userObjects,
                    static_cast<long long>(after.privateBytes - before.privateBytes),
                    static_cast<long long>(middle.privateBytes - before.privateBytes),
                    static_cast<long long>(after.heapBytes - before.heapBytes),
                    static_cast<long long>(middle.heapBytes - before.heapBytes),
                    static_cast<double>(after.heapBytes - before.heapBytes) /
                        (cycles * (ending == Ending::TwoForms ? 2 : 1)));
        std::printf("[ counted  ] before %s\n[ counted  ] after  %s\n",
                    testing::PrintToString(before).c_str(), testing::PrintToString(after).c_str());
        std::fflush(stdout);
        EXPECT_EQ(after.windows, before.windows) << "windows of the process";
        EXPECT_EQ(after.gdiObjects, before.gdiObjects) << "GDI objects of the process";
        EXPECT_EQ(after.userObjects, before.userObjects) << "USER objects of the process";
        ASSERT_GE(before.privateBytes, 0) << "GetProcessMemoryInfo gave no private bytes";
        EXPECT_LE(after.privateBytes - before.privateBytes, kMostGrowth) << "private bytes grew";
        EXPECT_LE(after.heapBytes - before.heapBytes, kMostGrowth) << "the heaps hold more";
        EXPECT_TRUE(Listener().Heard().empty()) << "the cycles sent host messages";
    }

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
