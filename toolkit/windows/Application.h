// What the toolkit knows about the program it lives in: the module handle,
// the title of its message boxes, and the handler for errors that escape
// an event handler (they must never reach Windows or the host).
#pragma once
#include <windows.h>
#include <type_traits>

#include "Error.h"

namespace vx::Application {

HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

const String& Title();
void SetTitle(const String& title);

// The WinHelp file that Help buttons open; empty (the default): none.
const String& HelpFile();
void SetHelpFile(const String& file);

// Shows an error that escaped a handler in the standard error box; a
// refused allocation (NoMemory, or an error whose message the heap cut) is
// told with the toolkit's words for it (ToolkitTexts::noMemory). Nothing
// for no error.
void Report(const Error& error);

// Shows a message in the standard error box, owned as the other boxes (MessageBoxes::BoxScope).
void ShowError(const String& message);
void ShowError(const char* message);

// Runs an event handler (returning an Error, or nothing): what fails in it
// ends up in the error box.
template <class F>
void Guard(F&& f) {
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        Report(Error());
    } else {
        Report(f());
    }
}

// An event handler for a toolkit event (onClick, onChange...) that runs `f`
// under Guard.
template <class F>
auto Guarded(F f) {
    return [f] { Guard(f); };
}

}  // namespace vx::Application
