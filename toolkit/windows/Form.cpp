#include "Form.h"

#include <commctrl.h>

#include <algorithm>

#include "Application.h"
#include "HintWindow.h"
#include "KeyboardHook.h"
#include "ThreadSlot.h"
#include "PopupMenu.h"
#include "WindowClasses.h"

namespace vx {

namespace {
// Posted to the form once it is painted first.
constexpr UINT kMakeHints = WM_APP + 0x73;
}  // namespace

Form::Form(const FormStyle& style) : Control(nullptr, nullptr) {
    WindowClasses::Register();
    SetColor(style.color);
    Control::font_ = style.font;
    designedDpi_ = style.pixelsPerInch > 0 ? style.pixelsPerInch : 96;
    sizeable_ = style.border == BorderStyle::Sizeable;
    minClient_ = {style.clientWidth, style.clientHeight};
    designedWindow_ = {style.designedWidth, style.designedHeight};
    DWORD ws = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    if (sizeable_) ws |= WS_THICKFRAME;
    RECT r = {0, 0, style.clientWidth, style.clientHeight};
    AdjustWindowRectEx(&r, ws, FALSE, WS_EX_CONTROLPARENT);
    Control::width_ = r.right - r.left;
    Control::height_ = r.bottom - r.top;
    DescribeWindow(WindowClasses::kForm, ws, WS_EX_CONTROLPARENT, false);
    if (style.iconResource)
        icon_ = static_cast<HICON>(LoadImageA(Application::Instance(), style.iconResource, IMAGE_ICON, 0, 0, 0));
    if (!KeyboardHook::Attach(this)) MarkPartRefused();
}

void Form::OnHandleCreated() {
    if (icon_) SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    // Made as large as the system lets a window be: keep Left/Top/Width/Height true.
    RECT r{};
    GetWindowRect(Handle(), &r);
    Control::left_ = r.left, Control::top_ = r.top;
    Control::width_ = r.right - r.left, Control::height_ = r.bottom - r.top;
}

Form::~Form() {
    freed_ = true;
    KeyboardHook::Detach(this);
    NotifyDestroyed();
    hints_.Reset();
    if (HandleAllocated()) DestroyWindow(Handle());
    DestroyComponents();
    for (const MadeFont& made : fonts_) DeleteObject(made.font);
    if (icon_) DestroyIcon(icon_);
}

void Form::Free(Form* form) {
    if (!form || form->freed_) return;
    if (form->depth_ > 0) {
        form->freed_ = true;
        form->pendingFree_ = true;
        KeyboardHook::Detach(form);
        form->NotifyDestroyed();
        form->hints_.Reset();
        if (form->HandleAllocated()) DestroyWindow(form->Handle());
        return;
    }
    delete form;
}

void Form::NotifyDestroyed() {
    if (notified_) return;
    notified_ = true;
    if (onDestroyed) {
        auto callback = std::move(onDestroyed);  // it may free what holds it
        callback(this);
    }
}

namespace {
// A plain pointer per thread.
ThreadSlot<Form> t_running;
}  // namespace

Form* Form::Running() { return t_running.Get(); }

Form::DispatchScope::DispatchScope(Form* form) : form_(form), outer_(t_running.Get()) {
    if (form_) {
        ++form_->depth_;
        t_running.Set(form_);
    }
}

Form::DispatchScope::~DispatchScope() {
    t_running.Set(outer_);
    if (form_ && --form_->depth_ == 0 && form_->pendingFree_) {
        form_->pendingFree_ = false;
        delete form_;
    }
}

void Form::Show() {
    if (freed_ || WindowGone()) return;
    if (!Visible()) {
        SetVisible(true);
        // Shown now: ShowWindow has put it on top and activated it.
        if (Visible()) return;
    }
    BringToFront();
}

void Form::Hide() { SetVisible(false); }

void Form::Close() { Hide(); }

void Form::BringToFront() {
    if (HandleAllocated()) BringWindowToTop(Handle());
}

void Form::SetVisible(bool visible) {
    if (freed_ || WindowGone() || Visible() == visible) return;
    if (visible && onShow) onShow();
    if (freed_ || WindowGone()) return;
    Control::visible_ = visible;
    // The first showing makes the windows, after the show handlers: what
    // they set is where the windows are made.
    HWND h = Handle();
    // Without one of its windows the form is not shown (WindowTreeError says why).
    if (!h || (visible && WindowTreeError())) return;
    ShowWindow(h, visible ? SW_SHOW : SW_HIDE);
    if (!visible) return;
    UpdateWindow(h);
    // The hints are not needed for the first paint: their tooltip window
    // comes when the thread next reads its messages, before any pointer
    // move can ask for one.
    if (!hintsReady_) PostMessageA(h, kMakeHints, 0, 0);
}

void Form::UpdateHints(Control* control) {
    UpdateHint(control);
    for (Control* c : control->Controls()) UpdateHints(c);
}

void Form::SetBounds(int left, int top, int width, int height) {
    Control::left_ = left;
    Control::top_ = top;
    Control::width_ = width;
    Control::height_ = height;
    if (!HandleAllocated()) {
        // As its WM_SIZE would: a window still to be made is made laid out.
        AlignControls();
        return;
    }
    const bool wasPlacing = placing_;
    placing_ = true;
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    placing_ = wasPlacing;
}

void Form::SetClientSize(int width, int height) {
    const RECT c = ClientRect();
    SetBounds(Left(), Top(), width + Width() - c.right, height + Height() - c.bottom);
}

void Form::ScaleBy(int m, int d) {
    ScaleChildren(m, d);
    FontSpec f = Control::font_;
    f.height = MulDiv(f.height, m, d);
    Control::font_ = f;
    minClient_ = {MulDiv(minClient_.cx, m, d), MulDiv(minClient_.cy, m, d)};
    designedWindow_ = {MulDiv(designedWindow_.cx, m, d), MulDiv(designedWindow_.cy, m, d)};
    SetClientSize(MulDiv(ClientWidth(), m, d), MulDiv(ClientHeight(), m, d));
    // Once more with the new client area: a size that did not change sends no WM_SIZE.
    AlignControls();
}

// A form of the suite's frame scales itself back after its "Big" message
// (framework/MainTippU.cpp, FormCreate).
void Form::ScaleToScreen() {
    HDC dc = GetDC(nullptr);
    if (!dc) return;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (dpi > 0 && dpi != designedDpi_) ScaleBy(dpi, designedDpi_);
}

void Form::ArrangeTabOrder() { ArrangeChildren(this); }

void Form::ArrangeChildren(Control* parent) {
    // Windows still to be made are made in this order.
    HWND after = HWND_TOP;
    for (Control* c : parent->ZOrder()) {
        if (!c->HandleAllocated()) continue;
        SetWindowPos(c->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = c->Handle();
        ArrangeChildren(c);
    }
}

bool Form::IsShortCut(const MSG& msg) {
    if (onKey && onKey(msg)) return true;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return popup_ && popup_->HandleShortCut(static_cast<UINT>(msg.wParam));
}

HFONT Form::FontFor(const FontSpec& font) {
    for (const MadeFont& made : fonts_)
        if (made.face.SameFace(font)) return made.font;
    HFONT h = CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, font.charset,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, font.pitchAndFamily,
                          font.name.c_str());
    if (!h) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // A font the list cannot keep would never be deleted: the stock one instead.
    if (!fonts_.push_back({font, h})) {
        DeleteObject(h);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return h;
}

void Form::UpdateHint(Control* control) {
    if (!hintsReady_ || !HandleAllocated() || !control->HandleAllocated()) return;
    // The tooltip window comes with the first hint it shows.
    if (!hints_) {
        if (!control->ShowHint() || control->Hint().empty()) return;
        hints_.Reset(new HintWindow(Handle()));
        if (!hints_) return;  // `new` gives null when the heap refuses: no tips then
    }
    hints_->Update(control);
}

LRESULT Form::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (HandleParentMessage(msg, wp, lp, result)) return result;
    switch (msg) {
    case kMakeHints:
        if (!hintsReady_) {
            hintsReady_ = true;
            UpdateHints(this);
        }
        return 0;
    case WM_SIZE:
        AlignControls();
        break;
    case WM_WINDOWPOSCHANGED: {
        // The user may move or size the window: keep Left/Top/Width/Height true.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOMOVE)) Control::left_ = pos->x, Control::top_ = pos->y;
        if (!(pos->flags & SWP_NOSIZE)) Control::width_ = pos->cx, Control::height_ = pos->cy;
        break;
    }
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_SIZE) {
            // The user sizes the window (its border, or Size in the system
            // menu): the sizing loop runs in here.
            const bool wasSizing = userSizing_;
            userSizing_ = true;
            const LRESULT r = DefaultProc(msg, wp, lp);
            userSizing_ = wasSizing;
            return r;
        }
        break;
    case WM_WINDOWPOSCHANGING:
        if (!userSizing_) {
            // The default handling holds a new size to the smallest one: not
            // a size the host or a restore asks for.
            const bool wasPlacing = placing_;
            placing_ = true;
            const LRESULT r = DefaultProc(msg, wp, lp);
            placing_ = wasPlacing;
            return r;
        }
        break;
    case WM_GETMINMAXINFO:
        // Only for the user's sizing: what the host or the program asks for stays.
        if (sizeable_ && !placing_ && minClient_.cx > 0 && minClient_.cy > 0) {
            RECT r = {0, 0, minClient_.cx, minClient_.cy};
            AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
            // A frame wider than the designer's would make the smallest size
            // larger than the window the form shows as.
            LONG w = r.right - r.left, h = r.bottom - r.top;
            if (designedWindow_.cx > 0) w = std::min(w, designedWindow_.cx);
            if (designedWindow_.cy > 0) h = std::min(h, designedWindow_.cy);
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize = {w, h};
            return 0;
        }
        break;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, Brush());
        return 1;
    }
    case WM_CLOSE:
        Close();
        return 0;
    case WM_CONTEXTMENU:
        if (popup_) {
            POINT pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (lp == -1) {  // from the keyboard: at the form's corner
                pt = {8, 8};
                ClientToScreen(Handle(), &pt);
            }
            popup_->Popup(Handle(), pt.x, pt.y);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // Keep the focused control across deactivation, as a dialog does.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        } else if (lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_)) {
            ::SetFocus(lastFocus_);
            return 0;
        }
        break;
    }
    return DefaultProc(msg, wp, lp);
}

}  // namespace vx
