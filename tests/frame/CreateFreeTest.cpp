// ModulCreate and ModulFree as the host calls them: what the form takes
// from the arguments, one form per call, and the results of freeing.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace vx::test;

class ModulCreateCall : public ModuleTest {};

// Control is given only a name and no form, so each row frees its form before the next row creates
// one. The caption is passed as the hint too, and the same text is then expected in two places:
// the window text of the form and the title line.
TEST_F(ModulCreateCall, CaptionAndTitleLineShowTheHostsText) {
    const std::string longCaption(200, 'x');
    struct Row {
        const char* label;
        std::string caption;
        bool constant;      // the host's constant strings (count -1) or counted ones
        bool nullForEmpty;  // an empty text as a null pointer, as the host passes it
    };
    // The umlaut literals are split because a hex escape takes in every hex digit that follows it:
    // without the break, the f of "fung" and the final e would become part of the character code.
    // The last two rows both expect an empty text, but one passes it as a null pointer and the
    // other as an allocated string of length 0.
    const Row rows[] = {
        {"constant text", "Batch Verwalter/Generator", true, true},
        {"counted text with umlauts", "Pr\xFC" "fung f\xFCr Gr\xF6\xDF" "e", false, true},
        {"long text", longCaption, true, true},
        {"null pointer", "", true, true},
        {"allocated empty text", "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto args = DefaultCreateArgs();
        args.caption = row.caption;
        args.hint = row.caption;
        args.constantStrings = row.constant;
        args.nullForEmpty = row.nullForEmpty;
        HWND form = CreateForm(args);  // checks result 0 and the stack
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(WindowText(form), row.caption) << "form caption";
        EXPECT_EQ(WindowText(Control("StaticTextTitle")), row.caption) << "title line";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(ModulCreateCall, PlacesTheFormWhereTheHostSaysButAlways410Wide) {
    struct Row {
        int left, top, width, height;
    };
    // The widths lie below, at and above 410, and the expected place uses 410 for all of them,
    // while left, top and height must come back as given: {200, 150, 800, 430} becomes {200, 150,
    // 410, 430}.
    const Row rows[] = {{100, 100, 300, 460}, {40, 60, 410, 500}, {200, 150, 800, 430}, {0, 0, 410, 600}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "host place " << (Place{row.left, row.top, row.width, row.height}));
        auto args = DefaultCreateArgs();
        args.left = row.left;
        args.top = row.top;
        args.width = row.width;
        args.height = row.height;
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);
        // The parentheses around Place{...} are needed because the preprocessor would otherwise
        // take the commas inside the braces as separators of macro arguments.
        EXPECT_EQ(WindowPlace(form), (Place{row.left, row.top, 410, row.height})) << "form on the screen";
        ASSERT_TRUE(FreeAllForms());
    }
}

// The lowest value is CW_USEDEFAULT to CreateWindowEx, which would choose a
// place or size of its own, and CreateWindowEx takes a place beyond 16 bits
// as it is: the host's value is taken as a setter (SetWindowPos) takes it,
// a place kept to 16 bits, a height below the smallest the smallest.
TEST_F(ModulCreateCall, TheLowestValueIsAPlaceLikeAnyOtherNotTheSystemsChoice) {
    // Read at run time because the smallest window height depends on the system's metrics.
    const int smallest = GetSystemMetrics(SM_CYMINTRACK);
    struct Row {
        const char* label;
        int left, top, height;
        Place expected;
    };
    // Places are clamped, not wrapped: 40000 must become 32767, where cutting it to its low 16
    // bits would give -25536. No row sets a width, yet 410 is expected in each.
    const Row rows[] = {
        {"lowest left", INT_MIN, 100, 460, {-32768, 100, 410, 460}},
        {"lowest top", 100, INT_MIN, 460, {100, -32768, 410, 460}},
        {"left beyond 16 bits", 40000, 100, 460, {32767, 100, 410, 460}},
        {"top beyond 16 bits", 100, -40000, 460, {100, -32768, 410, 460}},
        {"lowest height", 100, 100, INT_MIN, {100, 100, 410, smallest}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto args = DefaultCreateArgs();
        args.left = row.left;
        args.top = row.top;
        args.height = row.height;
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(WindowPlace(form), row.expected) << "form on the screen";
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(ModulCreateCall, ASecondCallMakesASecondFormAndTheExportsActOnTheNewest) {
    auto first = DefaultCreateArgs();
    first.caption = "Erster Tipp";
    auto second = DefaultCreateArgs();
    second.caption = "Zweiter Tipp";
    second.left = 560;
    HWND older = CreateForm(first);
    HWND newer = CreateForm(second);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    ASSERT_NE(older, newer);
    EXPECT_TRUE(IsWindowVisible(older)) << "the first form went away when the second came";
    EXPECT_EQ(WindowText(FindControl(older, "StaticTextTitle")), "Erster Tipp");
    EXPECT_EQ(WindowText(FindControl(newer, "StaticTextTitle")), "Zweiter Tipp");

    EXPECT_EQ(Module().Free(), 1);
    Pump(20);
    EXPECT_FALSE(IsWindow(newer)) << "ModulFree should destroy the newest form";
    EXPECT_TRUE(IsWindow(older)) << "ModulFree should leave the older form alone";
    // The module does not fall back to the older form once the newest is gone: this call still
    // returns 1 but destroys nothing.
    EXPECT_EQ(Module().Free(), 1) << "ModulFree with only a form the module no longer refers to";
    EXPECT_TRUE(IsWindow(older)) << "a second ModulFree destroyed the older form";

    // The older form is out of reach of ModulFree by now but must still answer messages sent to
    // its own window. No Pump follows, so it has to be gone by the time the send returns.
    SendHostMessage(older, 0, 0);  // the host's close request
    EXPECT_FALSE(IsWindow(older)) << "the close request should destroy the older form";
}

TEST_F(ModulCreateCall, CreatingAndFreeingTellTheHostNothing) {
    // The listener hears broadcasts at all: one of the host's own.
    SendMessageA(HWND_BROADCAST, HostListener::Message(), 100, 7);
    // Proves that the listener works, since the empty lists expected below would also come from a
    // deaf one. SendMessageA returns only after the receiving windows have handled the broadcast,
    // so no Pump is needed first.
    ASSERT_EQ(Listener().Heard(), (std::vector<HostNotice>{{100, 7}})) << "the listener missed a broadcast";
    // Drops the test's own {100, 7}, which would otherwise fail the checks for an empty list.
    Listener().Clear();
    for (int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "Language " << language);
        auto args = DefaultCreateArgs();
        args.language = language;
        ASSERT_NE(CreateForm(args), nullptr);
        EXPECT_EQ(Listener().Heard(), std::vector<HostNotice>{}) << "notices during ModulCreate";
        EXPECT_EQ(Module().Free(), 1);
        Pump(20);
        EXPECT_EQ(Listener().Heard(), std::vector<HostNotice>{}) << "notices during ModulFree";
    }
}

class ModulFreeCall : public ModuleTest {};

TEST_F(ModulFreeCall, ReturnsOneWhateverThereIsToFree) {
    struct Row {
        const char* situation;
        std::function<void()> before;
        // Counted after before has run and just ahead of ModulFree, so the close request row has 0
        // although it creates a form.
        int formsBefore;
    };
    // The order matters, as all rows share one module without a reset: "a second time" has nothing
    // to free only because the row above it has already freed its form.
    const Row rows[] = {
        {"before any ModulCreate", [] {}, 0},
        {"with a form", [this] { CreateForm(); }, 1},
        {"a second time", [] {}, 0},
        {"after the host's close request", [this] { SendHostMessage(CreateForm(), 0, 0); }, 0},
        {"after a form was freed and made again", [this] { CreateForm(); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        row.before();
        EXPECT_EQ(Forms().size(), static_cast<size_t>(row.formsBefore)) << "forms before ModulFree";
        EXPECT_EQ(Module().Free(), 1) << "ModulFree " << row.situation;
        Pump(20);
        EXPECT_TRUE(Forms().empty()) << "a form is left after ModulFree " << row.situation;
        // Checked on its own because the returned 1 is the same whether or not there was a form,
        // and so says little about what happened inside the call.
        EXPECT_FALSE(Module().LastException().has_value()) << "ModulFree raised an exception";
    }
}

}  // namespace
