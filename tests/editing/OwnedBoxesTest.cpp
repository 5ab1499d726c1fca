// The module's boxes belong to its form, also when the host's own window is
// the active one as the host calls ModulSaveChanges: Windows then disables
// the form while a box is up, so a click on another row cannot change what
// is saved under the path the question named.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EditingTest.h"
#include "InputBox.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// Checks who owns the module's boxes and which windows are disabled while one is up. HostWindow
// plays the host and is made active before the save; BoxHand then works on its own thread, records
// a BoxState for each box and answers it, while ModulSaveChanges or a host message keeps the
// test's thread busy. The tests call Stop after that call returns and before they read Seen, so
// the answering callback no longer runs while results are compared. The table tests also clear the
// watcher's rules and records between rows.
const std::vector<HostNotice> kApplied = {{9999, 2}};

// Checks the condition once more when the time is up, so something that came true during the last
// sleep still counts. It pumps no messages, which suits BoxHand's thread, as the boxes run on
// another.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) return condition();
        Sleep(5);
    }
    return true;
}

// A plain top-level window of the host, beside the form, made active with
// the focus in its edit.
class HostWindow {
public:
    HostWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VxTestHostWindow";
        // The class stays registered for the life of the process. For a second HostWindow this
        // call fails because the name is taken, and the window is made from the class already
        // there.
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 760, 100, 300, 200,
                                nullptr, nullptr, wc.hInstance, nullptr);
        edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, hwnd_, nullptr,
                                wc.hInstance, nullptr);
    }
    ~HostWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    HWND Edit() const { return edit_; }
    bool Activate() const {
        // The focus is set last because DefWindowProc gives it to the window itself on activation.
        // GetActiveWindow and GetFocus tell of the calling thread's windows, so Activate must run
        // on the thread that made them.
        SetForegroundWindow(hwnd_);
        SetActiveWindow(hwnd_);
        SetFocus(edit_);
        return PumpUntil([&] { return GetActiveWindow() == hwnd_ && GetFocus() == edit_; }, 2000);
    }

private:
    HWND hwnd_ = nullptr;
    HWND edit_ = nullptr;
};

// Each box of the process as it came up: its owner and whether the form
// (and the host's window, when there is one) took input meanwhile.
struct BoxState {
    std::string caption;
    HWND owner = nullptr;
    bool formEnabled = true;
    // Stays false when BoxHand was given no host, so it says something only in the test that
    // passes one.
    bool hostEnabled = false;
};

// Takes every box of the module on a thread of its own (the watcher only
// records them): notes its state, then answers it with `answer`.
class BoxHand {
public:
    using Answer = std::function<void(HWND box, const std::string& caption)>;

    // The callback runs on the hand's thread and may use the test's locals by reference as long as
    // they outlive it: the tests declare the hand after them, and its destructor joins.
    BoxHand(DialogWatcher& watcher, HWND form, Answer answer, HWND host = nullptr)
        : watcher_(watcher), form_(form), host_(host), answer_(std::move(answer)) {
        // Neither text nor caption is set, so the rule is not tied to one box, and -1 puts no
        // limit on how often it is used. It has to stand before the thread starts and the first
        // box comes up.
        watcher_.Expect({.leaveOpen = true, .times = -1});
        thread_ = std::thread([this] { Run(); });
    }
    ~BoxHand() { Stop(); }
    BoxHand(const BoxHand&) = delete;
    BoxHand& operator=(const BoxHand&) = delete;

    // May be called more than once, as the destructor calls it again after the tests have. The
    // flag is looked at between rounds, so an answer already under way is finished first.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<BoxState> Seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void Run() {
        // A box can still be found in later rounds while it closes; the list of handles keeps it
        // from being recorded and answered twice.
        std::vector<HWND> handled;
        while (!stop_) {
            // #32770 is the window class of Windows' own dialogs, message boxes included.
            for (HWND box : ProcessTopLevelWindows("#32770", true)) {
                if (std::find(handled.begin(), handled.end(), box) != handled.end()) continue;
                handled.push_back(box);
                // The watcher reads the box first; an answer before that would
                // leave it reading a box on its way out.
                WaitFor(
                    [&] {
                        for (const SeenDialog& d : watcher_.Seen())
                            if (d.hwnd == box) return true;
                        return false;
                    },
                    2000);
                // Read before the answer: once the box closes, the form is enabled again and there
                // is nothing left to observe.
                BoxState state{WindowText(box), GetWindow(box, GW_OWNER), IsWindowEnabled(form_) != FALSE,
                               host_ && IsWindowEnabled(host_)};
                {
                    // Held just for the copy, not during the answer below, which can take seconds.
                    std::lock_guard<std::mutex> lock(mutex_);
                    seen_.push_back(state);
                }
                answer_(box, state.caption);
                // A box still up 3 seconds after its answer is cancelled, so that the module's
                // call can return and the test can fail instead of hanging.
                if (!WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000))
                    DialogWatcher::Answer(box, IDCANCEL);
            }
            Sleep(5);
        }
    }

    DialogWatcher& watcher_;
    HWND form_;
    HWND host_;
    Answer answer_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<BoxState> seen_;
    std::thread thread_;
};

