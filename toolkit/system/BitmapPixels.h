// The pixels of a bitmap resource, read from the resource itself: no
// bitmap object, and the same pixels on every Windows and screen depth.
#pragma once
#include <windows.h>

#include <cstdint>

#include "Vector.h"

namespace vx {

// Reads a bitmap resource (1, 4 or 8 bits a pixel, plain or RLE) as
// 0x00RRGGBB pixels, top row first.
bool LoadBitmapPixels(HINSTANCE instance, const char* name, int& width, int& height, Vector<uint32_t>& pixels);

}  // namespace vx
