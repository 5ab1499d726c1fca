/*
 * Cuts numbered bitmap strips into pictures of one size and stores them end to end, so picture n
 * starts at n * width * height pixels. LoadStrip empties the list and refills it; Draw copies one
 * picture out and hands it to a Glyph with the transparent colour.
 */
#include "ImageList.h"

#include <cstring>

#include "Glyph.h"

namespace vx {

void ImageList::LoadStrip(HINSTANCE instance, const char* resource, COLORREF transparent) {
    pixels_.clear();
    count_ = 0;
    // COLORREF keeps red in its low byte, the stored value in its third: RGB(255, 0, 128) becomes
    // 0xFF0080.
    transparent_ = (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    char name[64];
    // 48 characters, an underscore, up to ten digits and the closing zero fit in name.
    if (lstrlenA(resource) > 48) return;
    for (int part = 1;; ++part) {
        wsprintfA(name, "%s_%d", resource, part);
        int w = 0, h = 0;
        Vector<uint32_t> px;
        if (!LoadBitmapPixels(instance, name, w, h, px) || h < height_ || w < width_) return;
        // Kept picture by picture: drawing one copies a single block.
        const int pictures = w / width_;
        const size_t at = pixels_.size();
        // Refused: the pictures so far stay, and the list is not whole.
        if (!pixels_.resize(at + static_cast<size_t>(pictures) * width_ * height_)) return MarkPartRefused();
        uint32_t* out = pixels_.data() + at;
        // In a strip 64 wide with pictures 16 wide, row 1 of picture 2 starts at pixel 1 * 64 + 2
        // * 16 = 96.
        for (int p = 0; p < pictures; ++p)
            for (int row = 0; row < height_; ++row, out += width_)
                memcpy(out, px.data() + static_cast<size_t>(row) * w + p * width_, width_ * sizeof *out);
        count_ += pictures;
    }
}

bool ImageList::Draw(int index, Glyph& target) const {
    if (index < 0 || index >= count_) return false;
    const size_t size = static_cast<size_t>(width_) * height_;
    const auto first = pixels_.begin() + index * size;
    Vector<uint32_t> picture(first, first + size);
    if (picture.Refused()) return false;
    target.Assign(width_, height_, std::move(picture), transparent_, 1);
    return true;
}

}  // namespace vx
