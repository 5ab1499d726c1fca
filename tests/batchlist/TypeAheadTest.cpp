// Typing in the list: the typed letters select the first row that begins
// with them (case ignored, in the list's order, from the current row on,
// round to the top), and that file is shown; letters that begin no row
// change nothing.
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// Longer than the list's type-ahead time (Wine 450 ms, Windows about a
// second), after which the next letter starts a new search.
constexpr DWORD kNewSearchMs = 1500;

class BatchListTypeAhead : public BatchListTest {};

TEST_F(BatchListTypeAhead, TypedLettersSelectTheFirstRowBeginningWithThemFromTheCurrentRowOn) {
    TempFolder folder("vxbl-tippen");
    const std::vector<std::string> names = {"alpha.bat", "Beta.bat", "bravo.bat", "charlie.bat", "delta.bat"};
    for (const std::string& name : names) ASSERT_TRUE(folder.Write(name, "@echo " + name + "\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), names);
    // The focus in the list, nothing selected.
    ClickBelowTheRows();
    ASSERT_EQ(FocusOf(), List());
    ASSERT_EQ(Selection(), -1);

    struct Step {
        const wchar_t* typed;
        const char* why;
        int row;  // selected afterwards
    };
    const Step steps[] = {
        {L"b", "the first row beginning with b", 1},
        {L"C", "case ignored", 3},
        {L"x", "no row begins with x: nothing changes", 3},
        {L"a", "from the current row on, round to the top", 0},
        {L"br", "two letters: the first row beginning with both", 2},
        {L"BRA", "the current row begins with them: it stays", 2},
        {L"b", "one letter again: the next row with it, round to the top", 1},
        {L"d", "the last row", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::string(step.typed, step.typed + wcslen(step.typed))
                                        << "\": " << step.why);
        Pump(kNewSearchMs);
        Input().Type(step.typed);
        const std::string& name = names[step.row];
        PumpUntil([&] { return Selection() == step.row && EditorText() == "@echo " + name + "\r\n"; }, 2000);
        EXPECT_EQ(Selection(), step.row) << "selected " << (Selection() >= 0 ? Rows()[Selection()] : "nothing");
        EXPECT_EQ(EditorText(), "@echo " + name + "\r\n") << "the file shown";
        EXPECT_EQ(State(), kFileShown);
        EXPECT_EQ(FocusOf(), List()) << "the focus should stay in the list";
    }
}

}  // namespace
}  // namespace batchlist
