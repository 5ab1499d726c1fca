// A bounded run of random "Merovax" messages to a shown form: known codes and
// any others, arguments from 0 to the largest, a few negative values among
// them (each refused with a box, answered here). After every message the
// form must be where the table puts it, and at the end alive and visible.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "HostMessageSupport.h"

namespace {

using namespace vx::test;

constexpr std::uint32_t kStartValue = 0x4D65726Fu;  // fixed: every run sends the same messages
constexpr int kMessages = 2000;

struct Message {
    std::int32_t code;
    std::int32_t argument;
    bool Refused() const { return code < 0 || argument < 0; }
};

std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "(code " << m.code << ", argument " << m.argument << ")";
}

// Draws from the raw engine only, so the messages are the same everywhere.
class MessageSource {
public:
    explicit MessageSource(std::uint32_t start) : engine_(start) {}

    Message Next() {
        const unsigned kind = engine_() % 1000;
        if (kind < 5) return {NegativeValue(), Argument()};   // wParam negative
        if (kind < 12) return {KnownCode(true), NegativeValue()};  // lParam negative, also for the close code
        if (kind < 550) return {KnownCode(false), Argument()};
        return {AnyCode(), Argument()};
    }

private:
    std::int32_t KnownCode(bool withClose) {
        // Codes the table names, and their neighbours; the close code only
        // with a negative argument (which must not close).
        static const std::int32_t kCodes[] = {10, 11, 12, 13, 100, 200, 9999, 7,  1,     2,     9,
                                              14, 99, 101, 199, 201, 9998, 10000, 65535, 65536};
        if (withClose && engine_() % 4 == 0) return 0;
        return kCodes[engine_() % std::size(kCodes)];
    }
    std::int32_t AnyCode() {
        const auto code = static_cast<std::int32_t>(engine_() & 0x7FFFFFFFu);
        return code == 0 ? 1 : code;
    }
    std::int32_t Argument() {
        const unsigned kind = engine_() % 100;
        if (kind < 10) return 0;
        if (kind < 60) return static_cast<std::int32_t>(engine_() % 1600);  // on the screen
        if (kind < 80) return static_cast<std::int32_t>(engine_() % 40);    // tiny
        if (kind < 95) return static_cast<std::int32_t>(engine_() & 0x7FFFFFFFu);
        return static_cast<std::int32_t>(0x7FFFFFFF - engine_() % 4);     // the very largest
    }
    std::int32_t NegativeValue() {
        if (engine_() % 3 == 0) return INT32_MIN;
        return -1 - static_cast<std::int32_t>(engine_() % 100000);
    }

    std::mt19937 engine_;
};

class HostMessageFuzz : public ModuleTest {};

TEST_F(HostMessageFuzz, RandomMessagesLeaveTheFormAliveAndWhereTheTableSays) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    PlaceOracle oracle(form);
    Dialogs().Expect({.answer = IDOK, .times = -1});  // every refusal's box
    const UINT message = HostListener::Message();

    MessageSource source(kStartValue);
    std::vector<Message> refused;
    Place expected = WindowPlace(form);
    for (int i = 0; i < kMessages; ++i) {
        const Message m = source.Next();
        const LRESULT result = SendMessageA(form, message, static_cast<WPARAM>(m.code), static_cast<LPARAM>(m.argument));
        if (m.Refused()) {
            refused.push_back(m);
        } else {
            Place request = expected;
            switch (m.code) {
            case 10: request.left = m.argument == 0 ? 1 : m.argument; break;
            case 11: request.top = m.argument == 0 ? 1 : m.argument; break;
            case 12: request.width = m.argument; break;
            case 13: request.height = m.argument; break;
            default: break;
            }
            if (!(request == expected)) expected = oracle.Resolve(expected, request);
        }
        ASSERT_TRUE(IsWindow(form)) << "message " << i << " " << m << " destroyed the form (start value " << kStartValue << ")";
        ASSERT_EQ(result, 0) << "result of message " << i << " " << m;
        ASSERT_EQ(WindowPlace(form), expected) << "after message " << i << " " << m << " (start value " << kStartValue << ")";
        ASSERT_TRUE(IsWindowVisible(form)) << "message " << i << " " << m << " hid the form";
        if (i % 64 == 0) Pump(1);
    }
    Pump(50);

    EXPECT_EQ(Forms().size(), 1u) << "forms of the module after the run";
    EXPECT_TRUE(Listener().Heard().empty()) << "the form sent host messages of its own, first "
                                            << Listener().Heard().front();
    EXPECT_GT(refused.size(), 5u) << "the run should hold some negative values";
    const std::vector<SeenDialog> boxes = Dialogs().Seen();
    ASSERT_EQ(boxes.size(), refused.size()) << "one error box for each refused message";
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Message& m = refused[i];
        const std::int32_t value = m.code < 0 ? m.code : m.argument;
        EXPECT_TRUE(ContainsNumber(boxes[i].Text(), value))
            << "box " << i << " for " << m << " does not name " << value << ": " << boxes[i].Summary();
    }

    // Still answering as the table says.
    SendMessageA(form, message, 10, 50);
    SendMessageA(form, message, 11, 60);
    SendMessageA(form, message, 12, 400);
    SendMessageA(form, message, 13, 420);
    EXPECT_EQ(WindowPlace(form), (Place{50, 60, 400, 420})) << "the form after the run";
    EXPECT_EQ(Module().Free(), 1);
    Pump(20);
    EXPECT_FALSE(IsWindow(form)) << "ModulFree after the run left the form";
}

}  // namespace
