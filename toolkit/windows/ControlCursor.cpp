// A control's own cursor over its client area.
#include "Control.h"

#include "Cursors.h"

namespace vx {

void Control::ApplyCursor() { ::SetCursor(Cursors::Load(cursor_)); }

void Control::SetCursor(int cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    if (hwnd_) Cursors::RefreshAtPointer();
}

}  // namespace vx
