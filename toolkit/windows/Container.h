// Windows that hold other controls: the panel (a plain coloured area with
// an optional bevel) and the group box (an etched frame with a caption).
// Both pass their children's notifications back to them.
#pragma once
#include "Control.h"

namespace vx {

class Panel : public Control {
public:
    Panel(Component* owner, Control* parent);
    void SetBevel(bool raised) { bevel_ = raised; Invalidate(); }

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual void Paint(HDC dc, const RECT& client);
    COLORREF BackColor() const;

private:
    bool bevel_ = true;
};

class GroupBox : public Panel {
public:
    GroupBox(Component* owner, Control* parent);
    void SetCaption(const String& text) override;

protected:
    void Paint(HDC dc, const RECT& client) override;
    RECT AlignRect() const override;

private:
    // The caption line's height in the font last measured (AlignRect).
    mutable HFONT measuredFont_ = nullptr;
    mutable int captionHeight_ = 0;
};

}  // namespace vx
