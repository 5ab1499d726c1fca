#include "BitmapPixels.h"

#include <cstring>

namespace vx {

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

}  // namespace vx
