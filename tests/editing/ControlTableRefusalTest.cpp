// The table of a thread's controls when the heap refuses it its memory: a
// window that could not be entered is told to its maker and found as no
// control (never as another's), and a later window gets a table made for
// the thread and is found.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "ControlTable.h"
#include "RefusingHeap.h"

// The module's `new` takes the toolkit's heap (PluginRuntime.cpp), this
// program's the C runtime's: while a test asks, it refuses as the toolkit's
// heap then would (null; the toolkit is built with -fcheck-new).
namespace {
bool g_refuseNew = false;
}  // namespace

void* operator new(size_t bytes) {
    if (g_refuseNew) return nullptr;
    if (void* block = std::malloc(bytes ? bytes : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

// The heap refuses every block, `new` too, for as long as it lives.
class RefusedAll {
public:
    RefusedAll() : heap_(0) { g_refuseNew = true; }
    ~RefusedAll() { g_refuseNew = false; }
    RefusedAll(const RefusedAll&) = delete;
    RefusedAll& operator=(const RefusedAll&) = delete;

private:
    vx::test::RefusedAbove heap_;
};

// Stand-ins for controls: only their addresses are kept and compared.
alignas(void*) char g_first;
alignas(void*) char g_second;
vx::Control* const kFirst = reinterpret_cast<vx::Control*>(&g_first);
vx::Control* const kSecond = reinterpret_cast<vx::Control*>(&g_second);

struct Found {
    bool firstTaken = true;
    bool secondTaken = false;
    vx::Control* first = kSecond;  // anything but what it must be
    vx::Control* second = nullptr;
};

// On a thread of its own: one that has no table yet.
DWORD WINAPI RememberFirstRefusedThenSecond(void* param) {
    auto* found = static_cast<Found*>(param);
    HWND first = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!first || !second) return 1;
    {
        RefusedAll refused;  // no table for the thread
        found->firstTaken = vx::ControlTable::Remember(first, kFirst);
    }
    found->secondTaken = vx::ControlTable::Remember(second, kSecond);  // the thread's table made now
    found->first = vx::ControlTable::Find(first);
    found->second = vx::ControlTable::Find(second);
    vx::ControlTable::Forget(second);
    vx::ControlTable::Forget(first);
    DestroyWindow(second);
    DestroyWindow(first);
    return 0;
}

TEST(ControlTableRefusal, AWindowRefusedATableIsToldAndALaterOneIsFound) {
    Found found;
    HANDLE thread = CreateThread(nullptr, 0, RememberFirstRefusedThenSecond, &found, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    ASSERT_EQ(code, 0u) << "the windows were not made";
    EXPECT_TRUE(found.secondTaken);
    EXPECT_EQ(found.second, kSecond);
    EXPECT_FALSE(found.firstTaken) << "the refusal was not told to the window's maker";
    EXPECT_EQ(found.first, nullptr) << "the window refused a place is found as a control";
}

}  // namespace
