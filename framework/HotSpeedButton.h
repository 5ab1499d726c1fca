// The command button of every tip form: a flat speed button whose picture
// comes from a shared image list and is swapped for a lighter "hot" one,
// together with the hand cursor, while the pointer is over it.
#pragma once
#include "ImageList.h"
#include "SpeedButton.h"

class THotSpeedButton : public vx::SpeedButton {
public:
    THotSpeedButton(vx::Component* owner, vx::Control* parent);

    vx::ImageList* GetImageList() const { return images_; }
    void SetImageList(vx::ImageList* list);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int HotImageIndex() const { return hotImageIndex_; }
    void SetHotImageIndex(int index) { hotImageIndex_ = index; }

    void Notification(vx::Component* component, Operation operation) override;

protected:
    void OnMouseEnter() override;
    void OnMouseLeave() override;

private:
    // Shows one picture of the list in the glyph; nothing for a bad index.
    void ShowImage(int index);

    vx::ImageList* images_ = nullptr;
    int imageIndex_ = 0;
    int hotImageIndex_ = 0;
};
