// A control's colours and font: the brush its parent paints it with, and
// the font of its form's that it shows.
#include "Control.h"

#include "Form.h"

namespace vx {

HBRUSH Control::OnCtlColor(HDC dc) {
    if (font_.color != clDefault) SetTextColor(dc, font_.color);
    if (color_ == clDefault) return nullptr;
    SetBkColor(dc, color_);
    return Brush();
}

HBRUSH Control::Brush() {
    if (!brush_ && color_ != clDefault) brush_ = CreateSolidBrush(color_);
    return brush_;
}

COLORREF Control::TextColor() const {
    return font_.color == clDefault ? GetSysColor(COLOR_WINDOWTEXT) : font_.color;
}

HFONT Control::FontHandle() const {
    Form* form = ParentForm();
    return form ? form->FontFor(font_) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Control::SetColor(COLORREF color) {
    color_ = color;
    if (brush_) DeleteObject(brush_);
    brush_ = nullptr;
    Invalidate();
}

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    if (hwnd_ && subclass_) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
}

}  // namespace vx
