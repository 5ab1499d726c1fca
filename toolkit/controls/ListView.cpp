#include "ListView.h"

#include <commctrl.h>

#include <algorithm>

#include "CommonControls.h"
#include "LabelTip.h"
#include "SortKeys.h"

namespace vx {

namespace {
#ifndef LVS_EX_FULLROWSELECT
#define LVS_EX_FULLROWSELECT 0x00000020
#endif

String Ansi(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    String out(n > 1 ? n - 1 : 0, '\0');
    // Only into the room made: a refused one leaves the empty string, whose zero is no buffer.
    if (n > 1 && out.size() == static_cast<size_t>(n - 1))
        WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// Whether the caption begins with (or, whole, is) the typed text, case ignored.
bool Matches(const String& caption, const String& typed, bool partial) {
    const int length = static_cast<int>(partial ? std::min(caption.size(), typed.size()) : caption.size());
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.data(), length, typed.data(),
                          static_cast<int>(typed.size())) == CSTR_EQUAL;
}
}  // namespace

ListView::ListView(Component* owner, Control* parent, bool border)
    : Control(owner, parent), ownerData_(CommonControls::HasVersion470()) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHAREIMAGELISTS;
    if (ownerData_) style |= LVS_OWNERDATA;
    // The selected row stays marked (greyed) while another control has the focus.
    style |= LVS_SHOWSELALWAYS;
    DescribeWindow(WC_LISTVIEWA, style | (border ? WS_BORDER : 0), 0, true);
}

ListView::~ListView() = default;

void ListView::OnHandleCreated() {
    if (ownerData_) SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (size_t i = 0; i < columns_.size(); ++i) InsertColumn(static_cast<int>(i));
    if (Color() != clDefault) ApplyColor();
    // A new list has no rows, no selection and its top in view.
    if (!items_.empty()) AddRows();
}

void ListView::AddLabelTip() { labelTip_.Reset(new LabelTip(Handle())); }

void ListView::AddColumn(const String& caption, int width) {
    if (!columns_.push_back({caption, width})) return MarkPartRefused();
    if (HandleAllocated()) InsertColumn(static_cast<int>(columns_.size()) - 1);
}

void ListView::InsertColumn(int index) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.cx = columns_[index].width;
    String text = columns_[index].caption;
    col.pszText = text.data();
    col.iSubItem = index;
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col));
}

Vector<size_t> ListView::SortOrder(const Vector<String>& captions) { return LocaleOrder(captions); }

bool ListView::SortCaptions(Vector<String>& captions) { return SortByLocale(captions); }

bool ListView::SetItems(Vector<String> captions, Vector<String> data) {
    if (data.size() != captions.size()) data.clear();
    if (sorted_) {
        const Vector<size_t> order = SortOrder(captions);
        if (!PutInOrder(captions, order)) return false;
        if (!data.empty() && !PutInOrder(data, order)) return false;
    }
    if (!HandleAllocated() && !WindowGone()) {
        // The rows go into the window when it is made.
        items_ = std::move(captions);
        data_ = std::move(data);
        return true;
    }
    ++quiet_;
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    // An empty list has no selection and no focus. Emptying an owner-data
    // list is one step; clearing the state of every row (LVM_SETITEMSTATE
    // with -1) visits the rows one by one: 80 ms for 100,000 rows under Wine.
    SendMessageA(Handle(), ownerData_ ? LVM_SETITEMCOUNT : LVM_DELETEALLITEMS, 0, 0);
    items_ = std::move(captions);
    data_ = std::move(data);
    AddRows();
    SendMessageA(Handle(), LVM_ENSUREVISIBLE, 0, FALSE);
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
    if (labelTip_) labelTip_->Reset();
    --quiet_;
    return true;
}

void ListView::AddRows() {
    SendMessageA(Handle(), LVM_SETITEMCOUNT, items_.size(), 0);
    if (ownerData_) return;
    // A plain list, filled in its order (with redraw off): the captions stay
    // here, the control asks for them as it draws.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = LPSTR_TEXTCALLBACKA;
    for (int i = 0; i < Count(); ++i) {
        item.iItem = i;
        SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

int ListView::FindItem(const String& typed, UINT flags, int start) const {
    const int count = Count();
    if (typed.empty() || count == 0) return -1;
    if (start < 0 || start >= count) start = 0;
    const bool partial = (flags & LVFI_PARTIAL) != 0;
    for (int step = 0; step < count; ++step) {
        int i = start + step;
        if (i >= count) {
            if (!(flags & LVFI_WRAP)) break;
            i -= count;
        }
        if (Matches(items_[i], typed, partial)) return i;
    }
    return -1;
}

int ListView::SelectedIndex() const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::SetSelectedIndex(int index) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (index < 0) {
        item.state = 0;
        index = -1;
    }
    SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void ListView::EnsureVisible(int row) { SendMessageA(Handle(), LVM_ENSUREVISIBLE, row, FALSE); }

int ListView::TopRow() const {
    HWND list = Handle();
    return list ? static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0)) : 0;
}

