// What the toolkit knows about the program it lives in: the module handle,
// the title of its message boxes, and the handler for errors that escape
// an event handler (they must never reach Windows or the host).
#pragma once
#include <windows.h>
#include <string>

namespace vx::Application {

HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

const std::string& Title();
void SetTitle(const std::string& title);

// The WinHelp file that Help buttons open; empty (the default): none.
const std::string& HelpFile();
void SetHelpFile(const std::string& file);

// Shows the error that is being handled (call inside a catch block) in the
// standard error box. Never throws.
void HandleException() noexcept;

// Shows a message in the standard error box, owned as the other boxes (Dialogs::BoxScope).
void ShowError(const std::string& message) noexcept;

// Runs an event handler; whatever it throws ends up in the error box.
template <class F>
void Guard(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        HandleException();
    }
}

}  // namespace vx::Application
