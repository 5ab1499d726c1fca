#include "WindowClasses.h"

#include <windows.h>
#include <commctrl.h>

#include "Application.h"
#include "Control.h"

namespace vx {

// Control's window procedure is private to the toolkit's controls; this
// gives the class registration access to it.
struct WindowClassAccess : Control {
    static WNDPROC Proc() { return &Control::StaticWndProc; }
};

namespace WindowClasses {

namespace {
bool done = false;
}

void Register() {
    if (done) return;
    InitCommonControls();
    struct Def {
        const char* name;
        UINT style;
    } defs[] = {
        {kForm, CS_DBLCLKS},
        {kContainer, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
        {kSpeedButton, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    };
    for (const Def& d : defs) {
        WNDCLASSA wc = {};
        wc.style = d.style;
        wc.lpfnWndProc = WindowClassAccess::Proc();
        wc.hInstance = Application::Instance();
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = d.name;
        RegisterClassA(&wc);  // already registered by an earlier form: fine
    }
    done = true;
}

void Unregister() {
    if (!done) return;
    for (const char* name : {kForm, kContainer, kSpeedButton}) UnregisterClassA(name, Application::Instance());
    done = false;
}

}  // namespace WindowClasses
}  // namespace vx
