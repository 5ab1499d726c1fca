#include "Glyph.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {
uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The greyed look of a disabled picture: light grey, darker where the
// picture is dark, so the shape stays readable.
uint32_t Greyed(uint32_t p) {
    unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    unsigned lum = (r * 30 + g * 59 + b * 11) / 100;
    unsigned v = 128 + lum / 2;
    return (v << 16) | (v << 8) | v;
}
}  // namespace

void Glyph::Clear() {
    pixels_.clear();
    width_ = height_ = numGlyphs_ = 0;
}

void Glyph::LoadResource(HINSTANCE instance, const char* name, int numGlyphs) {
    int w = 0, h = 0;
    Vector<uint32_t> px;
    if (!LoadBitmapPixels(instance, name, w, h, px) || w == 0 || h == 0) {
        Clear();
        return;
    }
    uint32_t transparent = px[static_cast<size_t>(h - 1) * w];
    Assign(w, h, std::move(px), transparent, numGlyphs);
}

void Glyph::Assign(int width, int height, Vector<uint32_t> pixels, uint32_t transparent, int numGlyphs) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    transparent_ = transparent;
    numGlyphs_ = numGlyphs < 1 ? 1 : numGlyphs;
}

Vector<uint32_t> Glyph::Compose(bool enabled, COLORREF background) const {
    const int w = Width(), h = height_;
    const int index = (!enabled && numGlyphs_ >= 2) ? 1 : 0;
    const bool grey = !enabled && numGlyphs_ < 2;
    const uint32_t bg = ToPixel(background);
    Vector<uint32_t> out(static_cast<size_t>(w) * h);
    // Refused: no picture (the caller draws none), never a write past the room.
    if (out.Refused()) return {};
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            uint32_t p = Pixel(index * w + col, row);
            out[static_cast<size_t>(row) * w + col] = (p == transparent_) ? bg : (grey ? Greyed(p) : p);
        }
    }
    return out;
}

namespace {
void Blit(HDC dc, int x, int y, int w, int h, const Vector<uint32_t>& pixels) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, w, h, 0, 0, 0, h, pixels.data(), &bi, DIB_RGB_COLORS);
}
}  // namespace

// A repaint is nobody's command: a picture the heap refused its pixels is
// left out, told to nobody, and drawn at the next repaint.
void Glyph::Draw(HDC dc, int x, int y, bool enabled, COLORREF background) const {
    if (Empty()) return;
    const Vector<uint32_t> pixels = Compose(enabled, background);
    if (pixels.empty()) return;
    Blit(dc, x, y, Width(), height_, pixels);
}

void Glyph::DrawScaled(HDC dc, int x, int y, int width, int height, bool enabled, COLORREF background) const {
    if (Empty() || width <= 0 || height <= 0) return;
    const int w = Width(), h = height_;
    if (width >= w && height >= h) return Draw(dc, x, y, enabled, background);
    const Vector<uint32_t> full = Compose(enabled, background);
    Vector<uint32_t> out(static_cast<size_t>(width) * height);
    if (full.empty() || out.Refused()) return;
    // Each target pixel averages the source pixels it covers.
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = ty * h / height, y1 = std::max(y0 + 1, (ty + 1) * h / height);
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = tx * w / width, x1 = std::max(x0 + 1, (tx + 1) * w / width);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = full[static_cast<size_t>(sy) * w + sx];
                    r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
                }
            out[static_cast<size_t>(ty) * width + tx] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
    Blit(dc, x, y, width, height, out);
}

}  // namespace vx
