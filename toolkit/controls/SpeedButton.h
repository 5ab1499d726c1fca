// A flat push button with a glyph and an optional caption beside it, drawn
// by the toolkit. Clicks come from the mouse (which leaves the focus where it
// is), from Space and Enter once Tab has brought the focus to it, and from
// accessibility tools, which know it as a push button named by its caption
// or hint. The pointer's entering and leaving are reported also while the
// button is disabled.
#pragma once
#include "Callback.h"
#include "Text.h"

#include "ButtonAccessible.h"
#include "Control.h"
#include "Glyph.h"

namespace vx {

class SpeedButton : public Control {
public:
    SpeedButton(Component* owner, Control* parent);

    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    Glyph& GetGlyph() { return glyph_; }
    const Glyph& GetGlyph() const { return glyph_; }
    // Call after changing the glyph: the button repaints.
    void GlyphChanged() { Invalidate(); }
    bool Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }
    // What screen readers call it: the caption, or the hint when it has none.
    String AccessibleName() const;

    void SetCaption(const String& text) override;
    // Disabling the focused button hands the focus on to the next control.
    void SetEnabled(bool enabled) override;
    void Click();

    Callback<void()> onClick;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool WantsHover() const override { return true; }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnHandleDestroyed() override;
    virtual void Paint(HDC dc);

private:
    COLORREF BackColor() const;

    Glyph glyph_;
    bool flat_ = false;
    bool hot_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
    bool keyDown_ = false;  // Space went down here; its release clicks
    ButtonAccessible accessible_;
};

}  // namespace vx
