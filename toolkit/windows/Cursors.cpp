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

}  // namespace vx::Cursors
