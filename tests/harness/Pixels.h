// Pictures for checks of what is on the screen: a window's client area as
// pixels, a bitmap resource of the module, finding one picture inside
// another, brightness, and saving as .bmp for a look at a failure.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::test {

// 0x00RRGGBB pixels, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return pixels.empty(); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Picture Crop(int x, int y, int w, int h) const;
};

std::uint32_t ToPixel(COLORREF colour);

// What the window shows in its client area right now, read from its own
// device context (so a tooltip or another window above it does not count).
// Pending paints are done first.
Picture CaptureClient(HWND hwnd);
// A rectangle of the screen as it is shown.
Picture CaptureScreen(const RECT& area);

// A bitmap resource of a loaded module, as Windows draws it.
Picture LoadBitmapResource(HMODULE module, const char* name);
// The image list's pictures, stored as the bitmap resources name_1,
// name_2, ...: side by side in one strip.
Picture LoadBitmapStrip(HMODULE module, const char* name);

// Where `needle` lies in `haystack` with every pixel equal, pixels of the
// colour `transparent` in the needle counting as equal to anything; the
// first such place, row by row.
std::optional<POINT> FindPicture(const Picture& haystack, const Picture& needle,
                                 std::optional<std::uint32_t> transparent = std::nullopt);

// Mean of (R + G + B) / 3 over the picture, 0 to 255.
double MeanBrightness(const Picture& picture);
// The share of pixels whose blue exceeds red and green by `margin`.
double BlueShare(const Picture& picture, int margin = 40);
// Number of pixels that differ between two pictures of the same size.
int DifferentPixels(const Picture& a, const Picture& b);

// Writes a 24-bit .bmp; false on failure.
bool SaveBmp(const Picture& picture, const std::string& path);

}  // namespace vx::test
