// A dialog of the toolkit opened for real on the test's thread and answered
// from a second thread the way a user would: real clicks and keys (the
// harness's InputDriver) and button messages (BM_CLICK). The harness's
// DialogWatcher finds the dialog; its controls are reached by the ids the
// toolkit's headers publish, the focus through GetGUIThreadInfo.
//
// VX_DIALOGS_LINGER_MS=<ms> keeps each dialog up that long before it is
// answered (for screenshots).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace vx::test::dialogs {

// A dialog as the second thread sees it.
class Driver {
public:
    Driver(HWND dialog, DWORD gui) : dialog_(dialog), gui_(gui) {}

    HWND Dialog() const { return dialog_; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    std::string ItemText(int id) const { return WindowText(Item(id)); }
    bool Open() const { return IsWindow(dialog_) != FALSE; }

    // True when the focus is on the control `id`, or inside it (a combo box's parts).
    bool FocusOn(int id) const;
    bool WaitFocus(int id) const;

    // Keys go to the foreground window; without a window manager a new
    // dialog normally is it already.
    void Foreground() const;

    void Click(POINT screen) const { input_.Click(screen); }
    void DoubleClick(POINT screen) const { input_.DoubleClick(screen); }
    void ClickItem(int id) const { input_.Click(ScreenCentre(Item(id))); }
    void BmClick(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    void Keys(WORD vk) const;
    void Alt(WORD vk) const;
    // Types an ANSI text as characters (KEYEVENTF_UNICODE), umlauts included.
    void Type(const std::string& text) const { input_.Type(WideOf(text)); }
    // A real click on the close box, found by asking the frame where it is.
    void ClickCloseBox() const;

    bool WaitClosed(DWORD timeoutMs = 3000) const;

private:
    HWND dialog_;
    DWORD gui_;
    mutable InputDriver input_;
};

// The window's rectangle on the screen.
RECT ScreenRect(HWND window);

// Every visible top-level window of the desktop, this process's and the
// others' (a help viewer would be one), as a set: a click may change the
// z-order.
std::vector<HWND> VisibleTopLevelWindows();

// Runs `open` on this thread, where it shows a modal dialog, while `answer`
// drives that dialog from a second thread. A dialog that the answer leaves
// open is cancelled, so a failing case cannot hang the run; any other box
// that comes up meanwhile is closed and fails the test.
void WithDialog(const std::function<void()>& open, const std::function<void(Driver&)>& answer);

}  // namespace vx::test::dialogs
