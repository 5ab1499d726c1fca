/*
 * Operates a modal folder dialog from two threads. The calling thread clicks the button and then
 * runs the dialog's loop inside that click, while a helper thread finds the dialog, reads its
 * path, runs the test's steps and sees that it closes. Results are checked on the calling thread
 * after the helper has been joined.
 */
#include "FolderPicker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DirectoryPicker.h"
#include "ModuleTest.h"
#include "WindowQueries.h"

namespace vx::test {

namespace {

// Gives nullptr while no such dialog is up, so the caller can poll it.
HWND FindPicker() {
    for (HWND box : ProcessTopLevelWindows("#32770", true))
        if (IsPickerCaption(WindowText(box))) return box;
    return nullptr;
}

}  // namespace

bool IsPickerCaption(const std::string& caption) {
    return caption == kPickerCaptionEnglish || caption == kPickerCaptionGerman;
}

std::optional<std::string> UseFolderPicker(DialogWatcher& dialogs, InputDriver& input, HWND button,
                                           const std::function<void(HWND picker)>& drive) {
    // Both rules must stand before the click: without them the watcher would take the dialog for
    // an unexpected box and close it under the test's steps.
    dialogs.Expect({.caption = kPickerCaptionEnglish, .leaveOpen = true});
    dialogs.Expect({.caption = kPickerCaptionGerman, .leaveOpen = true});
    std::optional<std::string> start;
    std::atomic<bool> leftOpen{false};
    // The helper has to be running before the click, since the click may not return until the
    // dialog has closed.
    std::thread helper([&] {
        HWND picker = nullptr;
        // The unsigned difference stays right when the tick count wraps. After 5 seconds without a
        // dialog the helper ends and `start` stays empty.
        const DWORD begin = GetTickCount();
        while (!(picker = FindPicker()) && GetTickCount() - begin < 5000) Sleep(10);
        if (!picker) return;
        // The path line is filled while the dialog starts; it is up once visible.
        start = PickerPath(picker);
        drive(picker);
        const DWORD closing = GetTickCount();
        while (IsWindow(picker) && IsWindowVisible(picker) && GetTickCount() - closing < 3000) Sleep(10);
        if (IsWindow(picker) && IsWindowVisible(picker)) {
            leftOpen = true;
            // Cancelling ends the modal loop, which lets the click on the calling thread return.
            DialogWatcher::Answer(picker, IDCANCEL);
        }
    });
    input.Click(ScreenCentre(button));
    // After the join `start` can be read without a lock, as its writer has ended.
    helper.join();
    Pump(30);
    EXPECT_TRUE(start.has_value()) << "no folder picker came up after a click on the folder button";
    EXPECT_FALSE(leftOpen) << "the folder picker was still open after the test's steps; it was cancelled";
    return start;
}

std::string PickerPath(HWND picker) { return WindowText(GetDlgItem(picker, vx::DirectoryPickerIds::kPath)); }

bool WaitForPickerPath(HWND picker, const std::string& path, DWORD timeoutMs) {
    const DWORD begin = GetTickCount();
    for (;;) {
        // Compared before the time check, so even a timeout of 0 looks once.
        if (lstrcmpiA(PickerPath(picker).c_str(), path.c_str()) == 0) return true;
        if (GetTickCount() - begin > timeoutMs) return false;
        Sleep(10);
    }
}

void PressKey(WORD vk) {
    // Press and release go in one SendInput call, so no other input can fall between them.
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = vk;
        in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    // No wait: the picker's thread takes keys in the order they were sent,
    // and the callers wait for what a key does.
    SendInput(2, in, sizeof(INPUT));
}

}  // namespace vx::test
