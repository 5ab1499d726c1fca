// Info: a click on the Info button shows for which Windows versions the tip
// is valid. The text is read back from the real message box.
#include <cstdint>
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;

// The names of the mask's bits 0x1 to 0x1000, in this order.
const char* const kVersionNames[] = {
    "Windows 98 Standard Edition",
    "Windows 98 Standard Edition A",
    "Windows 98 Second Edition",
    "Windows 95",
    "Windows 95 A",
    "Windows 95 B",
    "Windows 95 B OEM Service Release 2",
    "Windows 95 B OEM Service Release 2.1",
    "Windows 95 C OEM Service Release 2.5 C",
    "Windows NT",
    "Windows 2000",
    "Windows 98 ME",
    "Windows XP",
};

const char* Header(int language) { return language == 1 ? "Valid for:" : "G\xFCltig f\xFCr:"; }

// Header, a blank line, then one line per named bit of the mask.
std::string InfoText(std::uint32_t mask, int language) {
    std::string text = std::string(Header(language)) + "\r\n\r\n";
    for (int bit = 0; bit < 13; ++bit)
        if (mask & (1u << bit)) text += std::string(kVersionNames[bit]) + "\r\n";
    return text;
}

class InfoCommand : public ModuleTest {
protected:
    // Clicks Info with the mouse and returns the box that came up.
    std::optional<SeenDialog> ClickInfo(int language) {
        Dialogs().ClearSeen();
        Dialogs().Expect({.text = Header(language), .answer = IDOK});
        Input().Click(ScreenCentre(Control("HotSpeedButtonInfo")));
        Dialogs().WaitForBoxes(1, 3000);
        const std::vector<SeenDialog> boxes = Dialogs().Seen();
        Dialogs().ClearRules();
        if (boxes.size() != 1) {
            ADD_FAILURE() << boxes.size() << " boxes came up for one click on Info";
            return std::nullopt;
        }
        return boxes[0];
    }
};

TEST_F(InfoCommand, ListsTheNamedVersionsOfTheMaskInTableOrder) {
    // The first row is the case of the documentation.
    const std::string documented = "Valid for:\r\n\r\nWindows NT\r\nWindows 2000\r\n";
    ASSERT_EQ(InfoText(0x600, 1), documented);

    struct Row {
        std::uint32_t mask;
        const char* what;
    };
    const Row rows[] = {
        {0x600, "Windows NT and 2000"},
        {0x0, "no version: the header alone"},
        {0x1FFF, "all thirteen named bits"},
        {0x1FFF | 0x2000 | 0x20000, "the named bits and unnamed ones"},
        {0xFFFFFFFFu, "every bit"},
        {0x2000 | 0x10000 | 0x80000000u, "only unnamed bits"},
        {0x1, "the first bit"},
        {0x1000, "the last named bit"},
        {0x0AAA, "every other bit from 0x2"},
        {0x1555, "every other bit from 0x1"},
    };
    for (const int language : {1, 0}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << row.mask << std::dec << " (" << row.what
                                            << "), language " << language);
            auto args = DefaultCreateArgs();
            args.validOsMask = row.mask;
            args.language = language;
            ASSERT_NE(CreateForm(args), nullptr);
            const std::optional<SeenDialog> box = ClickInfo(language);
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(box->texts, std::vector<std::string>{InfoText(row.mask, language)})
                << "the box's text in bytes: " << HexBytes(box->Text());
            EXPECT_EQ(box->buttonIds, std::vector<int>{IDOK}) << "a plain box with OK: " << box->Summary();
            ASSERT_TRUE(FreeAllForms());
        }
    }
}

TEST_F(InfoCommand, EveryLanguageButOneGivesTheGermanHeader) {
    for (const int language : {0, 2, -1, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        auto args = DefaultCreateArgs();
        args.validOsMask = 0x1400;  // Windows 2000 and XP
        args.language = language;
        ASSERT_NE(CreateForm(args), nullptr);
        const std::optional<SeenDialog> box = ClickInfo(language);
        ASSERT_TRUE(box.has_value());
        const std::string expected = std::string(language == 1 ? "Valid for:" : "G\xFCltig f\xFCr:") +
                                     "\r\n\r\nWindows 2000\r\nWindows XP\r\n";
        EXPECT_EQ(box->Text(), expected) << "in bytes: " << HexBytes(box->Text());
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
