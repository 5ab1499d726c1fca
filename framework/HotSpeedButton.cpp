/*
 * Redraws the button's glyph from a borrowed image list whenever the list, the normal picture or
 * the hover state changes. Hovering leaves imageIndex_ alone, so leaving the button can restore
 * the normal picture.
 */
#include "HotSpeedButton.h"

THotSpeedButton::THotSpeedButton(vx::Component* owner, vx::Control* parent) : vx::SpeedButton(owner, parent) {
    ShowImage(imageIndex_);
    SetFlat(true);
    SetWidth(36);
    SetHeight(36);
}

void THotSpeedButton::ShowImage(int index) {
    // Cleared first, so that no old picture remains when there is no list to draw from.
    GetGlyph().Clear();
    if (images_) images_->Draw(index, GetGlyph());
    GlyphChanged();
}

void THotSpeedButton::SetImageList(vx::ImageList* list) {
    if (images_ && images_ != list) RemoveFreeNotification(images_);
    images_ = list;
    if (images_) FreeNotification(images_);
    ShowImage(imageIndex_);
}

void THotSpeedButton::SetImageIndex(int index) {
    imageIndex_ = index;
    ShowImage(index);
}

void THotSpeedButton::Notification(vx::Component* component, Operation operation) {
    vx::SpeedButton::Notification(component, operation);
    // The list is being destroyed: drop the pointer before a later redraw uses it.
    if (operation == Operation::Remove && images_ && component == static_cast<vx::Component*>(images_))
        SetImageList(nullptr);
}

void THotSpeedButton::OnMouseEnter() {
    ShowImage(hotImageIndex_);
    SetCursor(vx::crHandPoint);
    vx::SpeedButton::OnMouseEnter();
}

void THotSpeedButton::OnMouseLeave() {
    ShowImage(imageIndex_);
    SetCursor(vx::crDefault);
    vx::SpeedButton::OnMouseLeave();
}
