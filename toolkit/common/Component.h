// Ownership and removal notices, as a form and its parts need them: an owner
// destroys what it owns, and a component can ask to be told when another one
// goes away (both ways: whichever goes first cancels it for the other).
#pragma once
#include "Text.h"
#include "Vector.h"

namespace vx {

class Control;

class Component {
public:
    enum class Operation { Insert, Remove };

    explicit Component(Component* owner);
    virtual ~Component();
    // This component as a control; null for the others (menus, image lists).
    virtual Control* AsControl() { return nullptr; }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* Owner() const { return owner_; }
    const String& Name() const { return name_; }
    void SetName(String name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int index) const { return components_[index]; }
    Component* FindComponent(const char* name) const;

    // Told about components going away: this one's own, and those it asked for.
    virtual void Notification(Component* component, Operation operation);
    void FreeNotification(Component* component);
    void RemoveFreeNotification(Component* component);
    // True when the heap refused this component or one it owns a part of
    // itself (its place among the owned, a notice, its name): it is not whole.
    bool PartsRefused() const;

protected:
    // Destroys the owned components, newest first.
    void DestroyComponents();
    // A part of this component was refused its memory (PartsError).
    void MarkPartRefused() { partRefused_ = true; }

private:
    void Insert(Component* component);
    void Remove(Component* component);

    Component* owner_;
    String name_;
    int tag_ = 0;
    Vector<Component*> components_;
    Vector<Component*> freeNotifies_;
    bool partRefused_ = false;
};

}  // namespace vx
