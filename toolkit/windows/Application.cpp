#include "Application.h"

#include "MessageBoxes.h"
#include "Error.h"
#include "ToolkitTexts.h"
#include "VisualStyles.h"

namespace vx::Application {

namespace {
HINSTANCE g_instance = nullptr;
String& TitleStore() {
    static String title = "Vendix73";
    return title;
}
String& HelpFileStore() {
    static String file;
    return file;
}
}  // namespace

HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetInstance(HINSTANCE instance) { g_instance = instance; }

const String& Title() { return TitleStore(); }
void SetTitle(const String& title) { TitleStore() = title; }

const String& HelpFile() { return HelpFileStore(); }
void SetHelpFile(const String& file) { HelpFileStore() = file; }

void ShowError(const char* message) {
    VisualStyles::Scope look;
    MessageBoxes::BoxScope box;
    MessageBoxA(box.Owner(), message, Title().c_str(), MB_OK | MB_ICONERROR);
}

void ShowError(const String& message) { ShowError(message.c_str()); }

void Report(const Error& error) {
    if (!error) return;
    // The heap's refusal in its words as a literal: the heap may still
    // refuse, and the message of a refused error may be cut.
    if (error.OfMemory() || error.Message().Refused())
        ShowError(Texts().noMemory);
    else
        ShowError(error.Message());
}

}  // namespace vx::Application
