// The host steers the form through "Merovax": SendMessageA to the form's
// window with a code and its argument, and the form's state afterwards.
// Negative values are refused with an error box that names them; the close
// code destroys the form, after which the library makes a new one as usual.
#include <climits>
#include <cstdint>
#include <string>

#include "Harness.h"
#include "HostMessageSupport.h"

namespace {

using namespace vx::test;

constexpr int kSame = INT_MIN;          // the field is expected unchanged
constexpr int kSmallest = INT_MIN + 1;  // the system's smallest size for a captioned window

// The place every row starts from: the host's default place, then resized
// by the host to 300 wide, so that a showing (which sets 410) can be told.
constexpr Place kStart = {100, 100, 300, 460};
constexpr int kShownWidth = 410;
constexpr int kHelpId = 206;

class HostMessageTable : public ModuleTest {
protected:
    LRESULT Send(HWND form, WPARAM code, LPARAM argument) {
        const LRESULT result = SendMessageA(form, HostListener::Message(), code, argument);
        Pump(20);
        return result;
    }

    // What the close box of the title bar does: the form hides itself.
    static void CloseByUser(HWND form) {
        SendMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump(20);
    }

    // Empties the title and both help texts, so that a showing can be seen
    // filling them again.
    void ClearShownTexts() {
        for (const char* name : {"StaticTextTitle", "MemoHelpD", "MemoHelpUS"})
            SendMessageA(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }

    static std::string LibraryText(int kind) { return ToCrLf(LibraryHelpText(kHelpId, kind).value_or("")); }
};

struct TableRow {
    const char* label;
    bool hiddenBefore = false;  // the user closed (hid) the form before the message
    WPARAM code = 0;
    LPARAM argument = 0;
    int left = kSame, top = kSame, width = kSame, height = kSame;
    bool shown = true;          // visible afterwards
    bool showHandlers = false;  // title and help texts filled again, width 410
    bool front = false;         // came above the window lying over it
    bool refused = false;       // an error box named the negative value (and the code)
};

int Expected(int wanted, int before, int smallest) {
    if (wanted == kSame) return before;
    if (wanted == kSmallest) return smallest;
    return wanted;
}

TEST_F(HostMessageTable, EachCodeDoesWhatTheTableSaysAndNothingElse) {
    const int minWidth = GetSystemMetrics(SM_CXMINTRACK), minHeight = GetSystemMetrics(SM_CYMINTRACK);
    const LPARAM minusOne = -1;
    const WPARAM onlyBit31 = 0x80000000u;
    const TableRow rows[] = {
        {.label = "10 with 0: left 1", .code = 10, .argument = 0, .left = 1},
        {.label = "10 with 5: left 5", .code = 10, .argument = 5, .left = 5},
        {.label = "11 with 0: top 1", .code = 11, .argument = 0, .top = 1},
        {.label = "11 with 240: top 240", .code = 11, .argument = 240, .top = 240},
        // 0 goes to the window as it is; the system keeps a captioned window
        // at its smallest size.
        {.label = "12 with 0: width 0", .code = 12, .argument = 0, .width = kSmallest},
        {.label = "12 with 520: width 520", .code = 12, .argument = 520, .width = 520},
        {.label = "13 with 0: height 0", .code = 13, .argument = 0, .height = kSmallest},
        {.label = "13 with 380: height 380", .code = 13, .argument = 380, .height = 380},
        {.label = "12 while hidden: resized, still hidden", .hiddenBefore = true, .code = 12, .argument = 350,
         .width = 350, .shown = false},
        {.label = "100: nothing", .code = 100, .argument = 0},
        {.label = "100 with an argument: nothing", .code = 100, .argument = 77},
        {.label = "7: nothing", .code = 7, .argument = 0},
        {.label = "7 with an argument: nothing", .code = 7, .argument = 123},
        {.label = "9999 with 1: nothing", .code = 9999, .argument = 1},
        {.label = "9999 with 2: nothing", .code = 9999, .argument = 2},
        {.label = "9999 while hidden: nothing", .hiddenBefore = true, .code = 9999, .argument = 2, .shown = false},
        {.label = "200 while visible: only to the front", .code = 200, .argument = 0, .front = true},
        {.label = "200 while hidden: shown again", .hiddenBefore = true, .code = 200, .argument = 0,
         .width = kShownWidth, .showHandlers = true, .front = true},
        {.label = "200 with 5 while hidden: shown again", .hiddenBefore = true, .code = 200, .argument = 5,
         .width = kShownWidth, .showHandlers = true, .front = true},
        {.label = "200 with -1 while hidden: refused", .hiddenBefore = true, .code = 200, .argument = minusOne,
         .shown = false, .refused = true},
        {.label = "200 with -1 while visible: refused", .code = 200, .argument = minusOne, .refused = true},
        {.label = "wParam with only bit 31 while hidden: refused", .hiddenBefore = true, .code = onlyBit31,
         .argument = 0, .shown = false, .refused = true},
        {.label = "wParam with only bit 31 while visible: refused", .code = onlyBit31, .argument = 0,
         .refused = true},
        {.label = "10 with -5: refused", .code = 10, .argument = -5, .refused = true},
        {.label = "12 with -1: refused", .code = 12, .argument = minusOne, .refused = true},
        {.label = "0 with -1: refused, not closed", .code = 0, .argument = minusOne, .refused = true},
        {.label = "9999 with -1: refused", .code = 9999, .argument = minusOne, .refused = true},
        {.label = "7 with the lowest argument: refused", .code = 7, .argument = static_cast<LPARAM>(INT_MIN),
         .refused = true},
    };
    const std::string caption = DefaultCreateArgs().caption;
    const std::string german = LibraryText(2), english = LibraryText(4);
    ASSERT_FALSE(german.empty()) << "the help-text library gives no German text for " << kHelpId;

    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.label);
        HWND form = CreateForm();
        ASSERT_NE(form, nullptr);
        Send(form, 12, kStart.width);
        ASSERT_EQ(WindowPlace(form), kStart) << "the host's resize before the row";
        ClearShownTexts();
        if (row.hiddenBefore) {
            CloseByUser(form);
            ASSERT_FALSE(IsWindowVisible(form)) << "the close box should hide the form";
        }
        CoverWindow cover(RECT{kStart.left - 20, kStart.top - 20, kStart.left + 200, kStart.top + 200});
        ASSERT_TRUE(IsAbove(cover.Handle(), form)) << "the window laid over the form is not above it";
        Listener().Clear();
        Dialogs().ClearSeen();
        if (row.refused) Dialogs().Expect({.answer = IDOK});

