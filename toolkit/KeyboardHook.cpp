#include "KeyboardHook.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "Application.h"
#include "Form.h"

namespace vx::KeyboardHook {

namespace {

struct ThreadHook {
    HHOOK hook = nullptr;
    std::vector<Form*> forms;
};

// A plain pointer per thread, made with the thread's first form. A
// thread_local object with a destructor would make the C++ runtime take a
// reference on this DLL until the thread ends (to run that destructor), so
// the host's FreeLibrary could never unload the module.
thread_local ThreadHook* t_hook = nullptr;

Form* FormOf(HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        for (Form* f : t_hook->forms)
            if (f->HandleAllocated() && f->Handle() == h) return f;
        if (!(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

LRESULT CALLBACK GetMessageProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && wp == PM_REMOVE && t_hook) {
        auto* msg = reinterpret_cast<MSG*>(lp);
        if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
            if (Form* form = FormOf(msg->hwnd)) {
                bool handled = false;
                Form::DispatchScope scope(form);
                try {
                    handled = form->IsShortCut(*msg) || (form->HandleAllocated() && IsDialogMessageA(form->Handle(), msg));
                } catch (...) {
                    Application::HandleException();
                    handled = true;
                }
                if (handled) msg->message = WM_NULL;
            }
        }
    }
    return CallNextHookEx(t_hook ? t_hook->hook : nullptr, code, wp, lp);
}

}  // namespace

void Attach(Form* form) {
    if (!t_hook) t_hook = new ThreadHook;
    if (t_hook->forms.empty() && !t_hook->hook)
        t_hook->hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageProc, nullptr, GetCurrentThreadId());
    t_hook->forms.push_back(form);
}

void Detach(Form* form) {
    if (!t_hook) return;
    auto& forms = t_hook->forms;
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    if (!forms.empty()) return;
    if (t_hook->hook) UnhookWindowsHookEx(t_hook->hook);
    delete t_hook;
    t_hook = nullptr;
}

}  // namespace vx::KeyboardHook
