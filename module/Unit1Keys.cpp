// The keys people press in a file list and an editor, taken before the
// windows or the host see them (the toolkit's keyboard hook hands them
// here, under the host's message loop too): in the list Del deletes, F2
// renames, Enter goes into the editor; F5 anywhere in the form lists the
// folder again; in the editor Ctrl+S saves as OK does and Ctrl+A selects
// all (the edit control before Vista has no Ctrl+A).
#include <windows.h>

#include "Application.h"
#include "Unit1.h"

namespace {
bool Down(int vk) { return GetKeyState(vk) < 0; }
}  // namespace

bool TFormVendix73::HandleKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !T206_ListView_BatListe || !T206_Memo) return false;
    const bool ctrl = Down(VK_CONTROL), alt = Down(VK_MENU), shift = Down(VK_SHIFT);
    const bool plain = !ctrl && !alt && !shift;
    // Ctrl and Alt together are AltGr: a character, not a command.
    const bool ctrlOnly = ctrl && !alt && !shift;
    const WPARAM vk = msg.wParam;
    using vx::Application::Guard;

    if (vk == VK_F5 && plain) {
        const uint32_t started = GetTickCount();
        Guard([this] { return RefreshList(true); });
        pacing_.Rebuilt(started, GetTickCount());
        return true;
    }
    if (msg.hwnd == T206_ListView_BatListe->Handle() && plain) {
        switch (vk) {
        case VK_DELETE:
            // As the button: only where it may be clicked.
            if (T206_SpeedButton_BatDel->Enabled()) Guard([this] { return T206_SpeedButton_BatDelClick(T206_SpeedButton_BatDel); });
            return true;
        case VK_F2: Guard([this] { return RenameSelectedFile(); }); return true;
        case VK_RETURN:
            // After Cancel the row is still selected with the editor hidden:
            // Enter opens it again, as a click on it does.
            if (!T206_GroupBox_Batch->Visible() && T206_ListView_BatListe->SelectedIndex() >= 0)
                Guard([this] { return T206_ListView_BatListeChange(T206_ListView_BatListe); });
            if (T206_GroupBox_Batch->Visible() && T206_Memo->Enabled()) T206_Memo->SetFocus();
            return true;
        default: return false;
        }
    }
    if (msg.hwnd == T206_Memo->Handle() && ctrlOnly) {
        switch (vk) {
        case 'S':
            if (HotSpeedButtonOK->Enabled()) Guard([this] { return HotSpeedButtonOKClick(HotSpeedButtonOK); });
            return true;
        case 'A': SendMessageA(msg.hwnd, EM_SETSEL, 0, -1); return true;
        default: return false;
        }
    }
    return false;
}
