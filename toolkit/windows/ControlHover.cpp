// Hover: a control that wants it is told when the pointer enters and
// leaves it, also while it is disabled (then its parent, which gets the
// mouse input, tells it), by _TrackMouseEvent or, where comctl32 lacks
// that (4.00), by a timer that watches the pointer.
#include "Control.h"

#include "CommonControls.h"
#include "Cursors.h"

namespace vx {

namespace {
// Without _TrackMouseEvent (comctl32 4.00) a timer watches whether the
// pointer is still over a window that is told when it leaves.
constexpr UINT_PTR kLeaveWatchTimer = 0x56583733;  // "VX73"
constexpr UINT kLeaveWatchMs = 100;
}  // namespace

bool Control::HandleChildHover(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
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
    Cursors::RefreshAtPointer();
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

}  // namespace vx
