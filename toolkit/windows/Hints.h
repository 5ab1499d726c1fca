// The form's tooltip window: one tool per control that has a hint and
// shows it.
#pragma once
#include <windows.h>

#include "Vector.h"

namespace vx {

class Control;

class HintWindow {
public:
    explicit HintWindow(HWND owner);
    ~HintWindow();
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;

    // Adds, changes or removes the control's tool after its hint changed.
    void Update(Control* control);
    HWND Handle() const { return tip_; }

private:
    HWND owner_;
    HWND tip_ = nullptr;
    Vector<HWND> tools_;
};

}  // namespace vx
