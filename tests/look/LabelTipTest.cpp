// A name the "Batch Name" column cuts shows whole as a tip while the pointer
// rests on it; a name that fits shows none.
#include "LookTest.h"

#include <commctrl.h>

namespace look {
namespace {

using namespace vx::test;

const std::string kLong = "Sicherung_aller_Projektordner_am_Abend.bat";  // far wider than 120 pixels
const std::string kShort = "kurz.bat";
constexpr DWORD kTipMs = 3000;  // the tip's delay is the double-click time

class LabelTips : public LookTest {
protected:
    // The text of a visible tooltip window of this process, empty when none shows.
    static std::string ShownTip() {
        for (HWND tip : ProcessTopLevelWindows(TOOLTIPS_CLASSA, true)) return WindowText(tip);
        return {};
    }

    POINT LabelMiddle(const std::string& caption) {
        const RECT label = RowLabelOnScreen(RowOf(caption));
        return {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    }
};

TEST_F(LabelTips, ACutNameShowsWholeAsATipAndANameThatFitsShowsNone) {
    HWND form = CreateWithFiles({kLong, kShort});
    ASSERT_NE(form, nullptr);
    ASSERT_NE(RowOf(kLong), -1);
    ASSERT_NE(RowOf(kShort), -1);
    EXPECT_EQ(ListViewColumnCaption(List(), 0), "Batch Name");
    EXPECT_EQ(ShownTip(), "") << "a tip before the pointer came";

    struct Step {
        const std::string* over;
        bool tip;
    };
    // Back to the long name after the short one: the tip comes again.
    for (const Step& step : {Step{&kLong, true}, Step{&kShort, false}, Step{&kLong, true}}) {
        SCOPED_TRACE("pointer over " + *step.over);
        ASSERT_TRUE(Input().MoveTo(LabelMiddle(*step.over)));
        if (step.tip) {
            EXPECT_TRUE(PumpUntil([&] { return ShownTip() == *step.over; }, kTipMs))
                << "no tip with the whole name; shown: \"" << ShownTip() << "\"";
        } else {
            // Nothing to wait for but the time a tip would take.
            EXPECT_FALSE(PumpUntil([&] { return !ShownTip().empty(); }, kTipMs))
                << "a tip for a name that fits: \"" << ShownTip() << "\"";
        }
    }
    ASSERT_TRUE(Input().MoveTo(InputDriver::Parking()));
    EXPECT_TRUE(PumpUntil([&] { return ShownTip().empty(); }, kTipMs)) << "the tip stayed after the pointer left";
}

}  // namespace
}  // namespace look
