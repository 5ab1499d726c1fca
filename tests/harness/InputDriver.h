// Real input for a test: mouse moves and clicks, typing and keys, through
// SendInput, as a user's hardware would produce them.
//
// The module's windows live on the test's own thread, so that thread must
// keep dispatching messages while the input arrives. Every call here sends
// the input from a short-lived worker thread while the calling thread pumps
// its messages, and returns once the input has been sent and the calling
// thread has dispatched for `settleMs` more. A click that opens a modal box
// is fine: the box's loop runs inside the pump (answer it with the
// DialogWatcher).
//
//     InputDriver input;
//     input.MoveTo(ScreenCentre(button));   // the button turns hot
//     input.Click(ScreenCentre(button));
//     input.Type(L"echo Grüße");            // KEYEVENTF_UNICODE
//     input.Key(VK_RETURN);
#pragma once
#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

namespace vx::test {

class InputDriver {
public:
    // Time the calling thread keeps dispatching after each input.
    DWORD settleMs = 50;

    // Moves the pointer to a screen point (absolute move, checked with
    // GetCursorPos and corrected when the scaling missed by a pixel).
    bool MoveTo(POINT screen);
    // The same for windows that read the pointer's place themselves (hover
    // and leave timers): returns once every reading of the pointer shows the
    // point, and the calling thread dispatches nothing until then. Under
    // Wine GetCursorPos answers from the X server once 100 ms have passed
    // since the last move, and the X pointer follows a sent move only later,
    // on a busy machine by half a second and more: a timer reading it
    // meanwhile finds the pointer still at its old place.
    bool MoveToAndSettle(POINT screen);
    // One absolute move, neither read back nor corrected: while a window
    // holds the pointer (a sizing loop) Wine's X pointer does not follow
    // sent moves, so GetCursorPos soon shows the place where the hold began.
    void SendMove(POINT screen);
    // Moves to the point, then presses and releases the button there.
    void Click(POINT screen);
    void RightClick(POINT screen);
    void DoubleClick(POINT screen);
    void LeftDown();
    void LeftUp();

    // Types the text as Unicode characters (KEYEVENTF_UNICODE); "\r" or "\n"
    // are sent as the Return key, "\t" as Tab.
    void Type(std::wstring_view text);
    // Presses and releases one virtual key, with modifiers held around it
    // (e.g. Key(VK_TAB, {VK_SHIFT})).
    void Key(WORD vk, std::initializer_list<WORD> modifiers = {});

    // Runs any function on a worker thread while this thread pumps messages;
    // returns when it has ended and the settle time has passed.
    void RunOffThread(const std::function<void()>& work);

    // A pointer position far from the module's windows.
    static POINT Parking();

private:
    void SendOffThread(std::vector<INPUT> inputs);
};

// The cursor shown right now (GetCursorInfo), and the system's hand and arrow.
HCURSOR CurrentCursor();
HCURSOR HandCursor();
HCURSOR ArrowCursor();
std::string CursorName(HCURSOR cursor);

// The window that has the keyboard focus in the given thread (GetFocus is
// per thread; this asks GetGUIThreadInfo).
HWND FocusOf(DWORD threadId = GetCurrentThreadId());

}  // namespace vx::test
