// A hundred thousand random "Merovax" messages to a shown form, through its
// real window, from one fixed start value: the codes of the table and their
// neighbours, any other codes, arguments from 0 to the largest, and a fixed
// share of negative values, each refused with an error box that the watcher
// answers. Now and then the user closes (hides) the form, so that code 200
// has something to show. After every message the form must be alive, where
// the table puts it (only 10 to 13 move or size it), visible exactly when
// the table says (only 200 shows it), and the rest of its state unchanged.
// The close code comes only with a negative argument, which must not close,
// until the very last message, which closes the form.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Reliability.h"

namespace {

using namespace vx::test;
using namespace vx::test::reliability;

constexpr std::uint32_t kStartValue = 0x56783738u;  // fixed: every run sends the same messages
constexpr int kMessages = 100000;
// Refused messages per 10,000: each costs an error box (~10 ms to answer).
constexpr unsigned kRefusedPer10000 = 40;
// The user closing the form per 10,000 messages.
constexpr unsigned kUserClosesPer10000 = 10;
// Every this many messages the whole state of the form is compared.
constexpr int kFullCheckEvery = 1000;

// A small generator of our own: the same numbers on every compiler.
class Xorshift {
public:
    explicit Xorshift(std::uint32_t start) : state_(start ? start : 1) {}
    std::uint32_t operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

struct Step {
    enum Kind { Message, UserCloses } kind = Message;
    std::int32_t code = 0;
    std::int32_t argument = 0;
    bool Refused() const { return kind == Message && (code < 0 || argument < 0); }
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
    if (s.kind == Step::UserCloses) return out << "(the user closes the form)";
    return out << "(code " << s.code << ", argument " << s.argument << ")";
}

class StepSource {
public:
    explicit StepSource(std::uint32_t start) : next_(start) {}

    Step Next() {
        const unsigned kind = next_() % 10000;
        if (kind < kUserClosesPer10000) return {Step::UserCloses};
        if (kind < kUserClosesPer10000 + kRefusedPer10000 / 2) return {Step::Message, NegativeValue(), Argument()};
        if (kind < kUserClosesPer10000 + kRefusedPer10000) return {Step::Message, KnownCode(true), NegativeValue()};
        // The table's codes and their neighbours in 4 of 10 messages: a host
        // resize costs the form a new layout (~35 ms here), so this share
        // keeps the run within a couple of minutes.
        if (kind < 4000) return {Step::Message, KnownCode(false), Argument()};
        return {Step::Message, AnyCode(), Argument()};
    }

private:
    std::int32_t KnownCode(bool withClose) {
        // The table's codes and their neighbours; the close code only with a
        // negative argument (refused before the code is looked at).
        static const std::int32_t kCodes[] = {10, 11, 12, 13, 100, 200, 9999, 7,  1,     2,     9,
                                              14, 99, 101, 199, 201, 9998, 10000, 65535, 65536};
        if (withClose && next_() % 4 == 0) return 0;
        return kCodes[next_() % std::size(kCodes)];
    }
    std::int32_t AnyCode() {
        const auto code = static_cast<std::int32_t>(next_() & 0x7FFFFFFFu);
        return code == 0 ? 1 : code;
    }
    std::int32_t Argument() {
        const unsigned kind = next_() % 100;
        if (kind < 10) return 0;
        if (kind < 60) return static_cast<std::int32_t>(next_() % 1600);  // on the screen
        if (kind < 80) return static_cast<std::int32_t>(next_() % 40);    // tiny
        if (kind < 95) return static_cast<std::int32_t>(next_() & 0x7FFFFFFFu);
        return static_cast<std::int32_t>(0x7FFFFFFF - next_() % 4);  // the very largest
    }
    std::int32_t NegativeValue() {
        if (next_() % 3 == 0) return INT32_MIN;
        return -1 - static_cast<std::int32_t>(next_() % 100000);
    }