void ListView::ScrollToRow(int top) {
    HWND list = Handle();
    if (!list || top <= 0 || top >= Count()) return;
    // From the last row up to `top`: the list scrolls only as far as each
    // row needs, so `top` ends first in view (or as near as the rows
    // allow). A scroll by pixels lands a row off where the list rounds them.
    SendMessageA(list, LVM_ENSUREVISIBLE, Count() - 1, FALSE);
    SendMessageA(list, LVM_ENSUREVISIBLE, top, FALSE);
}

void ListView::SetColor(COLORREF color) {
    Control::SetColor(color);
    if (HandleAllocated()) ApplyColor();
}

void ListView::ApplyColor() {
    SendMessageA(Handle(), LVM_SETBKCOLOR, 0, Color());
    SendMessageA(Handle(), LVM_SETTEXTBKCOLOR, 0, Color());
}

LRESULT ListView::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // A click or a key moves the selection in steps (the old row off, then
    // the new one on), each told at once: the change event comes once, when
    // the list is done with the message that made them, so a move from one
    // row to the next is never seen as "no row" on the way.
    ++depth_;
    const LRESULT result = ListWndProc(msg, wp, lp);
    --depth_;
    if (depth_ == 0 && changePending_) {
        changePending_ = false;
        if (HandleAllocated() && msg != WM_DESTROY && onChange) onChange();
    }
    return result;
}

void ListView::RaiseChange() {
    if (quiet_ != 0 || !onChange) return;
    if (depth_ > 0) {
        changePending_ = true;
    } else {
        onChange();
    }
}

void ListView::RaisePendingChange() {
    if (!changePending_) return;
    changePending_ = false;
    if (onChange) onChange();
}

LRESULT ListView::ListWndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // The label tip comes with the pointer's first visit.
    if (!labelTip_ && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) AddLabelTip();
    if (labelTip_) {
        if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
            labelTip_->Relay(msg, wp, lp);
        } else if (msg == WM_VSCROLL || msg == WM_HSCROLL || msg == WM_KEYDOWN) {
            labelTip_->Reset();
        } else if (msg == WM_NOTIFY) {
            LRESULT result = 0;
            if (labelTip_->OnNotify(reinterpret_cast<NMHDR*>(lp), result)) return result;
        }
    }
    return Control::WndProc(msg, wp, lp);
}

COLORREF ListView::UnfocusedMark() const {
    // Half way from the list's colour to the shadow grey: greyed, and still
    // plain to see where the system's button face is as light as the list.
    const COLORREF back = Color() != clDefault ? Color() : GetSysColor(COLOR_WINDOW);
    const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
    return RGB((GetRValue(back) + GetRValue(grey)) / 2, (GetGValue(back) + GetGValue(grey)) / 2,
               (GetBValue(back) + GetBValue(grey)) / 2);
}

LRESULT ListView::OnNotify(NMHDR* header) {
    switch (header->code) {
    case NM_CUSTOMDRAW: {
        // The selected row while another control has the focus: the file the
        // editor holds stays marked.
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && GetFocus() != Handle() &&
            SendMessageA(Handle(), LVM_GETITEMSTATE, draw->nmcd.dwItemSpec, LVIS_SELECTED)) {
            draw->nmcd.uItemState &= ~CDIS_SELECTED;
            draw->clrTextBk = UnfocusedMark();
            draw->clrText = GetSysColor(COLOR_WINDOWTEXT);
        }
        return CDRF_DODEFAULT;
    }
    case NM_CLICK:
        // The click's own change of the selection is told first.
        RaisePendingChange();
        if (onItemClick) {
            // Comctl32 4.00 says nothing about the row: asked where the click was.
            const DWORD pos = GetMessagePos();
            LVHITTESTINFO hit = {};
            hit.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
            ScreenToClient(Handle(), &hit.pt);
            onItemClick(static_cast<int>(SendMessageA(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))));
        }
        return 0;
    case LVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
        const int i = info->item.iItem;
        if ((info->item.mask & LVIF_TEXT) && i >= 0 && i < Count() && info->item.iSubItem == 0)
            lstrcpynA(info->item.pszText, items_[i].c_str(), info->item.cchTextMax);
        return 0;
    }
    case LVN_ITEMCHANGED: {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        const bool selectionChanged =
            (nm->uChanged & LVIF_STATE) && (nm->iItem == -1 || ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED));
        if (selectionChanged) RaiseChange();
        return 0;
    }
    case LVN_ODFINDITEMA: {
        const auto* nm = reinterpret_cast<const NMLVFINDITEMA*>(header);
        const bool text = (nm->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && nm->lvfi.psz;
        return FindItem(text ? nm->lvfi.psz : String(), nm->lvfi.flags, nm->iStart);
    }
    case LVN_ODFINDITEMW: {
        // Wine's list view asks in UTF-16 whatever the parent's format.
        const auto* nm = reinterpret_cast<const NMLVFINDITEMW*>(header);
        const bool text = (nm->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && nm->lvfi.psz;
        return FindItem(text ? Ansi(nm->lvfi.psz) : String(), nm->lvfi.flags, nm->iStart);
    }
    case LVN_DELETEALLITEMS:
        return TRUE;  // no notice per row
    case LVN_ODSTATECHANGED:
        RaiseChange();
        return 0;
    }
    return 0;
}

}  // namespace vx
