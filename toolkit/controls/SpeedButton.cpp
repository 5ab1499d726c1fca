/*
 * Draws a push button and turns mouse, keyboard and accessibility messages into calls of Click.
 * WndProc keeps the state in flags: tracking_ while a mouse press is followed, keyDown_ while
 * Space is held, and pressed_ for the sunken look that either can give. A change of state only
 * invalidates the window; Paint reads the flags at the next WM_PAINT. The releases of the mouse
 * and of Space clear their flags before calling Click, so a handler finds that press already over.
 */
#include "SpeedButton.h"

#include "Form.h"
#include "WindowClasses.h"

namespace vx {

SpeedButton::SpeedButton(Component* owner, Control* parent) : Control(owner, parent) {
    DescribeWindow(WindowClasses::kSpeedButton, WS_VISIBLE | WS_TABSTOP, 0, false);
}

String SpeedButton::AccessibleName() const {
    String name = Caption();
    return name.empty() ? Hint() : name;
}

void SpeedButton::SetEnabled(bool enabled) {
    if (!enabled && HandleAllocated() && GetFocus() == Handle()) {
        // A disabled window loses the focus to nobody, and the keyboard
        // would be dead until the next click.
        Form* form = ParentForm();
        // With no other tab stop the search comes back to this button, and the form itself then
        // takes the focus.
        HWND next = form ? GetNextDlgTabItem(form->Handle(), Handle(), FALSE) : nullptr;
        if (next && next != Handle()) ::SetFocus(next);
        else if (form) ::SetFocus(form->Handle());
    }
    // Comes after the focus has moved: the WM_KILLFOCUS sent on the way drops a held Space, so its
    // release does not click.
    Control::SetEnabled(enabled);
}

void SpeedButton::OnHandleDestroyed() {
    accessible_.Disconnect();
    Control::OnHandleDestroyed();
}

void SpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void SpeedButton::SetCaption(const String& text) {
    if (HoldsCaption(text)) return;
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

// The button's own colour, else that of the nearest ancestor which has one, else the system's
// button face. A button on an uncoloured panel thus takes the colour of the form behind it.
COLORREF SpeedButton::BackColor() const {
    if (Color() != clDefault) return Color();
    for (Control* p = Parent(); p; p = p->Parent())
        if (p->Color() != clDefault) return p->Color();
    return GetSysColor(COLOR_BTNFACE);
}

LRESULT SpeedButton::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the background as erased, since Paint fills the whole client area itself.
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
        // The bitmap must be out of the memory dc before it can be deleted.
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // In a window class that reports double clicks, the second of two quick presses comes as this
    // message; handled alike, it clicks too. The capture keeps moves and the release coming here
    // while the pointer is outside.
    case WM_LBUTTONDBLCLK:
        SetCapture(Handle());
        tracking_ = true;
        pressed_ = true;
        Invalidate();
        return 0;
    case WM_MOUSEMOVE:
        if (tracking_) {
            // The coordinates are signed, as the captured pointer can be left of or above the
            // button: a low word of 65531 means -5.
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
        // Kept before the flags are cleared. They are cleared before ReleaseCapture because that
        // sends WM_CAPTURECHANGED at once, which then finds nothing to cancel. A release outside
        // the button has pressed_ false and does not click.
        const bool click = tracking_ && pressed_;
        tracking_ = false;
        pressed_ = false;
        if (GetCapture() == Handle()) ReleaseCapture();
        Invalidate();
        if (click) Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the capture in the middle of a press: the press is dropped without a
        // click.
        if (tracking_) {
            tracking_ = false;
            pressed_ = false;
            Invalidate();
        }
        break;
    case WM_ENABLE:
        if (keyDown_) keyDown_ = pressed_ = false;
        Invalidate();
        break;
    case WM_GETDLGCODE: {
        // A push button to the dialog manager (Tab stops, mnemonics); Enter
        // comes here instead of going to the form.
        LRESULT code = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        // lp is null when only the button's kind is asked for, and points to the message when a
        // key is being routed.
        const auto* key = reinterpret_cast<const MSG*>(lp);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN: {
        // Bit 30 is set when the key was already down, so holding Enter clicks once.
        const bool repeat = (lp & 0x40000000) != 0;
        if (wp == VK_SPACE) {
            // Pressed while the key is down, clicked when it comes up.
            if (!repeat && !tracking_ && Enabled()) {
                keyDown_ = pressed_ = true;
                Invalidate();
            }
            return 0;
        }
        if (wp == VK_RETURN) {
            if (!repeat && Enabled()) Click();
            return 0;
        }
        break;
    }
    case WM_KEYUP:
        // Without keyDown_, a Space pressed in another control and released here would click.
        if (wp == VK_SPACE && keyDown_) {
            keyDown_ = pressed_ = false;
            Invalidate();
            Click();
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters that follow the key presses handled above go no further.
        if (wp == ' ' || wp == '\r') return 0;
        break;
    case WM_SETFOCUS:
        Invalidate();
        break;
    case WM_KILLFOCUS:
        if (keyDown_) keyDown_ = pressed_ = false;
        Invalidate();
        break;
    case BM_CLICK:
        // From accessibility tools and the dialog manager's mnemonics.
        if (Enabled()) Click();
        return 0;
    case WM_GETOBJECT: {
        LRESULT result = 0;
        if (accessible_.Answer(Handle(), wp, lp, result)) return result;
        break;
    }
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
    // A flat button has no edge at rest. While disabled it gets none from hovering either,
    // although hot_ is still kept.
    if (flat_ && (pressed_ || (hot_ && enabled))) {
        // A raised or sunken edge alone shows only two sides where the
        // background is as light as its light lines: a dark ring goes all
        // round, the edge's raised or sunken side inside it.
        RECT e = r;
        FrameRect(dc, &e, GetSysColorBrush(COLOR_BTNSHADOW));
        InflateRect(&e, -1, -1);
        DrawEdge(dc, &e, pressed_ ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_TOPLEFT);
    } else if (pressed_) {
        RECT e = r;
        DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
    } else if (!flat_) {
        RECT e = r;
        DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    // Glyph left of the caption, the two centred together.
    const String text = Caption();
    HGDIOBJ oldFont = SelectObject(dc, FontHandle());
    SIZE ts = {0, 0};
    if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ts);
    // A picture taller than the button leaves room for the frame (a button
    // made smaller by the screen resolution): it is shrunk, never clipped.
    int gw = glyph_.Width(), gh = glyph_.Height();
    // Two pixels are left above and below. In a button 22 high the room is 18, so a 32 by 24 glyph
    // is drawn 24 by 18, its proportions kept.
    const int room = r.bottom - 4;
    if (gh > room && room > 0) {
        gw = MulDiv(gw, room, gh);
        gh = room;
    }
    const int spacing = (gw && !text.empty()) ? 4 : 0;
    // In a button 100 wide, a 16 wide glyph and a 40 wide caption make 60 with the gap: the glyph
    // starts at 20, the caption at 40. Pressed, both move one pixel right and down.
    const int total = gw + spacing + ts.cx;
    const int shift = pressed_ ? 1 : 0;
    int x = (r.right - total) / 2 + shift;
    if (!glyph_.Empty()) glyph_.DrawScaled(dc, x, (r.bottom - gh) / 2 + shift, gw, gh, enabled, back);
    if (!text.empty()) {
        SetBkMode(dc, TRANSPARENT);
        int tx = x + gw + spacing, ty = (r.bottom - ts.cy) / 2 + shift;
        if (!enabled) {
            // A light copy one pixel lower and to the right, with the grey text over it, makes the
            // disabled caption look engraved.
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            TextOutA(dc, tx + 1, ty + 1, text.c_str(), static_cast<int>(text.size()));
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        } else {
            SetTextColor(dc, TextColor());
        }
        TextOutA(dc, tx, ty, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, oldFont);
    if (GetFocus() == Handle()) {
        RECT f = r;
        InflateRect(&f, -1, -1);
        // The dotted rectangle depends on the dc's colours, and the caption may have changed the
        // text colour, so both are set first.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &f);
    }
}

}  // namespace vx
