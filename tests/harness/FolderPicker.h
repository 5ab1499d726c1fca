// The module's folder picker ("Select Directory", "Verzeichnis auswählen") as a user drives it: the
// click on the button that opens it, then real keys from a second thread
// while the test's thread runs the picker's modal loop.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "DialogWatcher.h"
#include "InputDriver.h"

namespace vx::test {

// The picker's caption in an English and in a German form.
inline constexpr const char* kPickerCaptionEnglish = "Select Directory";
inline constexpr const char* kPickerCaptionGerman = "Verzeichnis auswählen";
bool IsPickerCaption(const std::string& caption);

// Clicks `button`; once the picker is up, `drive` runs on a second thread
// with the picker's window. Returns the picker's path line as it first
// showed, nullopt (with a failure) when no picker came up. A picker still
// open after `drive` is cancelled, with a failure. Boxes that the module
// shows after the picker closed are the watcher's to answer.
std::optional<std::string> UseFolderPicker(DialogWatcher& dialogs, InputDriver& input, HWND button,
                                           const std::function<void(HWND picker)>& drive);

// The picker's open folder, read from its path line (any thread).
std::string PickerPath(HWND picker);
// Waits until the picker's path line shows `path` (ignoring case).
bool WaitForPickerPath(HWND picker, const std::string& path, DWORD timeoutMs = 3000);
// A real key from the calling (second) thread, and a moment for the picker's thread.
void PressKey(WORD vk);

}  // namespace vx::test
