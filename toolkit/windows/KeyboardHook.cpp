#include "KeyboardHook.h"

#include <windows.h>

#include <algorithm>
#include "Vector.h"

#include "Application.h"
#include "Form.h"
#include "ThreadSlot.h"

namespace vx::KeyboardHook {

namespace {

struct ThreadHook {
    HHOOK hook = nullptr;
    Vector<Form*> forms;
};

// A plain pointer per thread, made with the thread's first form. An object
// per thread with a destructor would have to be destroyed when the thread
// ends, which a module the host unloads before cannot do.
ThreadSlot<ThreadHook> t_hook;

Form* FormOf(HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        for (Form* f : t_hook.Get()->forms)
            if (f->HandleAllocated() && f->Handle() == h) return f;
        if (!(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

LRESULT CALLBACK GetMessageProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && wp == PM_REMOVE && t_hook.Get()) {
        auto* msg = reinterpret_cast<MSG*>(lp);
        if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
            if (Form* form = FormOf(msg->hwnd)) {
                bool handled = false;
                Form::DispatchScope scope(form);
                Application::Guard([&] {
                    handled = form->IsShortCut(*msg) ||
                              (form->HandleAllocated() && IsDialogMessageA(form->Handle(), msg));
                });
                if (handled) msg->message = WM_NULL;
            }
        }
    }
    return CallNextHookEx(t_hook.Get() ? t_hook.Get()->hook : nullptr, code, wp, lp);
}

}  // namespace

bool Attach(Form* form) {
    ThreadHook* hook = t_hook.Get();
    if (!hook) {
        hook = new ThreadHook;  // null when the heap refuses
        if (!hook || !t_hook.Set(hook)) {
            delete hook;
            return false;
        }
    }
    if (hook->forms.empty() && !hook->hook)
        hook->hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageProc, nullptr, GetCurrentThreadId());
    if (hook->forms.push_back(form)) return true;
    if (hook->forms.empty()) Detach(form);  // the thread's hook goes with its last form
    return false;
}

void Detach(Form* form) {
    ThreadHook* hook = t_hook.Get();
    if (!hook) return;
    hook->forms.remove(form);
    if (!hook->forms.empty()) return;
    if (hook->hook) UnhookWindowsHookEx(hook->hook);
    delete hook;
    t_hook.Set(nullptr);
}

}  // namespace vx::KeyboardHook
