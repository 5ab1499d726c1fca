#include "Cursors.h"

#include "Application.h"
#include "Control.h"

namespace vx::Cursors {

HCURSOR Load(int cursorId) {
    if (cursorId == crHandPoint) {
        // IDC_HAND exists from Windows 98 / 2000 on.
        if (HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649))) return hand;
        if (HCURSOR own = LoadCursorA(Application::Instance(), "HANDPOINT")) return own;
    }
    return LoadCursorA(nullptr, IDC_ARROW);
}

// Windows asks for the cursor (WM_SETCURSOR) only when the pointer moves, and
// the pointer's entering or leaving a control is only known after that
// move; a cursor changed then would show one move late, or never if the
// pointer rests. This asks the window under the pointer again.
void RefreshAtPointer() {
    POINT pt;
    if (GetCapture() || !GetCursorPos(&pt)) return;
    HWND under = WindowFromPoint(pt);
    if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return;
    const LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace vx::Cursors
