/*
 * Builds a Windows menu from the item list, waits for a choice and runs that item's handler. An
 * item's place in the list ties it to its menu command, so the list gives both the order shown and
 * the item clicked. HandleShortCut reaches the same handlers from a key, without a menu.
 */
#include "PopupMenu.h"

#include <algorithm>

#include "ImageList.h"

namespace vx {

namespace {
// Above 0, which TrackPopupMenu returns when nothing was chosen; item 2 gets id 1002.
constexpr UINT kFirstId = 1000;
}

String ShortCutText(UINT vk) {
    if (vk >= VK_F1 && vk <= VK_F24) return "F" + ToText(vk - VK_F1 + 1);
    char name[64] = {};
    // GetKeyNameText expects the scan code where a key message's lParam has it, from bit 16 up.
    UINT scan = MapVirtualKeyA(vk, 0);
    if (GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name) > 0) return name;
    return {};
}

void PopupMenu::Popup(HWND owner, int x, int y) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (size_t i = 0; i < items_.size(); ++i) {
        String text = items_[i]->caption;
        if (items_[i]->shortCut) text += "\t" + ShortCutText(items_[i]->shortCut);
        AppendMenuA(menu, MF_STRING, kFirstId + i, text.c_str());
    }
    // The menu needs its owner in front, or it won't close on a click outside.
    SetForegroundWindow(owner);
    UINT cmd = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, owner, nullptr);
    DestroyMenu(menu);
    // An empty message after the menu closes makes the owner's task switch happen, so the next
    // popup does not vanish at once.
    PostMessageA(owner, WM_NULL, 0, 0);
    if (cmd >= kFirstId && cmd < kFirstId + items_.size()) items_[cmd - kFirstId]->Click();
}

bool PopupMenu::HandleShortCut(UINT vk) {
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) return false;
    for (MenuItem* item : items_) {
        // A shortCut of 0 means none and must not match; of two items with the same key the first
        // wins.
        if (item->shortCut && item->shortCut == vk) {
            item->Click();
            return true;
        }
    }
    return false;
}

void PopupMenu::Notification(Component* component, Operation operation) {
    Component::Notification(component, operation);
    if (operation == Operation::Remove) {
        items_.remove(static_cast<MenuItem*>(component));
        if (images_ && component == static_cast<Component*>(images_)) images_ = nullptr;
    }
}

}  // namespace vx
