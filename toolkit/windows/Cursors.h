// Cursor ids of the layouts mapped to Windows cursors.
#pragma once
#include <windows.h>

namespace vx::Cursors {

// The hand cursor falls back to the module's own picture where Windows has
// none (Windows 95 and NT 4).
HCURSOR Load(int cursorId);

// Has the window under the pointer set its cursor again: Windows asks only
// when the pointer moves, so a cursor that changed with a control's
// entering or leaving would show one move late.
void RefreshAtPointer();

}  // namespace vx::Cursors
