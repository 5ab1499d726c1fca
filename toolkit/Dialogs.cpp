#include "Dialogs.h"

#include "Application.h"

namespace vx::Dialogs {

HWND Owner() { return GetActiveWindow(); }

void ShowMessage(const std::string& text) {
    ::MessageBoxA(Owner(), text.c_str(), Application::Title().c_str(), MB_OK);
}

int MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    return ::MessageBoxA(Owner(), text.c_str(), caption.c_str(), flags);
}

}  // namespace vx::Dialogs
