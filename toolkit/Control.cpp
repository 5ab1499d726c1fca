#include "Control.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "Application.h"
#include "CommonControls.h"
#include "ControlTable.h"
#include "Cursors.h"
#include "Error.h"
#include "ToolkitTexts.h"
#include "Form.h"
#include "VisualStyles.h"

namespace vx {

namespace {

// Without _TrackMouseEvent (comctl32 4.00) a timer watches whether the
// pointer is still over a window that is told when it leaves.
constexpr UINT_PTR kLeaveWatchTimer = 0x56583733;  // "VX73"
constexpr UINT kLeaveWatchMs = 100;

// Windows asks for the cursor (WM_SETCURSOR) only when the pointer moves, and
// the pointer's entering or leaving a control is only known after that
// move; a cursor changed then would show one move late, or never if the
// pointer rests. This asks the window under the pointer again.
void RefreshCursorAtPointer() {
    POINT pt;
    if (GetCapture() || !GetCursorPos(&pt)) return;
    HWND under = WindowFromPoint(pt);
    if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return;
    const LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}
}  // namespace

Control::Control(Component* owner, Control* parent) : Component(owner), parent_(parent) {
    if (parent_ && !parent_->children_.push_back(this)) parent_->MarkPartRefused();
}

Control::~Control() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (brush_) DeleteObject(brush_);
    if (parent_) {
        auto& list = parent_->children_;
        list.remove(this);
        if (parent_->disabledHot_ == this) parent_->disabledHot_ = nullptr;
    }
    for (Control* child : children_) child->parent_ = nullptr;
}

Control* Control::FromHandle(HWND hwnd) {
    return ControlTable::Find(hwnd);
}

Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    return const_cast<Control*>(c)->AsForm();
}

HWND Control::ParentHandle() const { return parent_ ? parent_->hwnd_ : nullptr; }

void Control::DescribeWindow(const char* className, DWORD style, DWORD exStyle, bool subclass) {
    if (parent_) style |= WS_CHILD | WS_CLIPSIBLINGS;
    className_ = className;
    style_ = style & ~(WS_VISIBLE | WS_DISABLED);
    exStyle_ = exStyle;
    subclass_ = subclass;
    visible_ = (style & WS_VISIBLE) != 0;
    RememberAnchorGaps();
    // Added to a form that has its windows: it gets its own now.
    if (parent_ && parent_->hwnd_) CreateHandle();
}

HWND Control::Handle() const {
    if (!hwnd_ && !made_) const_cast<Control*>(this)->CreateHandle();
    return hwnd_;
}

void Control::CreateHandle() {
    if (made_) return;
    if (Form* form = ParentForm(); form && form->Freed()) return;
    // The parent's windows are made with all their children, this one among them.
    if (parent_ && !parent_->made_) {
        parent_->CreateHandle();
        return;
    }
    if (parent_ && !parent_->hwnd_) return;
    // Once around the tree, as a program's windows all live in its context.
    VisualStyles::Scope look;
    MakeWindowTree();
}

void Control::MakeWindowTree() {
    if (!MakeWindow()) return;
    // Each new child goes below its siblings: made in z-order, they need no
    // reordering afterwards.
    for (Control* c : ZOrder()) c->MakeWindowTree();
}

namespace {
// A new window takes a text of at most 32,767 characters under Wine, and a
// new edit no more than its default limit: a longer text follows the window.
constexpr size_t kCreationTextLimit = 30000;
}  // namespace

