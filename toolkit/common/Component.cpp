#include "Component.h"

#include <algorithm>
#include <utility>

namespace vx {

namespace {
void Erase(Vector<Component*>& list, Component* c) {
    list.remove(c);
}
}  // namespace

Component::Component(Component* owner) : owner_(owner) {
    if (owner_) owner_->Insert(this);
}

Component::~Component() {
    DestroyComponents();
    // Everyone who asked about this one hears of its removal.
    // Taken, not copied: a copy the heap refused would leave the others
    // pointing at this one.
    auto notifies = std::move(freeNotifies_);
    freeNotifies_.clear();
    for (Component* other : notifies) {
        Erase(other->freeNotifies_, this);
        other->Notification(this, Operation::Remove);
    }
    if (owner_) owner_->Remove(this);
}

Component* Component::FindComponent(const char* name) const {
    for (Component* c : components_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Component::Notification(Component* component, Operation operation) {
    if (operation == Operation::Remove) RemoveFreeNotification(component);
    for (Component* c : Vector<Component*>(components_))
        if (c != component) c->Notification(component, operation);
}

void Component::FreeNotification(Component* component) {
    if (!component || component == this) return;
    if (freeNotifies_.contains(component)) return;
    // Both ways or neither: a notice one way only would leave a pointer to a
    // component gone.
    if (!freeNotifies_.push_back(component)) {
        MarkPartRefused();
    } else if (!component->freeNotifies_.push_back(this)) {
        freeNotifies_.pop_back();
        MarkPartRefused();
    }
}

void Component::RemoveFreeNotification(Component* component) {
    Erase(freeNotifies_, component);
    if (component) Erase(component->freeNotifies_, this);
}

void Component::DestroyComponents() {
    while (!components_.empty()) delete components_.back();
}

void Component::Insert(Component* component) {
    if (!components_.push_back(component)) MarkPartRefused();
}

bool Component::PartsRefused() const {
    if (partRefused_ || name_.Refused()) return true;
    for (const Component* c : components_)
        if (c->PartsRefused()) return true;
    return false;
}

void Component::Remove(Component* component) {
    Erase(components_, component);
    component->owner_ = nullptr;
    Notification(component, Operation::Remove);
}

}  // namespace vx
