// The user cannot size the form below its designed client area, where every
// control keeps its designed size and place; sizes the host asks for (the
// creation arguments, host codes 12 and 13) are taken exactly as sent.
#include "LookTest.h"

#include <functional>

namespace look {
namespace {

using namespace vx::test;

constexpr int kDesignedClientWidth = 402;
constexpr int kDesignedClientHeight = 426;

class MinimumSize : public LookTest {
protected:
    // The window size around the designed client area with the form's frame.
    static SIZE DesignedWindow(HWND form) {
        RECT r = {0, 0, kDesignedClientWidth, kDesignedClientHeight};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE)));
        return {r.right - r.left, r.bottom - r.top};
    }

    static bool InMoveSize(DWORD thread) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
    }

    // Drags the window's border at `grip` by dx, dy with the real mouse, as a
    // user sizes a window; the sizing loop runs on this thread meanwhile.
    // Each step waits until the loop has sized the form to it (`sizeAt`:
    // the size the step should give), as a hand does that watches the
    // frame. The steps are sent as they are, not read back: during the
    // sizing loop GetCursorPos may show the pointer where the drag began
    // (Wine's X pointer does not follow sent moves then), and a correction
    // by that reading would carry the pointer past the step.
    void Drag(HWND form, POINT grip, int dx, int dy, const std::function<SIZE(int dx, int dy)>& sizeAt) {
        const DWORD gui = GetCurrentThreadId();
        bool started = false, ended = false;
        Input().RunOffThread([&] {
            Input().MoveTo(grip);
            Input().LeftDown();
            const DWORD begin = GetTickCount();
            while (!(started = InMoveSize(gui)) && GetTickCount() - begin < 5000) Sleep(10);
            // In steps, as a hand moves.
            for (int step = 1; step <= 4; ++step) {
                const int sx = dx * step / 4, sy = dy * step / 4;
                Input().SendMove({grip.x + sx, grip.y + sy});
                const SIZE want = sizeAt(sx, sy);
                const DWORD sent = GetTickCount();
                for (;;) {
                    const Place now = WindowPlace(form);
                    if ((now.width == want.cx && now.height == want.cy) || GetTickCount() - sent > 3000) break;
                    Sleep(10);
                }
            }
            Input().LeftUp();
            const DWORD release = GetTickCount();
            while (!(ended = !InMoveSize(gui)) && GetTickCount() - release < 5000) Sleep(10);
        });
        EXPECT_TRUE(started) << "pressing the border of " << Describe(form) << " started no sizing";
        EXPECT_TRUE(ended) << "the sizing did not end with the button's release";
    }
};

TEST_F(MinimumSize, TheSmallestTrackingSizeIsTheDesignedOne) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    const SIZE designed = DesignedWindow(form);
    MINMAXINFO info{};
    SendMessageA(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, designed.cx) << "smallest width the user can size to";
    EXPECT_EQ(info.ptMinTrackSize.y, designed.cy) << "smallest height the user can size to";
}

TEST_F(MinimumSize, TheUserSizesTheFormDownToTheDesignedSizeAndNoFurther) {
    struct Row {
        const char* grip;  // which part of the border is dragged
        int dx, dy;
        bool keepsBelow;  // the wanted size is below the designed one
    };
    const Row rows[] = {
        {"bottom right corner", -110, -80, true},  // 300 x 380 and less
        {"bottom right corner", -400, -400, true},
        {"right side", -200, 0, true},
        {"bottom side", 0, -150, true},
        {"bottom right corner", 60, 40, false},    // larger is fine
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.grip << " dragged by " << row.dx << ", " << row.dy);
        HWND form = CreateForm();
        ASSERT_NE(form, nullptr);
        const SIZE designed = DesignedWindow(form);
        const Place before = WindowPlace(form);
        const std::string grip = row.grip;
        POINT at = {before.left + before.width - 2, before.top + before.height - 2};
        if (grip == "right side") at.y = before.top + before.height / 2;
        if (grip == "bottom side") at.x = before.left + before.width / 2;
        // The size a drag by dx, dy should give: never below the designed one.
        const auto sizeAt = [&](int dx, int dy) {
            return SIZE{std::max<int>(designed.cx, before.width + dx), std::max<int>(designed.cy, before.height + dy)};
        };
        Drag(form, at, row.dx, row.dy, sizeAt);

        const Place after = WindowPlace(form);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.width, sizeAt(row.dx, row.dy).cx) << "width after the drag";
        EXPECT_EQ(after.height, sizeAt(row.dx, row.dy).cy) << "height after the drag";
        // The commands stay clear of the groups.
        const Place ok = PlaceIn(Control("HotSpeedButtonOK"), form);
        const Place verz = PlaceIn(Control("T206_GroupBoxBatVerz"), form);
        EXPECT_GE(ok.top, verz.top + verz.height) << "OK lies under the folder's group";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(MinimumSize, SizesTheHostSetsAreTakenAsSent) {
    auto args = DefaultCreateArgs();
    args.width = 300;
    args.height = 300;
    HWND form = CreateForm(args);
    ASSERT_NE(form, nullptr);
    // The form's show handler makes it 410 wide, as designed; the height is the host's.
    EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, 410, 300})) << "the creation arguments' size";
    struct Row {
        int width, height;
    };
    for (const Row& row : {Row{250, 200}, Row{410, 380}, Row{120, 90}, Row{500, 520}}) {
        SCOPED_TRACE(testing::Message() << "host codes 12 and 13 with " << row.width << " x " << row.height);
        SendHostMessage(form, 12, row.width);
        SendHostMessage(form, 13, row.height);
        EXPECT_EQ(WindowPlace(form), (Place{args.left, args.top, row.width, row.height}));
    }
}

// Minimized and restored (the title bar's button, the taskbar), or placed by
// the host's own window calls, the form comes back at the size it had: the
// smallest size is for the user's sizing only.
TEST_F(MinimumSize, AHostSizeBelowTheSmallestOneOutlastsMinimizingAndRestoring) {
    auto args = DefaultCreateArgs();
    args.height = 300;
    const Place created = {args.left, args.top, 410, 300};  // 410 wide by the show handler
    struct Row {
        const char* how;
        std::function<void(HWND)> act;
        Place after;
    };
    const Row rows[] = {
        {"ShowWindow minimize, restore",
         [](HWND form) {
             ShowWindow(form, SW_MINIMIZE);
             ShowWindow(form, SW_RESTORE);
         },
         created},
        {"the system menu's Minimize, Restore",
         [](HWND form) {
             SendMessageA(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
             SendMessageA(form, WM_SYSCOMMAND, SC_RESTORE, 0);
         },
         created},
        {"the host's MoveWindow", [](HWND form) { MoveWindow(form, 120, 110, 280, 250, TRUE); },
         Place{120, 110, 280, 250}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(WindowPlace(form), created);
        row.act(form);
        Pump(100);
        EXPECT_FALSE(IsIconic(form));
        EXPECT_EQ(WindowPlace(form), row.after);
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
}  // namespace look
