#include "HintWindow.h"

#include <commctrl.h>

#include "Application.h"
#include "Control.h"
#include "VisualStyles.h"

namespace vx {

HintWindow::HintWindow(HWND owner) : owner_(owner) {
    VisualStyles::Scope look;
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                           0, owner, nullptr, Application::Instance(), nullptr);
    if (tip_) SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

HintWindow::~HintWindow() {
    if (tip_) DestroyWindow(tip_);
}

void HintWindow::Update(Control* control) {
    HWND h = control->Handle();
    if (!tip_ || !h) return;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner_;
    ti.uId = reinterpret_cast<UINT_PTR>(h);
    String text = control->Hint();
    ti.lpszText = text.data();
    const bool wanted = control->ShowHint() && !text.empty();
    const bool present = tools_.contains(h);
    if (wanted && !present) {
        SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        // A tool not kept in the list would never be taken away again.
        if (!tools_.push_back(h)) SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    } else if (wanted) {
        SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    } else if (present) {
        SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        tools_.remove(h);
    }
}

}  // namespace vx
