// The restart prompt that derived forms call after a change that needs a
// new start of Windows. This program carries the framework itself (not the
// DLL), so that the Windows calls under the restart can be replaced: fakes
// record every call and answer as a row asks, and Windows is never asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "Harness.h"
#include "MainTippU.h"
#include "Restart.h"
#include "Unit1.h"

namespace {

using namespace vx::test;

// Box texts are compared byte for byte, with each umlaut as one byte. A hex escape swallows every
// hex digit that follows it, so the next letter matters: here n and h end it.
const char kQuestion[] =
    "Um diese \xC4nderung zu aktivieren, ist ein Neustart des Systems erforderlich. Soll der Neustart jetzt "
    "durchgef\xFChrt werden ?";
const char kFailure[] =
    "Das System l\xE4\xDFt sich zur Zeit nicht neu starten. Bitte f\xFChren Sie sp\xE4ter manuell einen Neustart "
    "durch";

// The icon's control in a message box.
constexpr int kIconId = 0x440;

// What the fakes hand out, so that their use can be recognised.
const HANDLE kFakeToken = reinterpret_cast<HANDLE>(0x7357);
// In the request this appears as EE FF C0 00 5A 00 00 00, low part first, so a request made
// without the looked-up LUID is noticed.
const LUID kFakeLuid = {0x00C0FFEE, 0x5A};

// ---- the fakes ----

struct FakeWindows {
    // Answers, per call of each function in order; missing ones succeed.
    std::vector<BOOL> open, lookup, adjust, exit;
    std::vector<std::string> calls;
    int opened = 0, looked = 0, adjusted = 0, exited = 0;

    // Each function has its own counter, which runs on past the end of its list. With {TRUE,
    // FALSE} the first call gets TRUE, the second FALSE and the third, unlisted, TRUE; an empty
    // list lets every call succeed.
    static BOOL Next(const std::vector<BOOL>& answers, int& n) {
        const BOOL answer = n < static_cast<int>(answers.size()) ? answers[n] : TRUE;
        ++n;
        return answer;
    }
};
// The fakes have the plain signatures of the Windows functions and so take no context; they reach
// the running test's record through this pointer. It is set in SetUp and null again after
// TearDown, and the fakes use it without a check.
FakeWindows* g_fake = nullptr;

std::string Hex(unsigned long value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

std::string HandleName(HANDLE h) {
    if (h == kFakeToken) return "fake token";
    if (h == GetCurrentProcess()) return "this process";
    return Hex(static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(h)));
}

BOOL WINAPI FakeOpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
    g_fake->calls.push_back("OpenProcessToken(" + HandleName(process) + ", access " + Hex(access) + ")");
    const BOOL ok = FakeWindows::Next(g_fake->open, g_fake->opened);
    *token = ok ? kFakeToken : nullptr;
    return ok;
}

BOOL WINAPI FakeLookupPrivilegeValue(LPCSTR system, LPCSTR name, PLUID luid) {
    g_fake->calls.push_back(std::string("LookupPrivilegeValue(") + (system ? system : "local system") + ", " +
                            (name ? name : "null") + ")");
    const BOOL ok = FakeWindows::Next(g_fake->lookup, g_fake->looked);
    if (ok) *luid = kFakeLuid;
    return ok;
}

BOOL WINAPI FakeAdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD length,
                                      PTOKEN_PRIVILEGES previous, PDWORD returnLength) {
    std::string record = "none";
    if (newState) {
        // The request as Windows would read it: 16 bytes.
        record = HexBytes(std::string_view(reinterpret_cast<const char*>(newState), 16));
    }
    g_fake->calls.push_back("AdjustTokenPrivileges(" + HandleName(token) + ", disable all " +
                            std::to_string(disableAll) + ", request [" + record + "], length " +
                            std::to_string(length) + ", previous " + (previous ? "given" : "null") +
                            ", its length " + (returnLength ? "given" : "null") + ")");
    // The previous state is handed back as zeros, so with a count of 0, and only if the caller's
    // buffer has room for it. The size is reported whenever it is asked for.
    if (previous && length >= sizeof(TOKEN_PRIVILEGES)) std::memset(previous, 0, sizeof(TOKEN_PRIVILEGES));
    if (returnLength) *returnLength = sizeof(TOKEN_PRIVILEGES);
    return FakeWindows::Next(g_fake->adjust, g_fake->adjusted);
}

BOOL WINAPI FakeCloseHandle(HANDLE handle) {
    g_fake->calls.push_back("CloseHandle(" + HandleName(handle) + ")");
    return TRUE;
}

