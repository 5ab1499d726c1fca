#include "ImageList.h"

#include "Glyph.h"

namespace vx {

void ImageList::LoadStrip(HINSTANCE instance, const char* resource, COLORREF transparent) {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    count_ = 0;
    if (!LoadBitmapPixels(instance, resource, w, h, px) || h < height_) return;
    pixels_ = std::move(px);
    stripWidth_ = w;
    transparent_ = (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    count_ = w / width_;
}

bool ImageList::Draw(int index, Glyph& target) const {
    if (index < 0 || index >= count_) return false;
    std::vector<uint32_t> picture(static_cast<size_t>(width_) * height_);
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            picture[static_cast<size_t>(row) * width_ + col] =
                pixels_[static_cast<size_t>(row) * stripWidth_ + index * width_ + col];
    target.Assign(width_, height_, std::move(picture), transparent_, 1);
    return true;
}

}  // namespace vx
