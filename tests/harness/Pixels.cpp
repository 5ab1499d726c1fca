/*
 * Takes pictures from device contexts and bitmap resources and compares, measures or saves them.
 * Capture and LoadBitmapResource both ask GDI for the layout that Info32 describes and clear the
 * top byte, so pixels from either source can be compared as plain integers. Failure to get a
 * picture is reported as an empty Picture, which the searching, measuring and saving functions
 * check for before they work. LoadBitmapStrip also relies on it to notice the end of a numbered
 * series.
 */
#include "Pixels.h"

#include <cstdio>

namespace vx::test {

namespace {

// At 32 bits a pixel fills a whole DWORD, so rows have no padding and w * h values can be copied
// in one run.
BITMAPINFO Info32(int w, int h) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

Picture Capture(HDC source, int x, int y, int w, int h) {
    Picture p;
    if (w <= 0 || h <= 0 || !source) return p;
    BITMAPINFO bi = Info32(w, h);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return p;
    HDC mem = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, source, x, y, SRCCOPY);
    // GDI may batch drawing calls, so the blit has to be flushed before the bits are read directly
    // from memory.
    GdiFlush();
    p.width = w;
    p.height = h;
    // The bits belong to the DIB section and must be copied before DeleteObject below.
    p.pixels.assign(static_cast<const std::uint32_t*>(bits), static_cast<const std::uint32_t*>(bits) + w * h);
    // The fourth byte carries no colour and may hold anything; left in, it would make equal
    // colours compare as different.
    for (auto& px : p.pixels) px &= 0x00FFFFFF;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return p;
}

}  // namespace

// A COLORREF keeps red in the lowest byte, a Picture keeps blue there: RGB(1, 2, 3) is 0x00030201
// and becomes 0x00010203.
std::uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

Picture Picture::Crop(int x, int y, int w, int h) const {
    Picture out;
    // A rectangle that reaches outside the picture gives an empty result; it is not clipped to
    // fit.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height) return out;
    out.width = w;
    out.height = h;
    out.pixels.reserve(static_cast<size_t>(w) * h);
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) out.pixels.push_back(At(col, row));
    return out;
}

Picture CaptureClient(HWND hwnd) {
    UpdateWindow(hwnd);
    RECT r{};
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. If
    // GetClientRect fails they stay 0 and the picture is empty.
    Picture p = Capture(dc, 0, 0, r.right, r.bottom);
    ReleaseDC(hwnd, dc);
    return p;
}

Picture CaptureScreen(const RECT& area) {
    HDC dc = GetDC(nullptr);
    Picture p = Capture(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, dc);
    return p;
}

Picture LoadBitmapResource(HMODULE module, const char* name) {
    Picture p;
    // LR_CREATEDIBSECTION keeps the resource's own colours instead of matching them to the
    // display; GetDIBits then converts any depth to 32 bits.
    HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp) return p;
    BITMAP info{};
    GetObjectA(bmp, sizeof info, &info);
    BITMAPINFO bi = Info32(info.bmWidth, info.bmHeight);
    p.width = info.bmWidth;
    p.height = info.bmHeight;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bmp, 0, p.height, p.pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bmp);
    // A partial read counts as a failure, so no picture with blank rows gets out.
    if (rows != p.height) return {};
    for (auto& px : p.pixels) px &= 0x00FFFFFF;
    return p;
}

// Numbering starts at 1 and stops at the first gap: with _1, _2 and _4 present, only two parts are
// joined. Parts of different heights give an empty strip.
Picture LoadBitmapStrip(HMODULE module, const char* name) {
    std::vector<Picture> parts;
    for (int n = 1;; ++n) {
        Picture part = LoadBitmapResource(module, (std::string(name) + "_" + std::to_string(n)).c_str());
        if (part.Empty()) break;
        if (!parts.empty() && part.height != parts.front().height) return {};
        parts.push_back(std::move(part));
    }
    Picture strip;
    if (parts.empty()) return strip;
    strip.height = parts.front().height;
    for (const Picture& part : parts) strip.width += part.width;
    strip.pixels.reserve(static_cast<size_t>(strip.width) * strip.height);
    for (int row = 0; row < strip.height; ++row)
        for (const Picture& part : parts)
            for (int col = 0; col < part.width; ++col) strip.pixels.push_back(part.At(col, row));
    return strip;
}

std::optional<POINT> FindPicture(const Picture& hay, const Picture& needle, std::optional<std::uint32_t> transparent) {
    if (needle.Empty() || needle.width > hay.width || needle.height > hay.height) return std::nullopt;
    // The <= bounds let the needle touch the right and bottom edges: a needle 4 wide in a picture
    // 10 wide is tried at x 0 to 6.
    for (int y = 0; y + needle.height <= hay.height; ++y) {
        for (int x = 0; x + needle.width <= hay.width; ++x) {
            bool same = true;
            for (int row = 0; same && row < needle.height; ++row) {
                for (int col = 0; col < needle.width; ++col) {
                    const std::uint32_t n = needle.At(col, row);
                    // A needle made only of the transparent colour therefore matches at 0, 0.
                    if (transparent && n == *transparent) continue;
                    if (hay.At(x + col, y + row) != n) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) return POINT{x, y};
        }
    }
    return std::nullopt;
}

double MeanBrightness(const Picture& p) {
    if (p.Empty()) return 0;
    double sum = 0;
    for (std::uint32_t px : p.pixels) sum += (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3.0;
    return sum / static_cast<double>(p.pixels.size());
}

double BlueShare(const Picture& p, int margin) {
    if (p.Empty()) return 0;
    size_t blue = 0;
    for (std::uint32_t px : p.pixels) {
        const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        // Green needs only half the margin: with 40, blue must lead red by at least 41 and green
        // by at least 21, so (60, 80, 101) counts and (60, 81, 101) does not.
        blue += (b - r > margin && b - g > margin / 2);
    }
    return static_cast<double>(blue) / static_cast<double>(p.pixels.size());
}

int DifferentPixels(const Picture& a, const Picture& b) {
    // -1 keeps a size mismatch apart from 0, which means equal.
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

bool SaveBmp(const Picture& p, const std::string& path) {
    if (p.Empty()) return false;
    // Rows in a .bmp are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3)
    // & ~3 gives 16.
    const int stride = (p.width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = p.width;
    ih.biHeight = p.height;  // bottom row first in the file
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = stride * p.height;
    fh.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels follow the two headers directly.
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&ih, sizeof ih, 1, f);
    // Reused for each row; the loop below writes only width * 3 bytes, so the padding stays zero.
    std::vector<unsigned char> row(stride, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t px = p.At(x, y);
            row[x * 3] = px & 0xFF;
            row[x * 3 + 1] = (px >> 8) & 0xFF;
            row[x * 3 + 2] = (px >> 16) & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    // Buffered data may reach the disk only at fclose, so its result decides the return value.
    return std::fclose(f) == 0;
}

}  // namespace vx::test
