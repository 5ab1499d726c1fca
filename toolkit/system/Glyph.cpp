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

namespace {
// A bitmap resource is a packed DIB: the header, the palette, the bits.
// The pictures are stored small: 1, 4 or 8 bits a pixel, plain or
// RLE-compressed, the palette only as long as the colours used.
class PackedDib {
public:
    PackedDib(const BYTE* data, DWORD size) : data_(data), size_(size) {}

    bool Decode(int& width, int& height, Vector<uint32_t>& pixels) {
        BITMAPINFOHEADER h;
        if (size_ < sizeof h) return false;
        memcpy(&h, data_, sizeof h);
        const LONG rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
        const bool known = h.biCompression == BI_RGB ? (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8)
                                                     : (h.biCompression == BI_RLE8 && h.biBitCount == 8) ||
                                                           (h.biCompression == BI_RLE4 && h.biBitCount == 4);
        if (h.biSize < sizeof h || h.biSize > size_ || !known || h.biWidth <= 0 || rows == 0 ||
            h.biWidth > 4096 || rows > 4096 || (rle && h.biHeight < 0))
            return false;
        const DWORD colours = h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount;
        if (colours > (1u << h.biBitCount) || colours * 4 > size_ - h.biSize) return false;
        palette_ = data_ + h.biSize;
        colours_ = colours;
        bits_ = palette_ + colours * 4;
        bitsSize_ = size_ - h.biSize - colours * 4;
        width_ = h.biWidth;
        height_ = rows;
        // Pixels that the compressed bits leave out stay black, as GDI leaves them.
        if (!pixels.assign(static_cast<size_t>(width_) * height_, 0)) return false;
        const bool ok = rle ? DecodeRle(h.biBitCount, pixels) : DecodePlain(h.biBitCount, h.biHeight < 0, pixels);
        width = width_;
        height = height_;
        return ok;
    }

private:
    uint32_t Colour(unsigned index) const {
        if (index >= colours_) return 0;
        const BYTE* q = palette_ + 4 * index;  // blue, green, red, reserved
        return (static_cast<uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
    }
    // Row y counted from the bottom, as the bits are stored.
    void Put(Vector<uint32_t>& pixels, int x, int y, unsigned index) const {
        if (x < width_ && y < height_) pixels[static_cast<size_t>(height_ - 1 - y) * width_ + x] = Colour(index);
    }

    bool DecodePlain(int bitCount, bool topDown, Vector<uint32_t>& pixels) const {
        const size_t stride = (static_cast<size_t>(width_) * bitCount + 31) / 32 * 4;
        if (stride * height_ > bitsSize_) return false;
        const unsigned mask = (1u << bitCount) - 1;
        for (int y = 0; y < height_; ++y) {
            const BYTE* line = bits_ + stride * (topDown ? height_ - 1 - y : y);
            for (int x = 0; x < width_; ++x) {
                const unsigned bit = static_cast<unsigned>(x) * bitCount;
                Put(pixels, x, y, (line[bit / 8] >> (8 - bitCount - bit % 8)) & mask);
            }
        }
        return true;
    }

    // Pairs of bytes: a count and an index (two for RLE4, taken in turn),
    // or 0 and an escape: 0 end of line, 1 end of bitmap, 2 a move, else
    // that many indexes as they are, padded to a word.
    bool DecodeRle(int bitCount, Vector<uint32_t>& pixels) const {
        const bool four = bitCount == 4;
        auto nth = [four](BYTE b, unsigned k) -> unsigned { return four ? (k & 1 ? b & 15 : b >> 4) : b; };
        int x = 0, y = 0;
        for (DWORD pos = 0; pos + 1 < bitsSize_;) {
            const BYTE count = bits_[pos], value = bits_[pos + 1];
            pos += 2;
            if (count) {
                for (unsigned k = 0; k < count; ++k) Put(pixels, x++, y, nth(value, k));
            } else if (value == 0) {
                x = 0, ++y;
            } else if (value == 1) {
                return true;
            } else if (value == 2) {
                if (pos + 1 >= bitsSize_) return false;
                x += bits_[pos], y += bits_[pos + 1];
                pos += 2;
            } else {
                const DWORD bytes = four ? (value + 1u) / 2 : value;
                if (pos + bytes > bitsSize_) return false;
                for (unsigned k = 0; k < value; ++k) Put(pixels, x++, y, nth(bits_[pos + (four ? k / 2 : k)], k));
                pos += bytes + (bytes & 1);
            }
        }
        return false;  // no end of bitmap
    }

    const BYTE* data_;
    DWORD size_;
    const BYTE* palette_ = nullptr;
    const BYTE* bits_ = nullptr;
    DWORD colours_ = 0, bitsSize_ = 0;
    int width_ = 0, height_ = 0;
};
}  // namespace

bool LoadBitmapPixels(HINSTANCE instance, const char* name, int& width, int& height, Vector<uint32_t>& pixels) {
    // Read from the resource itself: no bitmap object, and the same pixels
    // on every Windows and screen depth.
    HRSRC found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    return PackedDib(static_cast<const BYTE*>(data), SizeofResource(instance, found)).Decode(width, height, pixels);
}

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
