// What screen readers and UI automation see of a speed button: a push
// button named by its caption, or by its hint when it has none, whose
// default action clicks it. The standard accessible object of the window
// (oleacc, from the system folder at run time: Windows 95 and NT 4 may lack
// it) does everything else: place, parent, navigation, focus.
#pragma once
#include <windows.h>

namespace vx {

class ButtonAccessible {
public:
    ButtonAccessible() = default;
    ~ButtonAccessible() { Disconnect(); }
    ButtonAccessible(const ButtonAccessible&) = delete;
    ButtonAccessible& operator=(const ButtonAccessible&) = delete;

    // Answers WM_GETOBJECT for the button's window. False when it is not
    // ours to answer (another object id, no oleacc): pass it on then.
    bool Answer(HWND button, WPARAM wp, LPARAM lp, LRESULT& result) noexcept;

    // The window goes: clients that still hold the object get errors from
    // now on, and the ones in other processes are cut off.
    void Disconnect() noexcept;

private:
    class Object;
    Object* object_ = nullptr;
};

}  // namespace vx
