// The editor after the selection moved from a file of long lines to a short
// one looks as when the short file is opened first: its horizontal scroll
// bar fits the new text, not the old one's width.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "BatchListFixture.h"
#include "Harness.h"

namespace batchlist {
namespace {

using namespace vx::test;

class EditorAfterAMove : public BatchListTest {
protected:
    // The editor's window, scroll bars and border included, as shown now.
    Picture EditorOnScreen() {
        Input().MoveTo(InputDriver::Parking());
        RedrawWindow(Editor(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        Pump(50);
        RECT r{};
        GetWindowRect(Editor(), &r);
        return CaptureScreen(r);
    }
    SCROLLINFO Horizontal() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(Editor(), SB_HORZ, &info);
        return info;
    }
};

TEST_F(EditorAfterAMove, FromLongLinesToAShortFileTheScrollBarFitsTheShortText) {
    TempFolder folder("vxbl-rollen");
    const std::string wide = "xcopy \"%USERPROFILE%\\Eigene Dateien\" D:\\Sicherung /s /e /y /c /h /k\r\n";
    ASSERT_TRUE(folder.Write("a-lang.bat", "@echo off\r\n" + wide + wide + "pause\r\n"));
    ASSERT_TRUE(folder.Write("b-kurz.bat", "@echo kurz\r\n"));
    ASSERT_NE(CreateWithFolder(folder.Path()), nullptr);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"a-lang.bat", "b-kurz.bat"}));
    const auto showsShort = [&] { return PumpUntil([&] { return EditorText() == "@echo kurz\r\n"; }, 2000); };
    // The short file opened first, from no selection.
    ClickRow(1);
    ASSERT_TRUE(showsShort()) << EditorText();
    const Picture opened = EditorOnScreen();
    const SCROLLINFO openedBar = Horizontal();
    ASSERT_FALSE(opened.Empty());
    struct Way {
        const char* label;
        std::function<void()> toShort;
    };
    const Way ways[] = {
        {"a click", [&] { ClickRow(1); }},
        {"the arrow key", [&] { Input().Key(VK_DOWN); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        ClickRow(0);
        ASSERT_TRUE(PumpUntil([&] { return EditorText().find("xcopy") != std::string::npos; }, 2000));
        way.toShort();
        ASSERT_TRUE(showsShort()) << EditorText();
        const SCROLLINFO bar = Horizontal();
        EXPECT_EQ(bar.nMax, openedBar.nMax) << "the scroll range of the file before";
        EXPECT_EQ(bar.nPos, openedBar.nPos);
        EXPECT_EQ(DifferentPixels(EditorOnScreen(), opened), 0) << "the editor looks other than with the file opened first";
    }
    CheckNoUnexpectedBoxes();
}

}  // namespace
}  // namespace batchlist