class OwnedBoxes : public EditingTest {
protected:
    // The screen point in the middle of a row's label.
    POINT RowPoint(int index) {
        HWND list = Control("T206_ListView_BatListe");
        RECT r{};
        // The field doubles as input: LVM_GETITEMRECT takes from it which part of the row to
        // measure. For a label from y = 20 to y = 37 the point lies at y = 28, 8 pixels in from
        // the left edge.
        r.left = LVIR_LABEL;
        SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2});
    }
};

TEST_F(OwnedBoxes, AClickOnAnotherRowWhileTheHostsSaveAsksDoesNotReachTheForm) {
    ASSERT_TRUE(Folder().Write("a.bat", "echo a\r\n"));
    ASSERT_TRUE(Folder().Write("b.bat", "echo b\r\n"));
    HWND form = OpenForm();
    ASSERT_NE(form, nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    TypeAtEnd(L"x");
    // Index 1 is b.bat, the second of two rows. The point is taken before the question is up, so
    // the callback has no need to ask the list.
    const POINT otherRow = RowPoint(1);

    HostWindow host;
    ASSERT_TRUE(host.Activate()) << "the host's window did not become active";
    BoxHand hand(Dialogs(), form, [&](HWND box, const std::string&) {
        // Out of the way of the list, wherever Windows put it.
        SetWindowPos(box, nullptr, 800, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        InputDriver input;
        input.Click(otherRow);
        // A real click on Yes comes after the row's click, so that one has
        // been dealt with, whatever it did, when the answer is given.
        input.Click(ScreenCentre(GetDlgItem(box, IDYES)));
    });
    const vx::host::SaveResult saved = Module().SaveChanges();
    hand.Stop();

    EXPECT_TRUE(saved.ok() && saved.value == 1)
        << "ModulSaveChanges: " << (saved.exception ? saved.exception->message : "no exception");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(Folder().PathOf("a.bat")))});
    const std::vector<BoxState> seen = hand.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, form) << "the question's owner (the host's window is " << host.Handle() << ")";
    EXPECT_FALSE(seen[0].formEnabled) << "the form took input while the question was up";
    EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes("echo a\r\nx"))
        << "Yes should write the text shown with a.bat into a.bat";
    EXPECT_EQ(HexBytes(Folder().Read("b.bat").value_or("<missing>")), HexBytes("echo b\r\n")) << "b.bat";
    EXPECT_EQ(ListViewSelection(Control("T206_ListView_BatListe")), 0) << "the click reached the list";
    EXPECT_EQ(EditorText(), "echo a\r\nx");
    EXPECT_TRUE(IsWindowEnabled(form)) << "the form stayed disabled after the question";
    EXPECT_EQ(Listener().Heard(), kApplied);
}