bool Control::MakeWindow() {
    if (made_ || !className_) return hwnd_ != nullptr;
    made_ = true;
    DWORD style = style_;
    // A form is shown by ShowWindow, which also activates it.
    if (parent_ && visible_) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    const bool longCaption = caption_.size() >= kCreationTextLimit;
    // CreateWindowEx takes the lowest int (CW_USEDEFAULT) as "choose for me"
    // and a place beyond 16 bits as it is, where SetWindowPos, and so a
    // setter, keeps it to 16 bits: a top-level window given such a value is
    // made at 0, 0 and then placed as a setter places it.
    const RECT asked = {left_, top_, width_, height_};
    auto in16Bits = [](int v) { return v >= -32768 && v <= 32767; };
    const bool placeAfter = !parent_ && (!in16Bits(left_) || !in16Bits(top_) ||
                                         width_ == static_cast<int>(CW_USEDEFAULT) ||
                                         height_ == static_cast<int>(CW_USEDEFAULT));
    auto made = [&](int v) { return placeAfter ? 0 : v; };
    HWND h = CreateWindowExA(exStyle_, className_, longCaption ? "" : caption_.c_str(), style, made(left_),
                             made(top_), made(width_), made(height_), ParentHandle(),
                             parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)) : nullptr,
                             Application::Instance(), subclass_ ? nullptr : this);
    if (!h) {
        // The table refused the window its place (StaticWndProc) or Windows refused the window.
        if (!windowError_)
            windowError_ = LastError(Fill(Texts().windowNotMade, Name().empty() ? String(className_) : Name()));
        return false;
    }
    if (subclass_) {
        if (!ControlTable::Remember(h, this)) {
            // Not found, the window could not work: given up.
            DestroyWindow(h);
            windowError_ = NoMemory();
            return false;
        }
        hwnd_ = h;
        oldProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG>(&Control::StaticWndProc)));
    }
    if (!hwnd_) return false;
    if (placeAfter) SetBounds(asked.left, asked.top, asked.right, asked.bottom);
    if (!hwnd_) return false;
    // The toolkit's own classes paint with FontHandle(); a system class asks its window.
    if (subclass_) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    OnHandleCreated();
    if (hwnd_ && longCaption) SetLongCaption(String(caption_));
    return hwnd_ != nullptr;
}

Error Control::WindowTreeError() const {
    if (PartsRefused()) return NoMemory();
    if (windowError_) return windowError_;
    for (const Control* c : children_)
        if (Error e = c->WindowTreeError()) return e;
    return {};
}

Vector<Control*> Control::ZOrder() const {
    Vector<Control*> order(children_.begin(), children_.end());
    auto rank = [](Control* c) { return c->tabOrder_ < 0 ? INT_MAX : c->tabOrder_; };
    auto before = [&](Control* a, Control* b) {
        if (a->atBack_ != b->atBack_) return b->atBack_;
        return rank(a) < rank(b);
    };
    for (size_t i = 1; i < order.size(); ++i)  // insertion sort: stable, and a window has few children
        for (size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    return order;
}

void Control::SendToBack() {
    atBack_ = true;
    if (hwnd_) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::SetId(int id) {
    id_ = id;
    if (hwnd_) SetWindowLongA(hwnd_, GWL_ID, id);
}

LRESULT CALLBACK Control::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* c = FromHandle(hwnd);
    if (!c) {
        if (msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wp, lp);
        c = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        // Not found, the window could not work: its creation fails.
        if (!ControlTable::Remember(hwnd, c)) {
            c->windowError_ = NoMemory();
            return FALSE;
        }
        c->hwnd_ = hwnd;
    }
    // The form stays alive until the outermost handler of any of its windows
    // has returned, even when a handler asked for it to be destroyed.
    Form::DispatchScope scope(c->ParentForm());
    LRESULT result = 0;
    Application::Guard([&] { result = c->WndProc(msg, wp, lp); });
    if (msg == WM_NCDESTROY) {
        ControlTable::Forget(hwnd);
        if (c->oldProc_) SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(c->oldProc_));
        c->hwnd_ = nullptr;
        c->OnHandleDestroyed();
    }
    return result;
}

LRESULT Control::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (oldProc_) return CallWindowProcA(oldProc_, hwnd_, msg, wp, lp);
    const LRESULT result = DefWindowProcA(hwnd_, msg, wp, lp);
    // The toolkit's own windows change their text only here: Caption() needs no message.
    if (msg == WM_SETTEXT && result) caption_ = lp ? reinterpret_cast<const char*>(lp) : "";
    return result;
}

