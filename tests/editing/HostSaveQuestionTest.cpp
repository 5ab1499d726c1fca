// ModulSaveChanges asks its questions over the window that is active, and
// while the host's window is, the form stays usable under them: a save goes
// only where the editor still shows the file the question was about. The
// user here opens another row under the question (dropping the typed text)
// and then answers Yes; the file asked about keeps its bytes.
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

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(10);
    }
    return true;
}

class HostSaveQuestion : public EditingTest {};

TEST_F(HostSaveQuestion, ASaveGoesOnlyToTheFileTheEditorStillShows) {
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
        if (row.open == Open::OverwriteQuestion) {
            ASSERT_TRUE(Folder().Write("a.bat", kTheirs));
        }
        HWND list = Control("T206_ListView_BatListe");
        HWND memo = Control("T206_Memo");
        RECT r{};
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
        // Under it: b.bat, and No to the question about the text it drops.
        const std::string dropQuestion = row.open == Open::NameBox ? w.UnsavedNewBatch() : w.ChangedFile(path);
        Answer(w.SaveTitle(), IDNO, dropQuestion);
        expected.push_back(YesNoCancel(w.SaveTitle(), dropQuestion));
        std::atomic<bool> opened{false}, shownB{false};
        std::thread user([&] {
            HWND box = nullptr;
            opened = WaitFor(
                [&] {
                    for (const SeenDialog& d : Dialogs().Seen())
                        if (open.Matches(d) && IsWindow(d.hwnd)) box = d.hwnd;
                    return box != nullptr;
                },
                5000);
            if (!opened) return;
            ClickAt(rowB);
            shownB = WaitFor([&] { return WindowText(memo) == kOther; }, 5000);
            if (row.open == Open::NameBox) {
                HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
                SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("n.bat"));
                DialogWatcher::Answer(box, IDOK);
            } else {
                DialogWatcher::Answer(box, IDYES);
            }
        });
        const vx::host::SaveResult saved = Module().SaveChanges();
        user.join();
        EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
        EXPECT_TRUE(opened) << "the question did not come";
        EXPECT_TRUE(shownB) << "b.bat was not opened under the question";

        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(onDisk)) << "a.bat was written";
        EXPECT_EQ(HexBytes(Folder().Read("b.bat").value_or("<missing>")), HexBytes(kOther));
        EXPECT_FALSE(Folder().Exists("n.bat")) << "the new batch was saved with b.bat's text";
        EXPECT_EQ(EditorText(), kOther);
        EXPECT_EQ(Now(), (Ui{true, true, true, false, {"a.bat", "b.bat"}, 1}));
        EXPECT_EQ(TakeBoxes(), expected);
        ASSERT_TRUE(FreeAllForms());
        DeleteFileA(Folder().PathOf("n.bat").c_str());
    }
}

}  // namespace
