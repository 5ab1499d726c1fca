/*
 * Answers a modal input box from a second thread while the thread that built the object runs the
 * box's message loop. The constructor announces the box to the watcher and starts Run, which finds
 * the box by caption, waits until the watcher has read it, records its opening state and then
 * sends real input. The result fields and problem_ are written on that thread without a lock, so
 * they may be read after Done has returned. The object must exist before the click that opens the
 * box, because that click does not return until the box closes.
 */
#include "NameBoxHand.h"

#include <algorithm>
#include <cstdlib>

#include "InputBox.h"
#include "InputDriver.h"
#include "ModuleTest.h"
#include "Pixels.h"
#include "Texts.h"
#include "WindowQueries.h"

namespace vx::test {

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const NameReply& reply) {
    switch (reply.kind) {
    case NameReply::TypeName:
        return out << "types " << Quoted(Ansi(reply.name)) << (reply.clickOk ? " and clicks OK" : " and Return");
    case NameReply::TypeBeforeDefault:
        return out << "types " << Quoted(Ansi(reply.name)) << " before the default"
                   << (reply.clickOk ? " and clicks OK" : " and Return");
    case NameReply::KeepDefault: return out << "keeps the default and presses Return";
    case NameReply::ClearIt: return out << "deletes the default and presses Return";
    case NameReply::Escape: return out << "presses Esc";
    case NameReply::ClickCancel:
        return out << (reply.name.empty() ? "" : "types " + Quoted(Ansi(reply.name)) + " and ") << "clicks Cancel";
    }
    return out;
}

// Must run on the thread that will own the box, since guiThread_ is later used to ask for the
// focus. The watcher is told before the thread starts, and the thread starts in the body, when the
// other members are ready.
NameBoxHand::NameBoxHand(DialogWatcher& watcher, const std::string& boxCaption, NameReply reply)
    : watcher_(watcher), expectedCaption_(boxCaption), reply_(std::move(reply)), guiThread_(GetCurrentThreadId()) {
    watcher.Expect({.caption = boxCaption, .leaveOpen = true});
    thread_ = std::thread([this] { Run(); });
}

// Destroying a joinable std::thread ends the program, so a test that returns early still waits
// here.
NameBoxHand::~NameBoxHand() {
    if (thread_.joinable()) Done();
}

// Pumps before joining because Run sends messages to windows of this thread; a bare join would
// leave those sends unanswered.
bool NameBoxHand::Done() {
    while (!finished_) Pump(10);
    if (thread_.joinable()) thread_.join();
    return problem_.empty();
}

void NameBoxHand::Run() {
    HWND box = nullptr;
    PumpUntil(
        [&] {
            for (HWND w : ProcessTopLevelWindows("#32770", true))
                if (WindowText(w) == expectedCaption_) box = w;
            return box != nullptr;
        },
        5000);
    if (!box) {
        problem_ = "no name box " + Quoted(expectedCaption_) + " came up";
        finished_ = true;
        return;
    }
    // The watcher reads the box as it comes; an answer before that would
    // leave it reading a box on its way out.
    if (!PumpUntil(
            [&] {
                for (const SeenDialog& d : watcher_.Seen())
                    if (d.hwnd == box) return true;
                return false;
            },
            2000))
        problem_ = "the watcher did not see the name box";
    caption = WindowText(box);
    prompt = WindowText(GetDlgItem(box, vx::InputBoxIds::kPrompt));
    HWND edit = GetDlgItem(box, vx::InputBoxIds::kEdit);
    text = WindowText(edit);
    editFocused = PumpUntil([&] { return FocusOf(guiThread_) == edit; }, 2000);
    // Start values that survive a timed-out query: from = 1 keeps both textSelected and
    // caretAtStart false. An empty default gives 0, 0 and makes both true.
    DWORD from = 1, to = 0;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to), SMTO_NORMAL,
                        2000, &ignored);
    textSelected = from == 0 && to == text.size();
    caretAtStart = from == 0 && to == 0;
    // Limiting the start first keeps the clamp's lower bound at or below its upper one.
    selectedFrom = std::min<size_t>(from, text.size());
    selectedTo = std::clamp<size_t>(to, selectedFrom, text.size());
    // Keys go to the foreground window; without a window manager a new
    // dialog normally is it already.
    if (GetForegroundWindow() != box) SetForegroundWindow(box);
    PumpUntil([&] { return GetForegroundWindow() == box; }, 1000);

    if (const char* folder = std::getenv("VX_TEST_SCREENSHOTS"); folder && !reply_.screenshot.empty()) {
        Sleep(300);  // painted
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SaveBmp(CaptureScreen(screen), std::string(folder) + "\\" + reply_.screenshot + ".bmp");
    }
    InputDriver input;
    // The whole default selected, as a user replacing it does.
    auto selectAll = [&] {
        // Home drops whatever selection the box opened with, so that Shift+End spans the text from
        // its first character.
        input.Key(VK_HOME);
        input.Key(VK_END, {VK_SHIFT});
    };
    switch (reply_.kind) {
    case NameReply::TypeName:
    case NameReply::TypeBeforeDefault: {
        if (reply_.kind == NameReply::TypeName) selectAll();
        input.Type(reply_.name);
        // With "abc.bat" and the selection 0 to 3, typing "neu" must give "neu.bat"; with the
        // caret at 0 and nothing selected it gives "neuabc.bat".
        const std::string typed = reply_.kind == NameReply::TypeName
                                      ? Ansi(reply_.name)
                                      : text.substr(0, selectedFrom) + Ansi(reply_.name) + text.substr(selectedTo);
        // Input is handled later on the other thread, so the text is awaited before confirming. A
        // mismatch is recorded, yet the box is still answered so that its modal loop can end.
        if (!PumpUntil([&] { return WindowText(edit) == typed; }, 3000))
            problem_ = "the name box shows " + Quoted(WindowText(edit)) + " after typing " + Quoted(typed);
        shown = WindowText(edit);
        if (reply_.clickOk) {
            input.Click(ScreenCentre(GetDlgItem(box, vx::InputBoxIds::kOk)));
        } else {
            input.Key(VK_RETURN);
        }
        break;
    }
    case NameReply::KeepDefault: input.Key(VK_RETURN); break;
    case NameReply::ClearIt:
        selectAll();
        input.Key(VK_BACK);
        if (!PumpUntil([&] { return WindowText(edit).empty(); }, 2000))
            problem_ = "Backspace left " + Quoted(WindowText(edit)) + " in the name box";
        input.Key(VK_RETURN);
        break;
    case NameReply::Escape: input.Key(VK_ESCAPE); break;
    case NameReply::ClickCancel:
        if (!reply_.name.empty()) {
            selectAll();
            input.Type(reply_.name);
            PumpUntil([&] { return WindowText(edit) == Ansi(reply_.name); }, 2000);
        }
        input.Click(ScreenCentre(GetDlgItem(box, vx::InputBoxIds::kCancel)));
        break;
    }
    if (!PumpUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000)) {
        problem_ += (problem_.empty() ? "" : "; ") + std::string("the name box stayed open after the answer");
        // Asks the box to cancel, so the test's thread is not left in the modal loop; posting does
        // not wait for it.
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    }
    // Set last, as Done stops pumping once it sees this.
    finished_ = true;
}


}  // namespace vx::test