LRESULT Control::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (HandleParentMessage(msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT && cursor_ != crDefault) {
            ApplyCursor();
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (!hovering_ && WantsHover()) {
            hovering_ = true;
            TrackHover();
            OnMouseEnter();
        }
        break;
    case WM_MOUSELEAVE:
        if (hovering_) {
            hovering_ = false;
            OnMouseLeave();
        }
        break;
    case WM_CLOSE:
        // A control is never closed: its default handling would destroy it and
        // its children, and the objects would live on without windows. A
        // multi-line edit under the dialog manager sends this for Esc.
        if (parent_) return 0;
        break;
    }
    return DefaultProc(msg, wp, lp);
}

bool Control::HandleParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        if (lp) {
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lp)); child && child != this) {
                child->OnCommand(HIWORD(wp));
                result = 0;
                return true;
            }
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        if (Control* child = FromHandle(header->hwndFrom); child && child != this) {
            result = child->OnNotify(header);
            return true;
        }
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Control* child = FromHandle(reinterpret_cast<HWND>(lp)); child && child != this) {
            if (HBRUSH brush = child->OnCtlColor(reinterpret_cast<HDC>(wp))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        if (Control* child = FromHandle(item->hwndItem); child && child != this) {
            child->OnDrawItem(*item);
            result = TRUE;
            return true;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (!children_.empty()) {
            // A disabled child gets no mouse input: its parent does, and
            // tells the child about the pointer entering and leaving it.
            POINT pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            HWND at = ChildWindowFromPointEx(hwnd_, pt, CWP_SKIPINVISIBLE);
            Control* child = (at && at != hwnd_) ? FromHandle(at) : nullptr;
            if (child && (child->Enabled() || !child->WantsHover())) child = nullptr;
            SetDisabledHot(child);
        }
        break;
    case WM_MOUSELEAVE:
        SetDisabledHot(nullptr);
        break;
    case WM_TIMER:
        if (wp == kLeaveWatchTimer) {
            WatchLeave();
            result = 0;
            return true;
        }
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT && disabledHot_ &&
            disabledHot_->cursor_ != crDefault) {
            disabledHot_->ApplyCursor();
            result = TRUE;
            return true;
        }
        break;
    }
    return false;
}

void Control::SetDisabledHot(Control* child) {
    if (child == disabledHot_) return;
    Control* old = disabledHot_;
    disabledHot_ = child;
    if (old && old->hovering_) {
        old->hovering_ = false;
        old->OnMouseLeave();
    }
    if (child && !child->hovering_) {
        child->hovering_ = true;
        child->OnMouseEnter();
        TrackHover();
    }
    // This window shows the disabled child's cursor: it changed with the child.
    RefreshCursorAtPointer();
}

void Control::TrackHover() {
    if (const auto track = CommonControls::TrackMouseEvent()) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, hwnd_, 0};
        track(&tme);
    } else {
        SetTimer(hwnd_, kLeaveWatchTimer, kLeaveWatchMs, nullptr);
    }
}

void Control::WatchLeave() {
    POINT pt;
    // The window that holds the capture sees every move itself.
    if (GetCapture() == hwnd_) return;
    if (GetCursorPos(&pt)) {
        HWND under = WindowFromPoint(pt);
        // A disabled child takes no mouse input: the pointer over it is over this window.
        if (under == hwnd_ || (under && IsChild(hwnd_, under) && !IsWindowEnabled(under))) return;
    }
    KillTimer(hwnd_, kLeaveWatchTimer);
    SendMessageA(hwnd_, WM_MOUSELEAVE, 0, 0);
}

void Control::ApplyCursor() { ::SetCursor(Cursors::Load(cursor_)); }

void Control::SetCursor(int cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    if (hwnd_) RefreshCursorAtPointer();
}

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
