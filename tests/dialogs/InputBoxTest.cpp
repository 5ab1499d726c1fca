// The input box (vx::InputBox), opened for real on the test's thread and
// answered from a second thread (DialogDriver.h): what it shows as it opens,
// what typing, clicks and keys give back, its caret place, its size and where
// it comes up.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "DialogDriver.h"
#include "Harness.h"
#include "InputBox.h"

namespace {

using namespace vx::test;
using namespace vx::test::dialogs;
namespace BoxIds = vx::InputBoxIds;

// ---------------------------------------------------------------------------
// The input box

class Box : public Driver {
public:
    explicit Box(Driver& d) : Driver(d) {}
    std::string Edited() const { return ItemText(BoxIds::kEdit); }
    bool WaitEdited(const std::string& text) const {
        return PumpUntil([&] { return Edited() == text; }, 3000);
    }
    void Selection(DWORD& from, DWORD& to) const {
        SendMessageA(Item(BoxIds::kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    }
    RECT ClientRectOf(int id) const {
        RECT r = ScreenRect(Item(id));
        MapWindowPoints(nullptr, Dialog(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

struct BoxCase {
    const char* name;
    const char* defaultText;
    std::function<void(Box&)> answer;
    const char* expected;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

const char* const kGreeting = "Grüße aus Köln";

const BoxCase kBoxCases[] = {
    {"TypedTextAndOkClick", "Neuer Batch",
     [](Box& b) {
         b.Type(kGreeting);  // replaces the selected default
         ASSERT_TRUE(b.WaitEdited(kGreeting)) << b.Edited();
         b.ClickItem(BoxIds::kOk);
     },
     kGreeting},
    {"TypedTextAndEnter", "Neuer Batch",
     [](Box& b) {
         b.Foreground();
         b.Type("tests");
         ASSERT_TRUE(b.WaitEdited("tests"));
         b.Keys(VK_RETURN);
     },
     "tests"},
    {"TextSetAndOkByMessage", "Neuer Batch",
     [](Box& b) {
         SetDlgItemTextA(b.Dialog(), BoxIds::kEdit, "set by the test");
         b.BmClick(BoxIds::kOk);
     },
     "set by the test"},
    {"EditedToEmptyAndOk", "Neuer Batch",
     [](Box& b) {
         b.Keys(VK_BACK);
         ASSERT_TRUE(b.WaitEdited(""));
         b.Keys(VK_TAB);
         ASSERT_TRUE(b.WaitFocus(BoxIds::kOk));
         b.Keys(VK_SPACE);
     },
     ""},
    {"EmptyDefaultAndOk", "", [](Box& b) { b.BmClick(BoxIds::kOk); }, ""},
    {"CancelClickReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         b.Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.ClickItem(BoxIds::kCancel);
     },
     "Neuer Batch"},
    {"CancelByMessageReturnsTheDefault", "Neuer Batch", [](Box& b) { b.BmClick(BoxIds::kCancel); }, "Neuer Batch"},
    {"EscReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         b.Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.Keys(VK_ESCAPE);
     },
     "Neuer Batch"},
    {"CloseBoxReturnsTheDefault", "Neuer Batch",
     [](Box& b) {
         b.Type("other");
         ASSERT_TRUE(b.WaitEdited("other"));
         b.ClickCloseBox();
     },
     "Neuer Batch"},
};

// The box as it opens: caption, prompt, default text selected and focused,
// everything inside the client area in reading order.
void ExpectFreshBox(Box& b, const std::string& caption, const std::string& prompt, const std::string& text) {
    EXPECT_EQ(WindowText(b.Dialog()), caption);
    EXPECT_EQ(b.ItemText(BoxIds::kPrompt), prompt);
    EXPECT_EQ(b.Edited(), text);
    EXPECT_TRUE(b.WaitFocus(BoxIds::kEdit));
    DWORD from = 1, to = 0;
    b.Selection(from, to);
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, text.size());
    EXPECT_EQ(b.ItemText(BoxIds::kOk), "OK");
    EXPECT_EQ(b.ItemText(BoxIds::kCancel), "Cancel");
    RECT client{};
    GetClientRect(b.Dialog(), &client);
    const RECT promptRect = b.ClientRectOf(BoxIds::kPrompt);
    const RECT edit = b.ClientRectOf(BoxIds::kEdit);
    const RECT ok = b.ClientRectOf(BoxIds::kOk);
    const RECT cancel = b.ClientRectOf(BoxIds::kCancel);
    EXPECT_LE(promptRect.bottom, edit.top);
    EXPECT_LE(edit.bottom, ok.top);
    EXPECT_LE(ok.right, cancel.left);
    EXPECT_EQ(ok.top, cancel.top);
    for (const RECT& r : {promptRect, edit, ok, cancel}) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
}

class InputBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(InputBoxTest, Case) {
    const BoxCase& c = GetParam();
    std::string result = "not returned";
    WithDialog([&] { result = vx::InputBox("New Batch", "Enter a Filename:", c.defaultText)->c_str(); },
               [&](Driver& d) {
                   Box b(d);
                   ExpectFreshBox(b, "New Batch", "Enter a Filename:", c.defaultText);
                   c.answer(b);
               });
    EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(InputBox, InputBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// With a caret place the box opens with nothing selected and the caret
// there: typed text goes in before the rest, and the answer is exactly what
// the edit holds.
TEST(InputBoxCaret, TypedTextGoesInAtTheCaretAndComesBackAsTheBoxHoldsIt) {
    struct Row {
        const char* label;
        const char* defaultText;
        int caretAt;
        DWORD caretShown;  // clamped to the text
        const char* typed;
        const char* shown;
        bool ok;  // Return; else Esc
        const char* result;
    };
    const Row rows[] = {
        {"before the ending", ".BAT", 0, 0, "neu", "neu.BAT", true, "neu.BAT"},
        {"before the ending, nothing typed", ".BAT", 0, 0, "", ".BAT", true, ".BAT"},
        {"in the middle", "ab", 1, 1, "X", "aXb", true, "aXb"},
        {"past the end", ".BAT", 99, 4, "x", ".BATx", true, ".BATx"},
        {"typed, then Esc", ".BAT", 0, 0, "neu", "neu.BAT", false, ".BAT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::string result = "not returned";
        WithDialog([&] { result = vx::InputBox("Neuer Batch", "Name:", row.defaultText, row.caretAt)->c_str(); },
                   [&](Driver& d) {
                       Box b(d);
                       EXPECT_TRUE(b.WaitFocus(BoxIds::kEdit));
                       DWORD from = 99, to = 99;
                       b.Selection(from, to);
                       EXPECT_EQ(from, row.caretShown) << "caret";
                       EXPECT_EQ(to, row.caretShown) << "nothing selected";
                       b.Foreground();
                       if (*row.typed) b.Type(row.typed);
                       EXPECT_TRUE(b.WaitEdited(row.shown)) << b.Edited();
                       b.Keys(row.ok ? VK_RETURN : VK_ESCAPE);
                   });
        EXPECT_EQ(result, row.result);
    }
}

// Width follows the prompt; a prompt longer than the screen allows wraps.
TEST(InputBoxLayout, SizedForThePrompt) {
    struct Shown {
        RECT window, prompt;
        int promptNeeds;
    };
    auto open = [](const std::string& prompt) {
        Shown s{};
        WithDialog([&] { static_cast<void>(vx::InputBox("Size", prompt.c_str(), "x")); },
                   [&](Driver& d) {
                       Box b(d);
                       s.window = ScreenRect(b.Dialog());
                       s.prompt = b.ClientRectOf(BoxIds::kPrompt);
                       HDC dc = GetDC(b.Item(BoxIds::kPrompt));
                       HGDIOBJ old = SelectObject(
                           dc, reinterpret_cast<HFONT>(SendMessageA(b.Item(BoxIds::kPrompt), WM_GETFONT, 0, 0)));
                       SIZE size{};
                       GetTextExtentPoint32A(dc, prompt.c_str(), static_cast<int>(prompt.size()), &size);
                       SelectObject(dc, old);
                       ReleaseDC(b.Item(BoxIds::kPrompt), dc);
                       s.promptNeeds = size.cx;
                       b.Keys(VK_ESCAPE);
                   });
        return s;
    };
    const Shown small = open("Name:");
    const std::string longPrompt = "Please enter the name of the new batch file, without the extension .bat:";
    const Shown wide = open(longPrompt);
    std::string huge;
    while (huge.size() < 600) huge += "A prompt that goes on and on. ";
    const Shown wrapped = open(huge);

    const auto width = [](const RECT& r) { return r.right - r.left; };
    const auto height = [](const RECT& r) { return r.bottom - r.top; };
    EXPECT_GT(width(wide.window), width(small.window));
    EXPECT_GE(width(wide.prompt), wide.promptNeeds);
    EXPECT_EQ(height(wide.prompt), height(small.prompt));  // one line
    EXPECT_LE(width(wrapped.window), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(height(wrapped.prompt), 2 * height(small.prompt));
    EXPECT_GT(height(wrapped.window), height(small.window));
}

LRESULT CALLBACK OwnerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, msg, wp, lp); }

// Centred on the active window when there is one, else on the screen.
TEST(InputBoxLayout, CentredOnTheOwnerOrTheScreen) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VxDialogsTestOwner";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, wc.lpszClassName, "Owner", WS_OVERLAPPEDWINDOW, 60, 80, 500, 360, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    SetForegroundWindow(owner);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);

    auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    RECT shown{};
    HWND shownOwner = nullptr;
    auto grab = [&](Driver& d) {
        shown = ScreenRect(d.Dialog());
        shownOwner = GetWindow(d.Dialog(), GW_OWNER);
        d.Keys(VK_ESCAPE);
    };
    WithDialog([] { static_cast<void>(vx::InputBox("Owned", "Name:", "")); }, grab);
    EXPECT_EQ(shownOwner, owner);
    const POINT a = centre(shown), b = centre(ScreenRect(owner));
    EXPECT_LE(std::abs(a.x - b.x), 1);
    EXPECT_LE(std::abs(a.y - b.y), 1);

    DestroyWindow(owner);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    WithDialog([] { static_cast<void>(vx::InputBox("Unowned", "Name:", "")); }, grab);
    EXPECT_EQ(shownOwner, nullptr);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const POINT c = centre(shown), w = centre(work);
    EXPECT_LE(std::abs(c.x - w.x), 1);
    EXPECT_LE(std::abs(c.y - w.y), 1);
}

}  // namespace
