#include "Edit.h"

#include "Error.h"
#include "ToolkitTexts.h"

namespace vx {

namespace {
DWORD StyleFor(const EditOptions& o) {
    DWORD s = WS_VISIBLE | ES_LEFT;
    if (o.border) s |= WS_BORDER;
    if (o.tabStop) s |= WS_TABSTOP;
    if (o.readOnly) s |= ES_READONLY;
    if (o.oemConvert) s |= ES_OEMCONVERT;
    if (o.multiLine) {
        s |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!o.wordWrap) s |= ES_AUTOHSCROLL;
        if (o.vScroll) s |= WS_VSCROLL;
        if (o.hScroll) s |= WS_HSCROLL;
    } else {
        s |= ES_AUTOHSCROLL;
    }
    return s;
}

// Keeps the control from repainting until the update is over, also when it fails.
class RedrawOff {
public:
    explicit RedrawOff(HWND h) : h_(h) { SendMessageA(h_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawOff() {
        SendMessageA(h_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(h_, nullptr, TRUE);
    }

private:
    HWND h_;
};
}  // namespace

Edit::Edit(Component* owner, Control* parent, const EditOptions& options) : Control(owner, parent), options_(options) {
    DescribeWindow("EDIT", StyleFor(options), 0, true);
}

void Edit::OnHandleCreated() {
    // No 32 KB default limit: batch files can be large.
    SendMessageA(Handle(), EM_LIMITTEXT, 0, 0);
}

bool Edit::Modified() const { return SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0; }

void Edit::SetModified(bool modified) { SendMessageA(Handle(), EM_SETMODIFY, modified ? TRUE : FALSE, 0); }

void Edit::SetReadOnly(bool readOnly) {
    if (options_.readOnly == readOnly) return;
    options_.readOnly = readOnly;
    ChangeStyle(ES_READONLY, readOnly);
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, readOnly, 0);
}

void Edit::SetLongCaption(const String& text) {
    ++quiet_;
    SetWindowTextA(Handle(), text.c_str());
    --quiet_;
}

void Edit::OnCommand(WORD code) {
    if (code == EN_CHANGE && quiet_ == 0 && onChange) onChange();
}

LRESULT Edit::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETDLGCODE && options_.multiLine) {
        // Tab moves on to the next control, as in a dialog; Enter stays here.
        LRESULT code = Control::WndProc(msg, wp, lp);
        const MSG* m = reinterpret_cast<const MSG*>(lp);
        if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_TAB)
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        // Reached by Tab, a text keeps its caret: a selected whole would be
        // replaced by the next key.
        return code & ~DLGC_HASSETSEL;
    }
    if ((msg == WM_KEYDOWN || msg == WM_CHAR) && wp == VK_ESCAPE && options_.multiLine) {
        // Esc means nothing in a text; the edit's own handling would ask
        // its parent to close.
        return 0;
    }
    if (msg == WM_DESTROY && options_.multiLine && options_.wordWrap) {
        // Wine's word-wrapping edit keeps one byte per character for finding
        // word breaks and never frees it when the window goes (a form with
        // the two help texts lost 700 bytes per ModulCreate/ModulFree); a
        // new text frees it, and the empty text needs none.
        ++quiet_;
        SetWindowTextA(Handle(), "");
        --quiet_;
    }
    return Control::WndProc(msg, wp, lp);
}

Error Edit::ReplaceText(const String& text) {
    if (!HandleAllocated() && !WindowGone()) {
        Control::SetCaption(text);
        return {};
    }
    ++quiet_;
    if (options_.multiLine && GetWindowTextLengthA(Handle()) > 0) {
        // Wine's edit widens its horizontal scroll range for a wider text
        // but keeps it for a narrower new one; only an empty edit starts it
        // again. Emptied by replacing the selection: no second text set.
        SendMessageA(Handle(), EM_SETSEL, 0, -1);
        SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }
    BOOL ok = SetWindowTextA(Handle(), text.c_str());
    --quiet_;
    if (!ok || GetWindowTextLengthA(Handle()) != static_cast<int>(text.size())) {
        Clear();  // never leave half a text behind
        return Error(Fill(Texts().textTooLarge, ToText(text.size())));
    }
    return {};
}

Error Edit::SetText(const String& text) {
    if (Text() == text) return {};
    if (Error e = ReplaceText(text)) return e;
    if (onChange) onChange();
    return {};
}

void Edit::Clear() {
    if (!HandleAllocated() && !WindowGone()) {
        Control::SetCaption("");
        return;
    }
    ++quiet_;
    SetWindowTextA(Handle(), "");
    --quiet_;
}

Memo::Memo(Component* owner, Control* parent, EditOptions options)
    : Edit(owner, parent, (options.multiLine = true, options)) {}

Error Memo::SetLines(const String& text, bool notify) {
    const bool changed = notify && Text() != text;
    if (!HandleAllocated()) {
        if (Error e = ReplaceText(text)) return e;
    } else {
        RedrawOff off(Handle());
        if (Error e = ReplaceText(text)) return e;
    }
    if (changed && onChange) onChange();
    return {};
}

}  // namespace vx
