// A control's window: made once, as its form first needs it, and its
// procedure, which hands each message to the object.
#include "Control.h"

#include <climits>

#include "Application.h"
#include "ControlTable.h"
#include "Form.h"
#include "SystemError.h"
#include "ToolkitTexts.h"
#include "VisualStyles.h"

namespace vx {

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

}  // namespace vx
