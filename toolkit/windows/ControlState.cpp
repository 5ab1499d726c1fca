// What a control shows and how it takes input: enabled, visible, caption,
// hint, tab stop, focus and painting.
#include "Control.h"

#include "Form.h"

namespace vx {

bool Control::Enabled() const { return hwnd_ ? IsWindowEnabled(hwnd_) != FALSE : enabled_ && !WindowGone(); }

void Control::SetEnabled(bool enabled) {
    if (!hwnd_) {
        enabled_ = enabled;
        return;
    }
    enabled_ = enabled;
    if (!enabled && disabledHot_) SetDisabledHot(nullptr);
    // Unchanged: no repaint (the list rebuild sets three disabled buttons
    // disabled again, each a full repaint under Wine).
    else if (!IsWindowEnabled(hwnd_) == !enabled) return;
    EnableWindow(hwnd_, enabled);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool Control::Visible() const {
    if (!hwnd_) return visible_ && !WindowGone();
    return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
    if (WindowGone() || Visible() == visible) return;
    visible_ = visible;
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    if (parent_ && align_ != Align::None) parent_->AlignControls();
}

String Control::Caption() const {
    if (!hwnd_ || !subclass_) return WindowGone() ? String() : caption_;
    String text(GetWindowTextLengthA(hwnd_) + 1, '\0');
    if (text.Refused()) return text;  // no room: the empty string's zero is no buffer
    text.Shorten(GetWindowTextA(hwnd_, text.data(), static_cast<int>(text.size())));
    return text;
}

void Control::SetCaption(const String& text) {
    if (HoldsCaption(text)) return;
    // Kept for the window still to be made; the window's own text is read
    // once there is one (a user may change it).
    if (!made_) caption_ = text;
    if (hwnd_) SetWindowTextA(hwnd_, text.c_str());
}

void Control::SetHint(const String& hint) {
    hint_ = hint;
    if (Form* form = ParentForm()) form->UpdateHint(this);
}

void Control::SetShowHint(bool show) {
    showHint_ = show;
    if (Form* form = ParentForm()) form->UpdateHint(this);
}

bool Control::TabStop() const {
    if (!hwnd_) return !WindowGone() && (style_ & WS_TABSTOP);
    return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_TABSTOP) != 0;
}

void Control::SetTabStop(bool stop) {
    style_ = stop ? (style_ | WS_TABSTOP) : (style_ & ~WS_TABSTOP);
    if (!hwnd_) return;
    LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    SetWindowLongA(hwnd_, GWL_STYLE, stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

void Control::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

void Control::Invalidate() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::Update() {
    if (hwnd_) UpdateWindow(hwnd_);
}

}  // namespace vx