BOOL WINAPI FakeExitWindowsEx(UINT flags, DWORD reserved) {
    g_fake->calls.push_back("ExitWindowsEx(" + Hex(flags) + ", " + std::to_string(reserved) + ")");
    return FakeWindows::Next(g_fake->exit, g_fake->exited);
}

// ---- the calls a row expects ----

std::string Request(DWORD attributes) {
    // Builds the bytes the fake should read. For SE_PRIVILEGE_ENABLED, which is 2, they are 01 00
    // 00 00, the eight of the LUID, then 02 00 00 00; with attributes 0, which takes the privilege
    // away again, the last four are 00.
    TOKEN_PRIVILEGES request = {};
    request.PrivilegeCount = 1;
    request.Privileges[0].Luid = kFakeLuid;
    request.Privileges[0].Attributes = attributes;
    static_assert(sizeof request == 16, "count, LUID, attributes");
    return HexBytes(std::string_view(reinterpret_cast<const char*>(&request), sizeof request));
}

// These texts must match the fakes' wording letter by letter, so a change there needs the same
// change here. 0x28 is TOKEN_ADJUST_PRIVILEGES (0x20) together with TOKEN_QUERY (0x8).
const std::string kOpen = "OpenProcessToken(this process, access 0x28)";
const std::string kLookup = "LookupPrivilegeValue(local system, SeShutdownPrivilege)";
const std::string kClose = "CloseHandle(fake token)";
const std::string kExit = "ExitWindowsEx(0x2, 0)";
std::string Adjust(DWORD attributes) {
    return "AdjustTokenPrivileges(fake token, disable all 0, request [" + Request(attributes) +
           "], length 16, previous given, its length given)";
}

using Calls = std::vector<std::string>;
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// These lists are built at program start from the strings above and must stay below them: within
// one source file such objects are initialised in the order they are written.
const Calls kEnable = {kOpen, kLookup, Adjust(SE_PRIVILEGE_ENABLED), kClose};
const Calls kDisable = {kOpen, kLookup, Adjust(0), kClose};
// Nine calls: four to enable, the exit, four to disable. The token is opened and closed anew for
// each half, so the second answer in open, lookup or adjust belongs to the disabling.
const Calls kPrivileged = Join({kEnable, {kExit}, kDisable});
const Calls kPlain = {kExit};

std::string Listing(const Calls& calls) {
    std::string text;
    for (const std::string& c : calls) text += "\n    " + c;
    return calls.empty() ? "\n    (no call)" : text;
}

// ---- the fixture ----

class RestartPrompt : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (HasFatalFailure()) return;
        vx::Application::SetInstance(GetModuleHandleA(nullptr));
        RegisterHostMessage();
        // The real table is kept before it is overwritten, and g_fake is set before the fakes go
        // in, since a fake called without it would follow a null pointer.
        saved_ = RestartApi();
        g_fake = &fake_;
        RestartApi() = {&FakeOpenProcessToken, &FakeLookupPrivilegeValue, &FakeAdjustTokenPrivileges,
                        &FakeCloseHandle, &FakeExitWindowsEx};
        savedLanguage_ = Language;
        form_ = new TFormVendix73();
        form_->AfterConstruction();
        form_->SetLeft(100);
        form_->SetTop(100);
        form_->Show();
        Pump(20);
    }

    void TearDown() override {
        // The form goes first, so that a call through the table while it is being freed still
        // meets a fake. g_fake is cleared only after the old table is back.
        if (form_) vx::Form::Free(form_);
        Pump(20);
        Language = savedLanguage_;
        RestartApi() = saved_;
        g_fake = nullptr;
        HostTest::TearDown();
    }

    // NeuStart on a shown form with this tag, the question answered as given.
    void AskForRestart(int tag, int answer) {
        // The last guard before NeuStart: with the real function in the table, a Yes could restart
        // the machine that runs the tests.
        ASSERT_EQ(RestartApi().exitWindowsEx, &FakeExitWindowsEx) << "the fakes are not in place: no restart";
        fake_.calls.clear();
        fake_.opened = fake_.looked = fake_.adjusted = fake_.exited = 0;
        form_->SetTag(tag);
        form_->Show();
        Pump(10);
        Dialogs().ClearSeen();
        Dialogs().Expect({.text = "Neustart des Systems", .answer = answer});
        // Set up on every call, whether or not the failure message should appear, so that an
        // unwanted one is answered and then found by FailureBoxes instead of being left open.
        Dialogs().Expect({.text = "nicht neu starten", .answer = IDOK});
        form_->NeuStart();
        Pump(20);
    }

    bool FormVisible() const { return form_ && IsWindowVisible(form_->Handle()); }
    std::vector<SeenDialog> FailureBoxes() {
        std::vector<SeenDialog> boxes;
        for (const SeenDialog& d : Dialogs().Seen())
            if (d.Text().find("nicht neu starten") != std::string::npos) boxes.push_back(d);
        return boxes;
    }
    int QuestionBoxes() { return Dialogs().CountMatching({.text = "Neustart des Systems"}); }

    FakeWindows fake_;
    RestartFunctions saved_ = {};
    int32_t savedLanguage_ = 0;
    TFormVendix73* form_ = nullptr;
};