    Xorshift next_;
};

// A hidden window with the form's styles: what the system makes of a
// requested place for it is what the form must get.
class PlaceOracle {
public:
    explicit PlaceOracle(HWND form) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VxReliabilityPlaceOracle";
        RegisterClassA(&wc);  // already there: fine
        const DWORD style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE)) & ~WS_VISIBLE;
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE));
        hwnd_ = CreateWindowExA(exStyle, wc.lpszClassName, "place oracle", style, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    }
    ~PlaceOracle() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    PlaceOracle(const PlaceOracle&) = delete;
    PlaceOracle& operator=(const PlaceOracle&) = delete;
    bool Made() const { return hwnd_ != nullptr; }

    Place Resolve(const Place& from, const Place& request) {
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        SetWindowPos(hwnd_, nullptr, from.left, from.top, from.width, from.height, flags);
        SetWindowPos(hwnd_, nullptr, request.left, request.top, request.width, request.height, flags);
        return WindowPlace(hwnd_);
    }

private:
    HWND hwnd_ = nullptr;
};

// Everything of the form that no host message but 10 to 13 and 200 may change.
struct Rest {
    std::string caption, title;
    size_t helpGerman = 0, helpEnglish = 0;
    bool editor = false, del = false, run = false, ok = false;
    std::vector<std::string> rows;
    int selected = -1;
    std::string folderField;
    int changed = 0, nr = 0;
    bool operator==(const Rest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rest& r) {
    out << "{caption \"" << r.caption << "\", title \"" << r.title << "\", help " << r.helpGerman << "/"
        << r.helpEnglish << " characters, editor " << r.editor << ", Delete " << r.del << ", Run " << r.run << ", OK "
        << r.ok << ", rows " << r.rows.size() << ", selected " << r.selected << ", folder \"" << r.folderField
        << "\", ModulChanged " << r.changed << ", ModulNr " << r.nr << "}";
    return out;
}

bool ContainsNumber(const std::string& text, long long number) {
    const std::string digits = std::to_string(number);
    for (size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
        const bool before = at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) ||
                                       (number >= 0 && text[at - 1] == '-'));
        const size_t end = at + digits.size();
        const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!before && !after) return true;
    }
    return false;
}

class HostMessagesAtScale : public ModuleTest {
protected:
    Rest RestOf(HWND form) {
        HWND list = FindControl(form, "T206_ListView_BatListe");
        return Rest{WindowText(form),
                    WindowText(FindControl(form, "StaticTextTitle")),
                    static_cast<size_t>(GetWindowTextLengthA(FindControl(form, "MemoHelpD"))),
                    static_cast<size_t>(GetWindowTextLengthA(FindControl(form, "MemoHelpUS"))),
                    HasVisibleStyle(FindControl(form, "T206_GroupBox_Batch")),
                    IsEnabled(FindControl(form, "T206_SpeedButton_BatDel")),
                    IsEnabled(FindControl(form, "T206_SpeedButton_BatRUN")),
                    IsEnabled(FindControl(form, "HotSpeedButtonOK")),
                    ListViewRows(list),
                    ListViewSelection(list),
                    WindowText(FindControl(form, "T206_Edit_BatVerz")),
                    Module().Changed(),
                    Module().Nr()};
    }
};

