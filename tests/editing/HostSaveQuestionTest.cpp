// ModulSaveChanges asks its questions while the host's window is active: the
// form owns them and takes no input meanwhile. The user here clicks another
// row under the question and then answers Yes; the click never reaches the
// form, and the text saved is the one shown with the question.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// Runs ModulSaveChanges on the test's thread while a second thread plays the user, for three kinds
// of box: the save question, the question about a file changed on disk, and the name box. Each
// round writes two batches, opens the form, types, makes a foreign window active and registers the
// rule that leaves the box open. The user thread waits for that box, clicks the row of b.bat,
// watches the memo for a moment and then answers. After the join the test compares the files, the
// form's state and the sequence of boxes.
const std::string kLoaded = "echo geladen";
const std::string kTheirs = "echo von einem anderen Programm";
const std::string kOther = "rem b";

// A visible top-level window of the test's own, standing for the host's.
class HostWindow {
public:
    HostWindow() {
        hwnd_ = CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 100, 240, 160, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~HostWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Absolute mouse positions run from 0 to 65535 over the primary screen, whatever its size: on one
// 1920 pixels wide, x = 0 gives 0 and x = 1919 gives 65535. The two button events carry no
// position and so act where the move has put the pointer.
void ClickAt(POINT screen) {
    INPUT in[3] = {};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in[0].mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, in, sizeof(INPUT));
}

// Sleeps between the checks and pumps no messages, so it belongs on the user thread, not on the
// one that owns the windows. The unsigned difference stays right when the tick count wraps to 0.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(10);
    }
    return true;
}

class HostSaveQuestion : public EditingTest {};

TEST_F(HostSaveQuestion, AClickUnderTheQuestionNeverReachesTheFormAndTheShownTextIsSaved) {
    enum class Open { SaveConfirmation, OverwriteQuestion, NameBox };  // the box the user works under
    struct Row {
        const char* label;
        Open open;
        int language;
    };
    const Row rows[] = {{"the save confirmation", Open::SaveConfirmation, 0},
                        {"the overwrite question, English", Open::OverwriteQuestion, 1},
                        {"the name box of a new batch", Open::NameBox, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", kLoaded));
        ASSERT_TRUE(Folder().Write("b.bat", kOther));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        if (row.open == Open::NameBox) {
            ClickOn("T206_SpeedButton_BatAdd");
            TypeAtEnd(L"echo neu");
        } else {
            TypeAtEnd(L" und getippt");
        }
        const std::string onDisk = row.open == Open::OverwriteQuestion ? kTheirs : kLoaded;
        // Written after the row was loaded, so the save finds contents on disk that are not the
        // ones it read and asks a second time.
        if (row.open == Open::OverwriteQuestion) {
            ASSERT_TRUE(Folder().Write("a.bat", kTheirs));
        }
        HWND list = Control("T206_ListView_BatListe");
        HWND memo = Control("T206_Memo");
        RECT r{};
        // LVM_GETITEMRECT reads from left which part of the row is wanted before it fills in the
        // rectangle. Item 1 is b.bat, as the list holds a.bat and b.bat in that order.
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
        const POINT rowB = ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2});

        HostWindow host;
        ASSERT_NE(host.Handle(), nullptr);
        SetForegroundWindow(host.Handle());
        SetActiveWindow(host.Handle());
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.Handle(); }, 2000)) << "the host is not active";

        std::vector<Box> expected;
        DialogRule open;
        switch (row.open) {
        case Open::SaveConfirmation:
            open = {.text = w.SaveQuestion(path), .caption = w.SaveTitle(), .leaveOpen = true};
            expected = {Question(w.SaveTitle(), w.SaveQuestion(path))};
            break;
        case Open::OverwriteQuestion:
            // The first question gets its Yes from this rule; the one left open for the user is
            // the second.
            Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
            open = {.text = w.ChangedElsewhere(path), .caption = w.SaveTitle(), .leaveOpen = true};
            expected = {Question(w.SaveTitle(), w.SaveQuestion(path)),
                        Question(w.SaveTitle(), w.ChangedElsewhere(path))};
            break;
        case Open::NameBox:
            open = {.caption = w.NameCaption(), .leaveOpen = true};
            expected = {NameBox(w)};
            break;
        }
        Dialogs().Expect(open);
        // Under it: a click on b.bat, which must not reach the form.
        std::atomic<bool> opened{false}, shownB{false};
        // ModulSaveChanges returns once its boxes are answered, so the answer has to come from
        // another thread. The rule above is in place before either starts.
        std::thread user([&] {
            HWND box = nullptr;
            opened = WaitFor(
                [&] {
                    // A box may be recorded and gone already, so a match counts only while its
                    // window exists.
                    for (const SeenDialog& d : Dialogs().Seen())
                        if (open.Matches(d) && IsWindow(d.hwnd)) box = d.hwnd;
                    return box != nullptr;
                },
                5000);
            if (!opened) return;
            ClickAt(rowB);
            // Time for the click to arrive, were the form taking input.
            shownB = WaitFor([&] { return WindowText(memo) == kOther; }, 1000);
            if (row.open == Open::NameBox) {
                HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
                SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("n.bat"));
                DialogWatcher::Answer(box, IDOK);
            } else {
                DialogWatcher::Answer(box, IDYES);
            }
        });
        const vx::host::SaveResult saved = Module().SaveChanges();
        // The thread uses this round's locals by reference, so it must end before they are checked
        // or go out of scope.
        user.join();
        EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
        EXPECT_TRUE(opened) << "the question did not come";
        EXPECT_FALSE(shownB) << "b.bat was opened under the question";

        const std::string typed = kLoaded + " und getippt";
        if (row.open == Open::NameBox) {
            EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(onDisk)) << "a.bat was written";
            EXPECT_EQ(Folder().Read("n.bat").value_or("<missing>"), "echo neu") << "the new batch keeps its own text";
            EXPECT_EQ(Now(), (Ui{false, false, false, false, {"a.bat", "b.bat", "n.bat"}, -1}));
        } else {
            EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(typed))
                << "a.bat should hold the text shown with the question";
            EXPECT_EQ(EditorText(), typed);
            EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat", "b.bat"}, 0}));
        }
        EXPECT_EQ(HexBytes(Folder().Read("b.bat").value_or("<missing>")), HexBytes(kOther));
        EXPECT_EQ(TakeBoxes(), expected);
        ASSERT_TRUE(FreeAllForms());
        // The name-box round is the one that makes n.bat; in the others the call finds nothing to
        // delete.
        DeleteFileA(Folder().PathOf("n.bat").c_str());
    }
}

}  // namespace