// Where a call through the pointer ends up: the linker's import stubs are a
// jump through the import table ("jmp *[address]").
void* CallTarget(void* code) {
    const auto* bytes = static_cast<const unsigned char*>(code);
    // FF 25 is an indirect jump; in 32-bit code the four bytes after it hold the address of the
    // import slot. They are copied with memcpy because they may not be aligned for a pointer. Code
    // that starts otherwise is taken as the function itself.
    if (bytes[0] == 0xFF && bytes[1] == 0x25) {
        void** slot = nullptr;
        std::memcpy(&slot, bytes + 2, sizeof slot);
        return *slot;
    }
    return code;
}

TEST_F(RestartPrompt, WindowsOwnFunctionsAreInUseUnlessReplaced) {
    // The fixture has put the fakes in; the table it keeps is the real one.
    HMODULE advapi = GetModuleHandleA("advapi32.dll"), user = GetModuleHandleA("user32.dll"),
            kernel = GetModuleHandleA("kernel32.dll");
    ASSERT_TRUE(advapi && user && kernel);
    // The table may hold the address of an import stub while GetProcAddress gives the function
    // inside the DLL, so the two could differ for the same function without CallTarget.
    auto same = [](auto fn, HMODULE module, const char* name) {
        return CallTarget(reinterpret_cast<void*>(fn)) == reinterpret_cast<void*>(GetProcAddress(module, name));
    };
    EXPECT_TRUE(same(saved_.openProcessToken, advapi, "OpenProcessToken"));
    EXPECT_TRUE(same(saved_.lookupPrivilegeValue, advapi, "LookupPrivilegeValueA"));
    EXPECT_TRUE(same(saved_.adjustTokenPrivileges, advapi, "AdjustTokenPrivileges"));
    EXPECT_TRUE(same(saved_.closeHandle, kernel, "CloseHandle"));
    EXPECT_TRUE(same(saved_.exitWindowsEx, user, "ExitWindowsEx"));
}

TEST_F(RestartPrompt, AsksInGermanWithYesAndNoAndTheQuestionIcon) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        form_->Sprache(language);
        ASSERT_EQ(Language, language);
        // Looked at while it is open, then answered No.
        HICON icon = nullptr;
        Dialogs().ClearSeen();
        // The box stays up so that its icon can be read. NeuStart holds the test's thread until
        // the box is answered, which is why a second thread does that.
        Dialogs().Expect({.text = "Neustart des Systems", .leaveOpen = true});
        std::thread answer([&] {
            // Once the watcher has recorded it; any box still open after the
            // time is answered all the same, so that the test cannot hang.
            const DWORD start = GetTickCount();
            while (Dialogs().Seen().empty() && GetTickCount() - start < 5000) Sleep(10);
            for (HWND box : Dialogs().OpenBoxes()) {
                DWORD_PTR got = 0;
                // The limit of 2000 ms keeps a box that does not respond from blocking this
                // thread; icon then stays null and the comparison below fails. The icon is read
                // before Answer, which ends the box.
                if (SendMessageTimeoutA(GetDlgItem(box, kIconId), STM_GETICON, 0, 0, SMTO_NORMAL, 2000, &got))
                    icon = reinterpret_cast<HICON>(got);
                DialogWatcher::Answer(box, IDNO);
            }
        });
        fake_.calls.clear();
        form_->SetTag(13);
        form_->NeuStart();
        // The other thread writes icon, so it may be read only after the join.
        answer.join();
        Pump(20);
        const std::vector<SeenDialog> boxes = Dialogs().Seen();
        ASSERT_EQ(boxes.size(), 1u) << "one question";
        EXPECT_EQ(boxes[0].Text(), kQuestion) << "in bytes: " << HexBytes(boxes[0].Text());
        std::vector<int> ids = boxes[0].buttonIds;
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{IDYES, IDNO})) << "buttons Yes and No only: " << boxes[0].Summary();
        // LoadIcon returns a shared handle for a system icon, the same one each time, so comparing
        // handles is enough.
        EXPECT_EQ(icon, LoadIconA(nullptr, IDI_QUESTION)) << "the box's icon is not the question mark";
        EXPECT_EQ(fake_.calls, Calls{}) << "calls after No:" << Listing(fake_.calls);
        // Otherwise the leaveOpen rule of this pass could still apply in the next one.
        Dialogs().ClearRules();
        Dialogs().ClearSeen();
    }
}