TEST_F(HostMessagesAtScale, AHundredThousandRandomMessagesChangeOnlyWhatTheTableSays) {
    TempFolder folder("vxrel-msg");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(folder.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder.Path()));
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    PlaceOracle oracle(form);
    ASSERT_TRUE(oracle.Made());
    Dialogs().Expect({.answer = IDOK, .times = -1});  // every refusal's box
    const UINT message = HostListener::Message();
    const Rest rest = RestOf(form);
    ASSERT_EQ(rest.rows, (std::vector<std::string>{"eins.bat", "zwei.bat"}));

    StepSource source(kStartValue);
    std::vector<Step> refused;
    int moves = 0, shows = 0, userCloses = 0;
    Place expected = WindowPlace(form);
    bool visible = true;
    Stopwatch clock;
    for (int i = 0; i < kMessages; ++i) {
        const Step s = source.Next();
        LRESULT result = 0;
        if (s.kind == Step::UserCloses) {
            // The close box of the title bar: the form hides itself.
            SendMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
            visible = false;
            ++userCloses;
        } else {
            result = SendMessageA(form, message, static_cast<WPARAM>(s.code), static_cast<LPARAM>(s.argument));
            if (s.Refused()) {
                refused.push_back(s);
            } else {
                Place request = expected;
                switch (s.code) {
                case 10: request.left = s.argument == 0 ? 1 : s.argument; break;
                case 11: request.top = s.argument == 0 ? 1 : s.argument; break;
                case 12: request.width = s.argument; break;
                case 13: request.height = s.argument; break;
                case 200:
                    // Showing a hidden form runs its show handlers: width 410.
                    if (!visible) request.width = 410, ++shows;
                    visible = true;
                    break;
                default: break;
                }
                if (!(request == expected)) {
                    expected = oracle.Resolve(expected, request);
                    ++moves;
                }
            }
        }
        ASSERT_TRUE(IsWindow(form)) << "step " << i << " " << s << " destroyed the form (start value " << kStartValue << ")";
        ASSERT_EQ(result, 0) << "result of step " << i << " " << s;
        ASSERT_EQ(WindowPlace(form), expected) << "after step " << i << " " << s << " (start value " << kStartValue << ")";
        ASSERT_EQ(HasVisibleStyle(form), visible) << "after step " << i << " " << s << " (start value " << kStartValue << ")";
        if (i % 256 == 0) Pump(0);
        if (i % kFullCheckEvery == 0) {
            ASSERT_EQ(RestOf(form), rest) << "after step " << i << " " << s << " (start value " << kStartValue << ")";
            ASSERT_EQ(Forms().size(), 1u) << "after step " << i << " " << s;
        }
    }
    Pump(50);
    const double seconds = clock.Seconds();

    EXPECT_EQ(RestOf(form), rest) << "the form after the run";
    EXPECT_EQ(Forms().size(), 1u) << "forms of the module after the run";
    EXPECT_TRUE(Listener().Heard().empty()) << "the form sent host messages of its own, first "
                                            << Listener().Heard().front();
    EXPECT_EQ(reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional(folder.Path()));
    EXPECT_GT(refused.size(), 100u) << "the run should hold negative values";
    EXPECT_GT(shows, 10) << "the run should show a hidden form now and then";
    const std::vector<SeenDialog> boxes = Dialogs().Seen();
    ASSERT_EQ(boxes.size(), refused.size()) << "one error box for each refused message";
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Step& s = refused[i];
        const std::int32_t value = s.code < 0 ? s.code : s.argument;
        EXPECT_TRUE(ContainsNumber(boxes[i].Text(), value) && boxes[i].caption == kAppTitle &&
                    boxes[i].buttons == std::vector<std::string>{"OK"})
            << "box " << i << " for " << s << ": " << boxes[i].Summary();
    }
    std::printf("[ figures  ] %d host messages (start value 0x%08X) in %.1f s: %zu refused with a box, %d moves or "
                "sizes, %d user closes, %d shows by 200; %.0f us per message\n",
                kMessages, kStartValue, seconds, refused.size(), moves, userCloses, shows, seconds * 1e6 / kMessages);
    std::fflush(stdout);

    // Still answering as the table says, then closed by the last message.
    SendMessageA(form, message, 200, 0);
    SendMessageA(form, message, 10, 50);
    SendMessageA(form, message, 11, 60);
    SendMessageA(form, message, 12, 400);
    SendMessageA(form, message, 13, 420);
    EXPECT_EQ(WindowPlace(form), (Place{50, 60, 400, 420})) << "the form after the run";
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_EQ(SendMessageA(form, message, 0, 7), 0);
    Pump(20);
    EXPECT_FALSE(IsWindow(form)) << "the close code after the run left the form";
    EXPECT_EQ(Module().Free(), 1) << "ModulFree after the close code";
    EXPECT_TRUE(Forms().empty());
}

}  // namespace
