#include "Container.h"

#include "WindowClasses.h"

namespace vx {

namespace {
constexpr int kFrameWidth = 2;  // EDGE_ETCHED: a dark and a light line
}  // namespace

Panel::Panel(Component* owner, Control* parent) : Control(owner, parent) {
    DescribeWindow(WindowClasses::kContainer, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false);
}

COLORREF Panel::BackColor() const {
    if (Color() != clDefault) return Color();
    // Transparent by default: the colour of the first parent that has one.
    for (Control* p = Parent(); p; p = p->Parent())
        if (p->Color() != clDefault) return p->Color();
    return GetSysColor(COLOR_BTNFACE);
}

LRESULT Panel::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (HandleParentMessage(msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_SIZE:
        AlignControls();
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        RECT client;
        GetClientRect(Handle(), &client);
        Paint(dc, client);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT r = DefaultProc(msg, wp, lp);
        Invalidate();
        return r;
    }
    }
    return Control::WndProc(msg, wp, lp);
}

void Panel::Paint(HDC dc, const RECT& client) {
    HBRUSH brush = CreateSolidBrush(BackColor());
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    if (bevel_) {
        RECT r = client;
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    }
}

GroupBox::GroupBox(Component* owner, Control* parent) : Panel(owner, parent) { SetBevel(false); }

void GroupBox::SetCaption(const String& text) {
    if (HoldsCaption(text)) return;
    Control::SetCaption(text);
    Invalidate();
}

RECT GroupBox::AlignRect() const {
    // Inside the etched frame (two pixels on every side) and below the
    // caption line: aligned children never cover the frame.
    // Before the window is made, the screen's DC measures the font alike.
    // Measured once per font: each layout step asks again.
    RECT r = ClientRect();
    if (HFONT font = FontHandle(); font != measuredFont_) {
        HWND h = HandleAllocated() ? Handle() : nullptr;
        HDC dc = GetDC(h);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        measuredFont_ = font;
        captionHeight_ = tm.tmHeight;
    }
    InflateRect(&r, -kFrameWidth, -kFrameWidth);
    r.top += captionHeight_;
    return r;
}

void GroupBox::Paint(HDC dc, const RECT& client) {
    HBRUSH brush = CreateSolidBrush(BackColor());
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = client;
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    String text = Caption();
    if (!text.empty()) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        RECT label = {8, 0, 8 + size.cx + 2, tm.tmHeight};
        SetBkColor(dc, BackColor());
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, Enabled() ? TextColor() : GetSysColor(COLOR_GRAYTEXT));
        ExtTextOutA(dc, label.left + 1, 0, ETO_OPAQUE, &label, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    SelectObject(dc, old);
}

}  // namespace vx
