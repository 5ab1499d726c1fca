// The try-out host's window on the screen it runs on: every label and button
// shows its whole text. Its font follows the screen's resolution, so its
// controls must too (CTest runs this at 120 and 144 dpi as well).
#include "LookTest.h"

#include <vector>

namespace look {
namespace {

using namespace vx::test;

struct Labelled {
    HWND hwnd;
    std::string cls, text;
    LONG style;
};

BOOL CALLBACK CollectLabelled(HWND child, LPARAM lp) {
    const std::string cls = ClassName(child), text = WindowText(child);
    if ((cls == "Static" || cls == "Button") && !text.empty())
        reinterpret_cast<std::vector<Labelled>*>(lp)->push_back({child, cls, text, GetWindowLongA(child, GWL_STYLE)});
    return TRUE;
}

class TryoutHostLayout : public HostTest {};

TEST_F(TryoutHostLayout, EveryLabelAndButtonShowsItsWholeText) {
    TryoutHostProcess host("");
    ASSERT_TRUE(host.Started());
    HWND window = host.WaitForWindow(TryoutHostProcess::kHostTitle, 15000);
    ASSERT_NE(window, nullptr);
    // With the form up, the host writes the module's values ("-" before;
    // 1001 is its ModulChanged value).
    ASSERT_NE(host.WaitForWindow("", 15000), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return WindowText(GetDlgItem(window, 1001)) != "-"; }, 5000));

    std::vector<Labelled> controls;
    EnumChildWindows(window, CollectLabelled, reinterpret_cast<LPARAM>(&controls));
    ASSERT_FALSE(controls.empty());

    // The host's own font, which a handle of its process cannot lend us:
    // Tahoma 8 point at the screen's resolution.
    HDC dc = GetDC(window);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    for (const Labelled& c : controls) {
        SCOPED_TRACE(c.cls + " \"" + c.text + "\"");
        RECT need{0, 0, 0, 0};
        UINT format = DT_CALCRECT | DT_SINGLELINE;
        if (c.cls == "Static" && (c.style & SS_NOPREFIX)) format |= DT_NOPREFIX;
        DrawTextA(dc, c.text.c_str(), -1, &need, format);
        RECT client{};
        GetClientRect(c.hwnd, &client);
        // A push button's edges and a group box's frame take room beside the text.
        const bool group = c.cls == "Button" && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
        const int beside = c.cls == "Static" ? 0 : group ? 2 * 8 : 2 * 3;
        EXPECT_LE(need.right + beside, client.right) << "the text is cut at the right";
        EXPECT_LE(need.bottom, client.bottom) << "the text is cut at the bottom";
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window, dc);
}

}  // namespace
}  // namespace look
