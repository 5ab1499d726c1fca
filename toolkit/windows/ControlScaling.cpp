// The screen-resolution scaling of a control tree: places, sizes, anchor
// gaps and fonts.
#include "Control.h"

namespace vx {

void Control::ScaleBy(int m, int d) {
    ScaleChildren(m, d);
    AlignControls();
}

void Control::ScaleChildren(int m, int d) {
    for (Control* c : children_) {
        c->left_ = MulDiv(c->left_, m, d);
        c->top_ = MulDiv(c->top_, m, d);
        c->width_ = MulDiv(c->width_, m, d);
        c->height_ = MulDiv(c->height_, m, d);
        c->rightGap_ = MulDiv(c->rightGap_, m, d);
        c->bottomGap_ = MulDiv(c->bottomGap_, m, d);
        // Its children are laid out when they are scaled too (ScaleBy),
        // not now from their unscaled values.
        const bool wasAligning = c->aligning_;
        c->aligning_ = true;
        if (c->hwnd_) MoveWindow(c->hwnd_, c->left_, c->top_, c->width_, c->height_, TRUE);
        c->aligning_ = wasAligning;
        FontSpec f = c->font_;
        f.height = MulDiv(f.height, m, d);
        c->SetFont(f);
        c->ScaleBy(m, d);
    }
}

}  // namespace vx