TEST_F(RestartPrompt, EachTagTakesItsPathAndTheFormClosesWhenWindowsAccepts) {
    struct Row {
        int tag;
        bool privileged;
    };
    std::vector<Row> rows;
    // The range takes in the edges: 9 and 19 are plain, 10, 11, 13 and 18 are privileged, and 12
    // is the plain gap between them.
    for (int tag = -1; tag <= 19; ++tag)
        rows.push_back({tag, tag == 10 || tag == 11 || (tag >= 13 && tag <= 18)});
    rows.push_back({100, false});
    rows.push_back({0x7FFFFFFF, false});
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "tag " << row.tag << (row.privileged ? ", privileged" : ", plain"));
        AskForRestart(row.tag, IDYES);
        if (HasFatalFailure()) return;
        const Calls& expected = row.privileged ? kPrivileged : kPlain;
        EXPECT_EQ(fake_.calls, expected) << "expected:" << Listing(expected) << "\ngot:" << Listing(fake_.calls);
        EXPECT_EQ(QuestionBoxes(), 1) << "the question";
        EXPECT_FALSE(FormVisible()) << "the form should close once Windows accepted";
        EXPECT_TRUE(IsWindow(form_->Handle())) << "closing should hide the form, not destroy it";
        EXPECT_TRUE(FailureBoxes().empty()) << "a failure message after success";
        CheckNoUnexpectedBoxes();
    }
}

TEST_F(RestartPrompt, NoAnswerDoesNothingAndARefusalIsToldTheFormStaying) {
    struct Row {
        const char* what;
        int tag;
        int answer;
        std::function<void(FakeWindows&)> arrange;
        Calls calls;
        bool closed;
        bool failureMessage;
    };
    // A refused exit on the privileged path still runs the disabling: nine calls, and the form
    // stays. In the last row open is {TRUE, FALSE}: four calls to enable, the exit, then a lone
    // OpenProcessToken, six in all, with no CloseHandle because no token was obtained. Windows has
    // accepted by then, so the form closes.
    const Row rows[] = {
        {"No on the privileged path", 13, IDNO, [](FakeWindows&) {}, {}, false, false},
        {"No on the plain path", 1, IDNO, [](FakeWindows&) {}, {}, false, false},
        {"Windows refuses on the privileged path", 11, IDYES, [](FakeWindows& f) { f.exit = {FALSE}; },
         kPrivileged, false, true},
        {"Windows refuses on the plain path", 12, IDYES, [](FakeWindows& f) { f.exit = {FALSE}; }, kPlain, false,
         true},
        {"the token cannot be opened", 10, IDYES, [](FakeWindows& f) { f.open = {FALSE}; }, {kOpen}, false, true},
        {"the privilege is not found", 13, IDYES, [](FakeWindows& f) { f.lookup = {FALSE}; },
         {kOpen, kLookup, kClose}, false, true},
        {"enabling the privilege fails", 14, IDYES, [](FakeWindows& f) { f.adjust = {FALSE}; }, kEnable, false,
         true},
        {"disabling it afterwards fails (ignored)", 18, IDYES, [](FakeWindows& f) { f.adjust = {TRUE, FALSE}; },
         kPrivileged, true, false},
        {"the token cannot be opened again for disabling (ignored)", 13, IDYES,
         [](FakeWindows& f) { f.open = {TRUE, FALSE}; }, Join({kEnable, {kExit}, {kOpen}}), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // AskForRestart resets the record and the counters but not the answers, so a refusal would
        // carry over into the next row. Assigning to the member keeps its address, and g_fake
        // stays valid.
        fake_ = FakeWindows();
        row.arrange(fake_);
        AskForRestart(row.tag, row.answer);
        if (HasFatalFailure()) return;
        EXPECT_EQ(fake_.calls, row.calls) << "expected:" << Listing(row.calls) << "\ngot:" << Listing(fake_.calls);
        EXPECT_EQ(FormVisible(), !row.closed) << "the form " << (row.closed ? "should close" : "should stay");
        const std::vector<SeenDialog> failures = FailureBoxes();
        if (row.failureMessage) {
            ASSERT_EQ(failures.size(), 1u) << "one failure message";
            EXPECT_EQ(failures[0].Text(), kFailure) << "in bytes: " << HexBytes(failures[0].Text());
            EXPECT_EQ(failures[0].buttonIds, std::vector<int>{IDOK}) << "a plain box: " << failures[0].Summary();
        } else {
            EXPECT_TRUE(failures.empty()) << "a failure message: " << failures.front().Summary();
        }
        CheckNoUnexpectedBoxes();
    }
}

}  // namespace
