// A context menu whose items carry a caption, a shortcut key and a click
// handler. The Windows menu is built each time it pops up, so it holds no
// handles in between.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Component.h"

namespace vx {

class ImageList;

class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner) : Component(owner) {}
    std::string caption;
    UINT shortCut = 0;  // virtual key, no modifiers
    std::function<void()> onClick;
    void Click() {
        if (onClick) onClick();
    }
};

class PopupMenu : public Component {
public:
    explicit PopupMenu(Component* owner) : Component(owner) {}

    void Add(MenuItem* item) { items_.push_back(item); }
    const std::vector<MenuItem*>& Items() const { return items_; }
    void SetImages(ImageList* images) { images_ = images; }
    ImageList* Images() const { return images_; }

    // Shows the menu at a screen point and runs the chosen item's handler.
    void Popup(HWND owner, int x, int y);
    // Runs the item whose shortcut is this key; true when one was found.
    bool HandleShortCut(UINT virtualKey);

    void Notification(Component* component, Operation operation) override;

private:
    std::vector<MenuItem*> items_;
    ImageList* images_ = nullptr;
};

// "F12" and the like, for the menu's shortcut column.
std::string ShortCutText(UINT virtualKey);

}  // namespace vx
