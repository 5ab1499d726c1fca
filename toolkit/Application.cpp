#include "Application.h"

#include <exception>

#include "Dialogs.h"
#include "Error.h"
#include "VisualStyles.h"

namespace vx::Application {

namespace {
HINSTANCE g_instance = nullptr;
std::string& TitleStore() {
    static std::string title = "Vendix73";
    return title;
}
std::string& HelpFileStore() {
    static std::string file;
    return file;
}
}  // namespace

HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetInstance(HINSTANCE instance) { g_instance = instance; }

const std::string& Title() { return TitleStore(); }
void SetTitle(const std::string& title) { TitleStore() = title; }

const std::string& HelpFile() { return HelpFileStore(); }
void SetHelpFile(const std::string& file) { HelpFileStore() = file; }

void ShowError(const std::string& message) noexcept {
    try {
        VisualStyles::Scope look;
        Dialogs::BoxScope box;
        MessageBoxA(box.Owner(), message.c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
    }
}

void HandleException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to finish this command.");
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("An unexpected error ended this command.");
    }
}

}  // namespace vx::Application
