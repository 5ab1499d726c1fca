/*
 * Copies the screen pixels inside a window's rectangle into a 24-bit memory bitmap and writes that
 * to a file. CaptureWindowToBmp does the drawing work, and WriteBmp puts two headers in front of
 * the pixel rows, which need no conversion. Because the source is the screen, anything that covers
 * the window is captured with it.
 */
#include "Screenshot.h"

#include <cstring>
#include <vector>

namespace tryout {

namespace {

bool WriteBmp(const std::string& path, int width, int height, const void* bits,
              std::string& error) {
    // Each row is padded to a multiple of 4 bytes: 101 pixels take 303 bytes and are stored as
    // 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + imageSize;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up, as GDI delivered it
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;

    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        error = "Cannot create " + path;
        return false;
    }
    DWORD n = 0;
    bool ok = WriteFile(out, &file, sizeof file, &n, nullptr) && n == sizeof file &&
              WriteFile(out, &info, sizeof info, &n, nullptr) && n == sizeof info &&
              WriteFile(out, bits, imageSize, &n, nullptr) && n == imageSize;
    // CloseHandle stands first so that it runs even after a failed write.
    ok = CloseHandle(out) && ok;
    if (!ok) error = "Cannot write " + path;
    return ok;
}

}  // namespace

bool CaptureWindowToBmp(HWND window, const std::string& path, std::string& error) {
    RECT r;
    if (!window || !GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) {
        error = "The form has no area to capture";
        return false;
    }
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A positive height makes the rows bottom-up, as WriteBmp's header states; the two must agree
    // or the picture is upside down.
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap && bits && memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
        // GDI may still hold drawing calls back, and the pixels are read directly through bits
        // next.
        GdiFlush();
        SelectObject(memory, old);
        if (ok) ok = WriteBmp(path, width, height, bits, error);
        else error = "BitBlt from the screen failed";
    } else {
        error = "Cannot make a bitmap for the capture";
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace tryout
