// The batch manager window as designed at 96 dpi, and how its controls
// follow when the host resizes it through the "Merovax" message.
#include <sstream>
#include <string>

#include "DesignedLayout.h"
#include "Harness.h"

namespace {

using namespace vx::test;
using frame::kDesigned;

constexpr WPARAM kCodeWidth = 12;
constexpr WPARAM kCodeHeight = 13;

class FormLayout : public ModuleTest {
protected:
    // A form whose window has the designed size.
    HWND CreateDesignedForm() {
        const SIZE size = frame::DesignedWindowSize();
        auto args = DefaultCreateArgs();
        args.width = size.cx;
        args.height = size.cy;
        return CreateForm(args);
    }

    // Lines "name: expected (..), got (..)" for every control whose place in
    // its parent differs from `expected(designed)`; empty when all match.
    template <class Expected>
    std::string Mismatches(HWND form, Expected expected) {
        std::ostringstream out;
        for (const frame::DesignedControl& d : kDesigned) {
            HWND control = FindControl(form, d.name);
            const Place want = expected(d);
            const Place got = control ? PlaceInParent(control) : Place{};
            if (!control) out << "  " << d.name << ": no window\n";
            else if (got != want) out << "  " << d.name << ": expected " << want << ", got " << got << "\n";
        }
        return out.str();
    }
};

TEST_F(FormLayout, ControlsSitWhereTheyWereDesigned) {
    const SIZE size = frame::DesignedWindowSize();
    EXPECT_EQ(size.cx, 410) << "the designed form is 410 wide";
    HWND form = CreateDesignedForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ClientSize(form), (Place{0, 0, frame::kClientWidth, frame::kClientHeight})) << "client area";
    EXPECT_EQ(Mismatches(form, [](const frame::DesignedControl& d) { return d.place; }), "")
        << "controls not at their designed places (left, top, width x height in the parent)";
    // The parents are the designed ones, too.
    for (const frame::DesignedControl& d : kDesigned) {
        HWND control = FindControl(form, d.name);
        HWND parent = d.parent ? FindControl(form, d.parent) : form;
        if (control) {
            EXPECT_EQ(GetParent(control), parent) << d.name << " in the wrong parent";
        }
    }
}

TEST_F(FormLayout, ResizedByTheHostTheButtonsStayAtTheBottomAndTheGroupsGrow) {
    const SIZE size = frame::DesignedWindowSize();
    struct Row {
        int dx, dy;  // change of the window size, the same as of the client area
    };
    const Row rows[] = {{0, 100}, {0, -60}, {60, 0}, {60, 100}, {0, 0}};
    HWND form = CreateDesignedForm();
    ASSERT_NE(form, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "window " << size.cx + row.dx << " x " << size.cy + row.dy
                                        << " by the host messages 12 and 13");
        SendHostMessage(form, kCodeWidth, size.cx + row.dx);
        SendHostMessage(form, kCodeHeight, size.cy + row.dy);
        EXPECT_EQ(WindowPlace(form).width, size.cx + row.dx) << "window width";
        EXPECT_EQ(WindowPlace(form).height, size.cy + row.dy) << "window height";
        EXPECT_EQ(ClientSize(form), (Place{0, 0, frame::kClientWidth + row.dx, frame::kClientHeight + row.dy}));
        auto expected = [&](const frame::DesignedControl& d) { return frame::PlaceAfterResize(d, row.dx, row.dy); };
        EXPECT_EQ(Mismatches(form, expected), "") << "controls after the resize";
    }
}

}  // namespace
