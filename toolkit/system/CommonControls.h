// What the common controls library of the running Windows can do. Windows 95
// and NT 4 ship comctl32 4.00; owner-data lists, whole-row selection and
// _TrackMouseEvent came with 4.70 (Internet Explorer 3). Nothing newer than
// 4.00 is imported: the module loads everywhere and falls back where the
// library lacks a feature.
//
// VX73_COMCTL32_VERSION=4.00 in the environment makes the toolkit act as on
// comctl32 4.00 (the tests run the list and the buttons that way too).
#pragma once
#include <windows.h>

#include <commctrl.h>

namespace vx::CommonControls {

// Owner-data lists, whole-row selection and _TrackMouseEvent are there.
bool HasVersion470();

// comctl32's _TrackMouseEvent; null without it.
using TrackMouseEventFn = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
TrackMouseEventFn TrackMouseEvent();

}  // namespace vx::CommonControls
