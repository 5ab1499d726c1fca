// A line of text in its own font and colour, on its parent's background.
#pragma once
#include "Control.h"

namespace vx {

class StaticText : public Control {
public:
    StaticText(Component* owner, Control* parent);

protected:
    HBRUSH OnCtlColor(HDC dc) override;

private:
    HBRUSH background_ = nullptr;
};

}  // namespace vx