TEST_F(OwnedBoxes, EveryBoxOfTheModuleBelongsToTheFormAndDisablesIt) {
    enum class Start { Selected, CutFile, NewBatch, NewBatchNoFolder };
    struct Row {
        const char* label;
        Start start;
        const char* name;  // typed into the name box; empty: Cancel
        bool hostMessage;  // a refused host message instead of ModulSaveChanges
        size_t boxes;
    };
    // Cancel in the name box brings a second box, the missing-name message; the name of an
    // existing file brings the replace question. Without a folder the message comes at once, with
    // no name box before it.
    const Row rows[] = {
        {"the save question", Start::Selected, "", false, 1},
        {"the cut-view message", Start::CutFile, "", false, 1},
        {"the name box, then the missing-name message", Start::NewBatch, "", false, 2},
        {"the name box, then the replace question", Start::NewBatch, "a.bat", false, 2},
        {"the no-folder message", Start::NewBatchNoFolder, "", false, 1},
        {"the error box of a refused host message", Start::Selected, "", true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The length 8 is needed: e, c, h, o, a blank, a, the zero byte and b. Without it the
        // string would end before the zero byte, after 6 characters, and there would be nothing to
        // cut.
        ASSERT_TRUE(Folder().Write("a.bat", row.start == Start::CutFile ? std::string("echo a\0b", 8) : "echo a"));
        HWND form = row.start == Start::NewBatchNoFolder ? OpenFormOn(std::nullopt) : OpenForm();
        ASSERT_NE(form, nullptr);
        const Words w = Texts();
        if (row.start == Start::Selected || row.start == Start::CutFile) {
            ClickRow("a.bat");
            TypeAtEnd(L"x");
        } else {
            ClickOn("T206_SpeedButton_BatAdd");
            TypeAtEnd(L"echo n");
        }

        HostWindow host;
        ASSERT_TRUE(host.Activate()) << "the host's window did not become active";
        const std::string name = row.name;
        BoxHand hand(Dialogs(), form, [&](HWND box, const std::string& caption) {
            if (caption == w.NameCaption()) {
                if (name.empty()) {
                    DialogWatcher::Answer(box, IDCANCEL);
                    return;
                }
                SetDlgItemTextA(box, vx::InputBoxIds::kEdit, name.c_str());
                DialogWatcher::Answer(box, IDOK);
                return;
            }
            // Questions get No; where that cannot be given, as in a message with just an OK
            // button, OK is tried. No row ends in a save, which is why a.bat must keep its bytes
            // in all six.
            if (!DialogWatcher::Answer(box, IDNO)) DialogWatcher::Answer(box, IDOK);
        });
        if (row.hostMessage) {
            SendHostMessage(form, 10, -1);  // the form's left, with a negative value
        } else {
            const vx::host::SaveResult saved = Module().SaveChanges();
            EXPECT_TRUE(saved.ok()) << "ModulSaveChanges raised " << saved.exception->message;
        }
        hand.Stop();

        const std::vector<BoxState> seen = hand.Seen();
        EXPECT_EQ(seen.size(), row.boxes) << testing::PrintToString(TakeBoxes());
        for (const BoxState& box : seen) {
            EXPECT_EQ(box.owner, form) << "the owner of \"" << box.caption << "\" (the host's window is "
                                       << host.Handle() << ")";
            EXPECT_FALSE(box.formEnabled) << "the form took input while \"" << box.caption << "\" was up";
        }
        EXPECT_TRUE(IsWindowEnabled(form)) << "the form stayed disabled";
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")),
                  HexBytes(row.start == Start::CutFile ? std::string("echo a\0b", 8) : "echo a"))
            << "a.bat";
        Dialogs().ClearSeen();
        // The catch-all rule has no end of its own and would otherwise still stand beside the next
        // row's.
        Dialogs().ClearRules();
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(OwnedBoxes, TheHostsWindowTakesNoInputWhileTheHostsSaveAsksAndIsActiveAgainAfter) {
    struct Row {
        const char* label;
        bool formHidden;  // by its close box, before the host saves
        bool newBatch;    // the name box (cancelled), then the missing-name message
        size_t boxes;
    };
    const Row rows[] = {
        {"the save question, the form shown", false, false, 1},
        {"the save question, the form hidden", true, false, 1},
        {"the name box, then the missing-name message", false, true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(Folder().Write("a.bat", "echo a"));
        HWND form = OpenForm();
        ASSERT_NE(form, nullptr);
        const Words w = Texts();
        if (row.newBatch) {
            ClickOn("T206_SpeedButton_BatAdd");
            TypeAtEnd(L"echo n");
        } else {
            ClickRow("a.bat");
            TypeAtEnd(L"x");
        }
        if (row.formHidden) {
            // The form's close box hides the window without destroying it, so the handle stays
            // good for the checks below, and the question must come up even then.
            SendMessageA(form, WM_CLOSE, 0, 0);
            ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); }, 1000)) << "the close box did not hide the form";
        }

        HostWindow host;
        ASSERT_TRUE(host.Activate()) << "the host's window did not become active";
        // With the host's handle passed in, each BoxState also notes whether that window was
        // enabled. Windows disables just a box's owner, which is the form; keeping input from the
        // host's window as well takes more than the right owner.
        BoxHand hand(
            Dialogs(), form,
            [&](HWND box, const std::string& caption) {
                if (caption == w.NameCaption()) {
                    DialogWatcher::Answer(box, IDCANCEL);
                    return;
                }
                if (!DialogWatcher::Answer(box, IDNO)) DialogWatcher::Answer(box, IDOK);
            },
            host.Handle());
        const vx::host::SaveResult saved = Module().SaveChanges();
        hand.Stop();
        EXPECT_TRUE(saved.ok()) << "ModulSaveChanges raised " << saved.exception->message;

        const std::vector<BoxState> seen = hand.Seen();
        EXPECT_EQ(seen.size(), row.boxes) << testing::PrintToString(TakeBoxes());
        for (const BoxState& box : seen) {
            EXPECT_FALSE(box.hostEnabled) << "the host's window took input while \"" << box.caption << "\" was up";
            EXPECT_FALSE(box.formEnabled) << "the form took input while \"" << box.caption << "\" was up";
        }
        EXPECT_TRUE(IsWindowEnabled(host.Handle())) << "the host's window stayed disabled";
        EXPECT_TRUE(IsWindowEnabled(form)) << "the form stayed disabled";
        // Pumped for up to a second, as the activation may still be on its way. Being active is
        // not enough: the focus must also be back in the edit that had it before the save.
        EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.Handle(); }, 1000))
            << "the active window after the boxes is " << GetActiveWindow() << ", the form " << form
            << ", the host's " << host.Handle();
        EXPECT_EQ(GetFocus(), host.Edit()) << "the focus after the boxes (the form is " << form << ")";
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes("echo a")) << "a.bat";
        Dialogs().ClearSeen();
        Dialogs().ClearRules();
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
