// A context menu whose items carry a caption, a shortcut key and a click
// handler. The Windows menu is built each time it pops up, so it holds no
// handles in between.
#pragma once
#include <windows.h>

#include "Callback.h"
#include "Text.h"
#include "Vector.h"

#include "Component.h"

namespace vx {

class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner) : Component(owner) {}
    String caption;
    UINT shortCut = 0;  // virtual key, no modifiers
    Callback<void()> onClick;
    void Click() {
        if (onClick) onClick();
    }
};

class PopupMenu : public Component {
public:
    explicit PopupMenu(Component* owner) : Component(owner) {}

    void Add(MenuItem* item) {
        if (!items_.push_back(item)) MarkPartRefused();
    }
    const Vector<MenuItem*>& Items() const { return items_; }

    // Shows the menu at a screen point and runs the chosen item's handler.
    void Popup(HWND owner, int x, int y);
    // Runs the item whose shortcut is this key; true when one was found.
    bool HandleShortCut(UINT virtualKey);

    void Notification(Component* component, Operation operation) override;

private:
    Vector<MenuItem*> items_;
};

// "F12" and the like, for the menu's shortcut column.
String ShortCutText(UINT virtualKey);

}  // namespace vx
