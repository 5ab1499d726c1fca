// A flat push button with a glyph and an optional caption beside it, drawn
// by the toolkit. Clicks come from the mouse; the pointer's entering and
// leaving are reported also while the button is disabled.
#pragma once
#include <functional>
#include <string>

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

    void SetCaption(const std::string& text) override;
    void Click();

    std::function<void()> onClick;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool WantsHover() const override { return true; }
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    virtual void Paint(HDC dc);

private:
    COLORREF BackColor() const;

    Glyph glyph_;
    bool flat_ = false;
    bool hot_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
};

}  // namespace vx
