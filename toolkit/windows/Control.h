// A control is a real child window: tooltips, accessibility tools and the tests
// all see it. The object keeps what Windows does not (anchors, colour, font,
// hint, tab order, cursor) and gets the notifications its parent receives
// about it, so no parent needs a switch over its children. Until its form
// first needs windows (its first showing, or a Handle() asked for earlier) a
// control is only these values, place, text and states included: each
// window is then made once, where and as it belongs.
//
// The class is defined over several files, one concern each: Control.cpp
// (the window and its procedure), ControlReflection.cpp, ControlHover.cpp,
// ControlCursor.cpp, ControlAlignment.cpp (align and anchors),
// ControlLook.cpp (colour, font), ControlState.cpp, ControlScaling.cpp (dpi).
#pragma once
#include <windows.h>

#include "Callback.h"
#include "Text.h"
#include "Vector.h"

#include "Component.h"
#include "Error.h"
#include "FontSpec.h"

namespace vx {

class Form;

enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
enum class Align : unsigned char { None, Top, Bottom, Left, Right, Client };

// Cursor ids of the class library the layouts speak of.
enum CursorId : int { crDefault = 0, crHandPoint = -21 };

// Colour meaning "the system's colour for this part" (window text, button face).
constexpr COLORREF clDefault = 0xFF000000;

class Control : public Component {
public:
    Control(Component* owner, Control* parent);
    ~Control() override;

    // The window, made now (with its parents' and their children's) when it
    // is not made yet; null once it has been destroyed.
    HWND Handle() const;
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    Control* Parent() const { return parent_; }
    Form* ParentForm() const;
    const Vector<Control*>& Controls() const { return children_; }
    static Control* FromHandle(HWND hwnd);
    // This control as a form; null for every other control.
    virtual Form* AsForm() { return nullptr; }
    Control* AsControl() override { return this; }
    // Why the window could not be made; no error while it could.
    const Error& WindowError() const { return windowError_; }
    // The first window of this control's tree that Windows refused to make.
    Error WindowTreeError() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    int ClientWidth() const;
    int ClientHeight() const;

    unsigned Anchors() const { return anchors_; }
    void SetAnchors(unsigned anchors);
    Align GetAlign() const { return align_; }
    void SetAlign(Align align);

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);
    bool Visible() const;
    virtual void SetVisible(bool visible);

    virtual String Caption() const;
    virtual void SetCaption(const String& text);

    const String& Hint() const { return hint_; }
    void SetHint(const String& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    COLORREF Color() const { return color_; }
    virtual void SetColor(COLORREF color);
    const FontSpec& Font() const { return font_; }
    virtual void SetFont(const FontSpec& font);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const;
    void SetTabStop(bool stop);
    // Below its siblings, whatever its tab order.
    void SendToBack();
    // The window's id (GWL_ID), by which tools and tests find it.
    void SetId(int id);
    // The children in the order their windows lie, top first: the tab
    // order (controls without one after the others, in the order they were
    // made), then those sent to the back.
    Vector<Control*> ZOrder() const;

    int Cursor() const { return cursor_; }
    // Takes effect at once when the pointer is over the control.
    void SetCursor(int cursor);

    void SetFocus();
    void Invalidate();
    void Update();

    // Multiplies place, size and font by m / d (the screen-resolution scaling).
    virtual void ScaleBy(int m, int d);

    // Lays the children out again: alignment first, then anchors.
    void AlignControls();

protected:
    // The window this control gets: subclass = a system class whose
    // procedure we wrap. It is made at once only when the parent's window
    // is there already.
    void DescribeWindow(const char* className, DWORD style, DWORD exStyle, bool subclass);
    // A style bit for the window still to be made (the one made is the caller's to change).
    void ChangeStyle(DWORD bit, bool on) { style_ = on ? (style_ | bit) : (style_ & ~bit); }
    // Makes the windows of this control's tree, parents first (nothing for
    // a window made before, or once its form is freed).
    void CreateHandle();
    // What a new window needs beyond its styles, text and font.
    virtual void OnHandleCreated() {}
    // A window of the toolkit's own classes that shows this text already:
    // setting it again would only repaint it.
    bool HoldsCaption(const String& text) const { return !subclass_ && !WindowGone() && caption_ == text; }
    // Gives the new window a text too long to be made with (see MakeWindow).
    virtual void SetLongCaption(const String& text) { SetWindowTextA(hwnd_, text.c_str()); }
    HWND ParentHandle() const;
    // The client area: the window's, or the one its size and styles will give.
    RECT ClientRect() const;
    // A window that was made and is gone reads as none, as it did.
    bool WindowGone() const { return made_ && !hwnd_; }

    virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

    // Notifications that the parent window received about this control.
    virtual void OnCommand(WORD /*code*/) {}
    virtual LRESULT OnNotify(NMHDR* /*header*/) { return 0; }
    virtual HBRUSH OnCtlColor(HDC dc);
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    // Hover, as reported for this window or, when disabled, by its parent.
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnHandleDestroyed() {}
    // Controls that want OnMouseEnter/OnMouseLeave say so.
    virtual bool WantsHover() const { return false; }
    // The part of the client area that aligned children share.
    virtual RECT AlignRect() const;

    HFONT FontHandle() const;
    HBRUSH Brush();
    COLORREF TextColor() const;

    // Scales the children's places, sizes, anchor gaps and fonts, and theirs
    // in turn; each child lays its own children out once they are all scaled.
    void ScaleChildren(int m, int d);

    // Messages a window with children handles for them: reflection
    // (ControlReflection.cpp), then HandleChildHover. Returns true when handled.
    bool HandleParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // Hover and cursor of disabled children, and the leave watch of
    // TrackHover (ControlHover.cpp).
    bool HandleChildHover(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    friend class Form;

private:
    // Makes this window alone; false when there is none.
    bool MakeWindow();
    void MakeWindowTree();
    // Takes a new place: moves the window, or without one lays out the
    // children as its WM_SIZE would.
    void Place(int left, int top, int width, int height);
    void RememberAnchorGaps();
    void ApplyCursor();
    // WM_MOUSELEAVE once the pointer has left the window: by _TrackMouseEvent,
    // or where comctl32 lacks it by a timer that watches the pointer.
    void TrackHover();
    void WatchLeave();
    void SetDisabledHot(Control* child);

    HWND hwnd_ = nullptr;
    Error windowError_;
    bool made_ = false;
    const char* className_ = nullptr;
    DWORD style_ = 0, exStyle_ = 0;  // without WS_VISIBLE and WS_DISABLED
    // The frame those styles give, while there is no window (ClientRect).
    mutable SIZE frame_ = {-1, -1};
    mutable DWORD frameStyle_ = 0, frameExStyle_ = 0;
    bool subclass_ = false;
    String caption_;
    bool visible_ = false;
    bool enabled_ = true;
    bool atBack_ = false;
    int id_ = 0;
    WNDPROC oldProc_ = nullptr;
    Control* parent_;
    Vector<Control*> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int rightGap_ = 0, bottomGap_ = 0;
    unsigned anchors_ = akLeft | akTop;
    Align align_ = Align::None;
    String hint_;
    bool showHint_ = false;
    COLORREF color_ = clDefault;
    FontSpec font_;
    int tabOrder_ = -1;
    int cursor_ = crDefault;
    HBRUSH brush_ = nullptr;
    bool hovering_ = false;
    Control* disabledHot_ = nullptr;
    bool aligning_ = false;
};

}  // namespace vx
