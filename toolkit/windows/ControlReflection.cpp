// The notifications a parent window receives about a child (commands,
// notices, colours, owner drawing) go to the child's object: no parent
// needs a switch over its children.
#include "Control.h"

namespace vx {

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
    }
    return HandleChildHover(msg, wp, lp, result);
}

}  // namespace vx
