// Cursor ids of the layouts mapped to Windows cursors.
#pragma once
#include <windows.h>

namespace vx::Cursors {

// The hand cursor falls back to the module's own picture where Windows has
// none (Windows 95 and NT 4).
HCURSOR Load(int cursorId);

}  // namespace vx::Cursors
