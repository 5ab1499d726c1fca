#include "SpeedButton.h"

#include "WindowClasses.h"

namespace vx {

SpeedButton::SpeedButton(Component* owner, Control* parent) : Control(owner, parent) {
    CreateWnd(WindowClasses::kSpeedButton, WS_VISIBLE, 0, false);
}

void SpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void SpeedButton::SetCaption(const std::string& text) {
    Control::SetCaption(text);
    Invalidate();
}

void SpeedButton::Click() {
    if (onClick) onClick();
}

void SpeedButton::OnMouseEnter() {
    hot_ = true;
    Invalidate();
}

void SpeedButton::OnMouseLeave() {
    hot_ = false;
    Invalidate();
}

COLORREF SpeedButton::BackColor() const {
    if (Color() != clDefault) return Color();
    for (Control* p = Parent(); p; p = p->Parent())
        if (p->Color() != clDefault) return p->Color();
    return GetSysColor(COLOR_BTNFACE);
}

LRESULT SpeedButton::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        // Drawn off screen first, so hovering does not flicker.
        RECT r;
        GetClientRect(Handle(), &r);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateCompatibleBitmap(dc, r.right, r.bottom);
        HGDIOBJ old = SelectObject(mem, bmp);
        Paint(mem);
        BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(Handle());
        tracking_ = true;
        pressed_ = true;
        Invalidate();
        return 0;
    case WM_MOUSEMOVE:
        if (tracking_) {
            POINT pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT r;
            GetClientRect(Handle(), &r);
            bool inside = PtInRect(&r, pt);
            if (inside != pressed_) {
                pressed_ = inside;
                Invalidate();
            }
        }
        break;
    case WM_LBUTTONUP: {
        const bool click = tracking_ && pressed_;
        tracking_ = false;
        pressed_ = false;
        if (GetCapture() == Handle()) ReleaseCapture();
        Invalidate();
        if (click) Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (tracking_) {
            tracking_ = false;
            pressed_ = false;
            Invalidate();
        }
        break;
    case WM_ENABLE:
        Invalidate();
        break;
    }
    return Control::WndProc(msg, wp, lp);
}

void SpeedButton::Paint(HDC dc) {
    RECT r;
    GetClientRect(Handle(), &r);
    const COLORREF back = BackColor();
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    const bool enabled = Enabled();
    if (pressed_) {
        RECT e = r;
        DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
    } else if (!flat_ || (hot_ && enabled)) {
        RECT e = r;
        DrawEdge(dc, &e, flat_ ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    }
    // Glyph left of the caption, the two centred together.
    const std::string text = Caption();
    HGDIOBJ oldFont = SelectObject(dc, FontHandle());
    SIZE ts = {0, 0};
    if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ts);
    const int gw = glyph_.Width(), gh = glyph_.Height();
    const int spacing = (gw && !text.empty()) ? 4 : 0;
    const int total = gw + spacing + ts.cx;
    const int shift = pressed_ ? 1 : 0;
    int x = (r.right - total) / 2 + shift;
    if (!glyph_.Empty()) glyph_.Draw(dc, x, (r.bottom - gh) / 2 + shift, enabled, back);
    if (!text.empty()) {
        SetBkMode(dc, TRANSPARENT);
        int tx = x + gw + spacing, ty = (r.bottom - ts.cy) / 2 + shift;
        if (!enabled) {
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            TextOutA(dc, tx + 1, ty + 1, text.c_str(), static_cast<int>(text.size()));
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        } else {
            SetTextColor(dc, TextColor());
        }
        TextOutA(dc, tx, ty, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, oldFont);
}

}  // namespace vx
