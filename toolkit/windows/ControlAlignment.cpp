// Place and size: the client area, and the layout of the children by
// alignment first, then by anchors (the gaps to the parent's right and
// bottom edge kept as the parent grows).
#include "Control.h"

#include <algorithm>

namespace vx {

RECT Control::ClientRect() const {
    RECT r{};
    if (hwnd_) {
        GetClientRect(hwnd_, &r);
        return r;
    }
    if (WindowGone()) return r;
    // Asked once per style: under Wine each AdjustWindowRectEx is a trip to
    // the window system, and laying out the rows asks for it about a hundred times.
    if (frame_.cx < 0 || frameStyle_ != style_ || frameExStyle_ != exStyle_) {
        RECT frame{};
        AdjustWindowRectEx(&frame, style_, FALSE, exStyle_);
        frame_ = {frame.right - frame.left, frame.bottom - frame.top};
        frameStyle_ = style_;
        frameExStyle_ = exStyle_;
    }
    r.right = std::max(0, width_ - static_cast<int>(frame_.cx));
    r.bottom = std::max(0, height_ - static_cast<int>(frame_.cy));
    return r;
}

int Control::ClientWidth() const { return ClientRect().right; }

int Control::ClientHeight() const { return ClientRect().bottom; }

void Control::SetBounds(int left, int top, int width, int height) {
    Place(left, top, width, height);
    RememberAnchorGaps();
    if (parent_ && align_ != Align::None) parent_->AlignControls();
}

void Control::Place(int left, int top, int width, int height) {
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (hwnd_) MoveWindow(hwnd_, left, top, width, height, TRUE);
    else if (resized) AlignControls();
}

void Control::RememberAnchorGaps() {
    if (!parent_) return;
    const RECT client = parent_->ClientRect();
    rightGap_ = client.right - (left_ + width_);
    bottomGap_ = client.bottom - (top_ + height_);
}

void Control::SetAnchors(unsigned anchors) {
    anchors_ = anchors;
    RememberAnchorGaps();
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void Control::AlignControls() {
    // Nothing to lay out: no measuring either.
    if (WindowGone() || aligning_ || children_.empty()) return;
    aligning_ = true;
    RECT r = AlignRect();
    const RECT client = ClientRect();
    const int cw = client.right, ch = client.bottom;
    auto place = [](Control* c, int l, int t, int w, int h) {
        w = std::max(0, w), h = std::max(0, h);
        if (l != c->left_ || t != c->top_ || w != c->width_ || h != c->height_) c->Place(l, t, w, h);
    };
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* c : children_) {
            if (c->align_ != a || !c->Visible()) continue;
            switch (a) {
            case Align::Top: place(c, r.left, r.top, r.right - r.left, c->height_); r.top += c->height_; break;
            case Align::Bottom:
                place(c, r.left, r.bottom - c->height_, r.right - r.left, c->height_);
                r.bottom -= c->height_;
                break;
            case Align::Left: place(c, r.left, r.top, c->width_, r.bottom - r.top); r.left += c->width_; break;
            case Align::Right:
                place(c, r.right - c->width_, r.top, c->width_, r.bottom - r.top);
                r.right -= c->width_;
                break;
            case Align::Client: place(c, r.left, r.top, r.right - r.left, r.bottom - r.top); break;
            case Align::None: break;
            }
        }
    }
    for (Control* c : children_) {
        if (c->align_ != Align::None) continue;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        if (c->anchors_ & akRight) {
            if (c->anchors_ & akLeft) w = cw - c->rightGap_ - l;
            else l = cw - c->rightGap_ - w;
        }
        if (c->anchors_ & akBottom) {
            if (c->anchors_ & akTop) h = ch - c->bottomGap_ - t;
            else t = ch - c->bottomGap_ - h;
        }
        if (l != c->left_ || t != c->top_ || w != c->width_ || h != c->height_) place(c, l, t, w, h);
    }
    aligning_ = false;
}

RECT Control::AlignRect() const { return ClientRect(); }

}  // namespace vx
