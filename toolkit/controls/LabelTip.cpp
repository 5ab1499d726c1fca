#include "LabelTip.h"

#include <commctrl.h>

#include "Application.h"
#include "VisualStyles.h"

namespace vx {

namespace {
constexpr UINT_PTR kTool = 1;
// Room the list view leaves around a label's text; a caption that needs
// more than the label minus this is drawn cut. Taken generously: a tip for
// a caption that just fits shows nothing new, a missing one hides a name.
constexpr int kLabelPadding = 12;

String ItemText(HWND list, int row) {
    String text(1024, '\0');
    if (text.Refused()) return {};  // no room: the empty string's zero is no buffer
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto n = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    text.Shorten(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}
}  // namespace

LabelTip::LabelTip(HWND list) : list_(list) {
    VisualStyles::Scope look;
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                           0, list, nullptr, Application::Instance(), nullptr);
    if (!tip_) return;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    // Clicks on the tip reach the row below it.
    ti.uFlags = TTF_TRANSPARENT;
    ti.hwnd = list_;
    ti.uId = kTool;
    char none[] = "";
    ti.lpszText = none;
    SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

LabelTip::~LabelTip() {
    // The form may have destroyed it already with itself (it owns the tip).
    if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
}

void LabelTip::Relay(UINT msg, WPARAM wp, LPARAM lp) {
    if (!tip_) return;
    if (msg == WM_MOUSEMOVE) Track({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
    if (msg == WM_MOUSEWHEEL) Reset();
    const DWORD pos = GetMessagePos();
    MSG m = {list_, msg, wp, lp, static_cast<DWORD>(GetMessageTime()),
             {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))}};
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

void LabelTip::Reset() {
    if (tip_ && row_ >= 0) SetTool(-1, {0, 0, 0, 0}, "");
}

void LabelTip::Track(POINT client) {
    LVHITTESTINFO hit = {};
    hit.pt = client;
    int row = static_cast<int>(SendMessageA(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    RECT label = {0, 0, 0, 0};
    String text;
    bool cut = false;
    if (row >= 0) {
        label.left = LVIR_LABEL;
        if (SendMessageA(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label)) &&
            PtInRect(&label, client)) {
            text = ItemText(list_, row);
            const auto need = SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str()));
            cut = !text.empty() && need + kLabelPadding > label.right - label.left;
        }
    }
    if (!cut) {
        row = -1;
        label = {0, 0, 0, 0};
        text.clear();
    }
    if (row != row_ || !EqualRect(&label, &label_)) SetTool(row, label, text);
}

void LabelTip::SetTool(int row, const RECT& label, const String& text) {
    SendMessageA(tip_, TTM_POP, 0, 0);
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = list_;
    ti.uId = kTool;
    ti.rect = label;
    SendMessageA(tip_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
    String copy = text;
    ti.lpszText = copy.data();
    SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    // In the list's own font, so the tip reads as the label unfolded.
    SendMessageA(tip_, WM_SETFONT, static_cast<WPARAM>(SendMessageA(list_, WM_GETFONT, 0, 0)), FALSE);
    row_ = row;
    label_ = label;
}

bool LabelTip::OnNotify(const NMHDR* header, LRESULT& result) {
    // The tip's notifications are not the list view's to interpret.
    if (!tip_ || header->hwndFrom != tip_) return false;
    result = 0;
    return true;
}

}  // namespace vx
