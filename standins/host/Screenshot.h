#pragma once
// Captures a window's rectangle as it is on the screen into a 24-bit BMP.
#include <windows.h>

#include <string>

namespace tryout {

bool CaptureWindowToBmp(HWND window, const std::string& path, std::string& error);

}  // namespace tryout
