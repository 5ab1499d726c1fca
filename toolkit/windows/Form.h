// A top-level window that owns its components, as a designed form does:
// it lays out its controls, shows hints, offers its popup menu, answers
// Tab and shortcut keys under a message loop that is not its own, and
// outlives any handler that is running when it is asked to go away.
#pragma once
#include <windows.h>

#include "Callback.h"
#include "Owned.h"
#include "Text.h"

#include "Control.h"

namespace vx {

class PopupMenu;
class HintWindow;

enum class BorderStyle { Single, Sizeable };

struct FormStyle {
    BorderStyle border = BorderStyle::Single;
    int clientWidth = 0;
    int clientHeight = 0;
    COLORREF color = RGB(255, 255, 255);
    FontSpec font;
    const char* iconResource = nullptr;
    // The screen resolution the layout was designed at.
    int pixelsPerInch = 96;
    // The window the layout was designed as (0: not given). The user's
    // smallest size of a sizeable form is its designed client area in this
    // system's frame, but never more than this window.
    int designedWidth = 0;
    int designedHeight = 0;
};

class Form : public Control {
public:
    explicit Form(const FormStyle& style);
    ~Form() override;
    Form* AsForm() override { return this; }

    // Destroys the form now, or, while one of its handlers runs, hides and
    // destroys its window now and frees the object when that handler returns.
    static void Free(Form* form);
    bool Freed() const { return freed_; }

    void Show();
    void Hide();
    // The class library's normal close: it hides the form.
    void Close();
    void BringToFront();

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetClientSize(int width, int height);
    void ScaleBy(int m, int d) override;
    // Scales the designed layout from the resolution it was designed at to
    // the screen's, as it is loaded (nothing at the designed resolution).
    void ScaleToScreen();

    PopupMenu* GetPopupMenu() const { return popup_; }
    void SetPopupMenu(PopupMenu* menu) { popup_ = menu; }

    // Called just before the form becomes visible (the show handlers).
    Callback<void()> onShow;
    // Called once when the form is destroyed, by whichever road.
    Callback<void(Form*)> onDestroyed;

    // Puts each window's children into their tab order (z-order = Tab order).
    void ArrangeTabOrder();
    // Keys the form handles itself: its own keys (onKey), then its popup
    // menu's shortcuts.
    bool IsShortCut(const MSG& msg);
    // A key message for one of the form's windows, before the window or the
    // host sees it: true when the form took it (nobody else gets it then).
    Callback<bool(const MSG&)> onKey;

    HFONT FontFor(const FontSpec& font);
    void UpdateHint(Control* control);

    // Keeps the form alive while a handler of one of its windows runs.
    class DispatchScope {
    public:
        explicit DispatchScope(Form* form);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Form* form_;
        Form* outer_;
    };

    // The form whose handler runs on this thread now (the innermost one),
    // null when none does: the owner of the boxes that handler shows.
    static Form* Running();

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnHandleCreated() override;

private:
    void NotifyDestroyed();
    void ArrangeChildren(Control* parent);
    void UpdateHints(Control* control);

    int designedDpi_ = 96;
    // A sizeable form is not made smaller than designed by the user; sizes
    // the program sets (placing_) are taken as they are, and so is every
    // size that does not come from the user's sizing (userSizing_): a
    // restore brings back what the host set.
    bool sizeable_ = false;
    SIZE minClient_ = {0, 0};
    SIZE designedWindow_ = {0, 0};
    bool placing_ = false;
    bool userSizing_ = false;
    PopupMenu* popup_ = nullptr;
    Owned<HintWindow> hints_;
    bool hintsReady_ = false;  // after the first paint
    struct MadeFont {
        FontSpec face;  // its colour is not the font's
        HFONT font;
    };
    Vector<MadeFont> fonts_;
    HICON icon_ = nullptr;
    HWND lastFocus_ = nullptr;
    int depth_ = 0;
    bool pendingFree_ = false;
    bool freed_ = false;
    bool notified_ = false;
};

}  // namespace vx
