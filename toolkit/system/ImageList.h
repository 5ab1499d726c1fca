// Pictures of one size kept in a single strip, shared by the buttons that
// show them. It owns nothing but its pixels.
#pragma once
#include <windows.h>

#include <cstdint>
#include "Vector.h"

#include "Component.h"

namespace vx {

class Glyph;

class ImageList : public Component {
public:
    ImageList(Component* owner, int width, int height) : Component(owner), width_(width), height_(height) {}

    // Loads the pictures from the bitmap resources `resource`_1, _2, ... in
    // order, each a strip of whole pictures (a palette holds only so many
    // colours); pixels of the transparent colour stay clear.
    void LoadStrip(HINSTANCE instance, const char* resource, COLORREF transparent);

    int Count() const { return count_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Gives the glyph this list's picture size and draws picture `index`
    // into it; an index that names no picture draws nothing.
    bool Draw(int index, Glyph& target) const;

private:
    int width_, height_;
    int count_ = 0;
    uint32_t transparent_ = 0;
    Vector<uint32_t> pixels_;  // picture after picture, rows top first
};

}  // namespace vx