        const LRESULT result = Send(form, row.code, row.argument);

        ASSERT_TRUE(IsWindow(form)) << "the form was destroyed";
        EXPECT_EQ(result, 0) << "the message's result (the default processing's)";
        const Place expected = {Expected(row.left, kStart.left, minWidth), Expected(row.top, kStart.top, minHeight),
                                Expected(row.width, kStart.width, minWidth),
                                Expected(row.height, kStart.height, minHeight)};
        EXPECT_EQ(WindowPlace(form), expected) << "the form's place";
        EXPECT_EQ(IsWindowVisible(form) != FALSE, row.shown) << "the form's visibility";
        if (row.showHandlers) {
            EXPECT_EQ(WindowText(Control("StaticTextTitle")), caption) << "the title line after showing";
            EXPECT_EQ(WindowText(Control("MemoHelpD")), german) << "German help text after showing";
            EXPECT_EQ(WindowText(Control("MemoHelpUS")), english) << "English help text after showing";
        } else {
            EXPECT_EQ(WindowText(Control("StaticTextTitle")), "") << "the title line was filled: a showing ran";
            EXPECT_EQ(WindowText(Control("MemoHelpD")), "") << "the German help text was fetched: a showing ran";
            EXPECT_EQ(WindowText(Control("MemoHelpUS")), "") << "the English help text was fetched: a showing ran";
        }
        // Closing an error box gives the activation back to the form, which
        // raises it: the z-order says nothing after a refusal.
        if (row.shown && !row.refused) {
            EXPECT_EQ(IsAbove(form, cover.Handle()), row.front)
                << "the form lies " << RelativeOrder(form, cover.Handle()) << " the window that was over it";
        }
        EXPECT_TRUE(Listener().Heard().empty())
            << "the form sent a host message of its own: first " << Listener().Heard().front();

        const std::vector<SeenDialog> boxes = Dialogs().Seen();
        if (row.refused) {
            ASSERT_EQ(boxes.size(), 1u) << "one error box for the refused message";
            const std::string text = boxes[0].Text();
            const auto code = static_cast<int32_t>(row.code), argument = static_cast<int32_t>(row.argument);
            if (code < 0) {
                EXPECT_TRUE(ContainsNumber(text, code)) << "the box does not name the wParam " << code << ": " << text;
            } else {
                EXPECT_TRUE(ContainsNumber(text, argument))
                    << "the box does not name the lParam " << argument << ": " << text;
                EXPECT_TRUE(ContainsNumber(text, code)) << "the box does not name the code " << code << ": " << text;
            }
            EXPECT_EQ(boxes[0].buttonIds, std::vector<int>{IDOK}) << boxes[0].Summary();
        } else {
            for (const SeenDialog& box : boxes) ADD_FAILURE() << "a box came up: " << box.Summary();
        }
        Dialogs().ClearSeen();
        Dialogs().ClearRules();
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(HostMessageTable, CloseDestroysTheFormAndANewOneCanBeMadeAfterwards) {
    struct Row {
        const char* label;
        bool hiddenBefore;
        LPARAM argument;  // not used by the close code
    };
    const Row rows[] = {{"visible form", false, 0}, {"form the user had closed", true, 0}, {"argument 7", false, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        HWND form = CreateForm();
        ASSERT_NE(form, nullptr);
        if (row.hiddenBefore) CloseByUser(form);
        Listener().Clear();

        EXPECT_EQ(Send(form, 0, row.argument), 0) << "the message's result";
        EXPECT_FALSE(IsWindow(form)) << "the close code should destroy the form";
        EXPECT_TRUE(Forms().empty()) << "a form of the module is left";
        EXPECT_TRUE(Listener().Heard().empty()) << "closing sent a host message";

        EXPECT_EQ(Module().Free(), 1) << "ModulFree after the close code";
        EXPECT_FALSE(Module().LastException().has_value()) << "ModulFree raised an exception";
        Pump(20);
        EXPECT_TRUE(Forms().empty()) << "ModulFree made a form appear";

        HWND again = CreateForm();
        ASSERT_NE(again, nullptr) << "no new form after the close code";
        Send(again, 10, 5);
        EXPECT_EQ(WindowPlace(again).left, 5) << "the new form does not take host messages";
        EXPECT_EQ(Module().Free(), 1);
        Pump(20);
        EXPECT_FALSE(IsWindow(again)) << "ModulFree should destroy the new form: the library lost track of it";
    }
}

}  // namespace
