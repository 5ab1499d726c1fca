// A button picture: one or more glyphs of equal size side by side (normal,
// then disabled), with one colour that counts as transparent. Kept as plain
// pixels, so drawing composes it over the button's own background.
#pragma once
#include <windows.h>

#include <cstdint>
#include "BitmapPixels.h"
#include "Vector.h"

namespace vx {

class Glyph {
public:
    bool Empty() const { return pixels_.empty(); }
    void Clear();

    // Loads a bitmap resource; the colour of its lower-left pixel is transparent.
    void LoadResource(HINSTANCE instance, const char* name, int numGlyphs);
    // Takes width × height pixels (0x00RRGGBB, top row first).
    void Assign(int width, int height, Vector<uint32_t> pixels, uint32_t transparent, int numGlyphs = 1);

    int Width() const { return numGlyphs_ ? width_ / numGlyphs_ : 0; }  // of one glyph
    int Height() const { return height_; }
    int NumGlyphs() const { return numGlyphs_; }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    uint32_t TransparentColor() const { return transparent_; }

    // Draws over a background of the given colour; a glyph without a
    // disabled picture of its own is drawn greyed when disabled.
    void Draw(HDC dc, int x, int y, bool enabled, COLORREF background) const;
    // The same, shrunk to width × height (averaging), for a button that the
    // screen resolution made smaller than its picture.
    void DrawScaled(HDC dc, int x, int y, int width, int height, bool enabled, COLORREF background) const;

private:
    // The glyph for this state over the background, as 0x00RRGGBB pixels.
    Vector<uint32_t> Compose(bool enabled, COLORREF background) const;

    int width_ = 0, height_ = 0, numGlyphs_ = 0;
    uint32_t transparent_ = 0;
    Vector<uint32_t> pixels_;
};

}  // namespace vx
