#include "Dialogs.h"

#include "Application.h"
#include "Form.h"
#include "VisualStyles.h"

namespace vx::Dialogs {

HWND Owner() {
    if (Form* form = Form::Running(); form && !form->Freed() && form->Handle()) return form->Handle();
    return GetActiveWindow();
}

void ShowMessage(const std::string& text) {
    VisualStyles::Scope look;
    ::MessageBoxA(Owner(), text.c_str(), Application::Title().c_str(), MB_OK);
}

int MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    VisualStyles::Scope look;
    return ::MessageBoxA(Owner(), text.c_str(), caption.c_str(), flags);
}

}  // namespace vx::Dialogs
