// The toolkit's name box (the input box "Neuer Batch" / "New Batch"),
// answered like a user on a thread of its own: real keys and clicks while the
// test's thread runs the box's modal loop.
//
//     NameBoxHand hand(Dialogs(), "Neuer Batch", {NameReply::TypeName, L"neu.bat"});
//     ... the click that opens the box ...
//     EXPECT_TRUE(hand.Done()) << hand.Problem();
#pragma once
#include <windows.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "DialogWatcher.h"

namespace vx::test {

struct NameReply {
    enum Kind { TypeName, TypeBeforeDefault, KeepDefault, ClearIt, Escape, ClickCancel } kind = TypeName;
    // TypeName, ClickCancel: typed over the whole default (Home, Shift+End
    // select it first); TypeBeforeDefault: typed where the caret stands (over
    // what the box selected).
    std::wstring name = {};
    bool clickOk = false;    // confirm with a click on OK instead of Return
    // When VX_TEST_SCREENSHOTS names a folder: the screen while the box is
    // up, saved there under this name (.bmp).
    std::string screenshot = {};
};
std::ostream& operator<<(std::ostream& out, const NameReply& reply);

// Waits on a thread of its own for the next name box, reads it, then
// answers it with real keys and clicks: the typed name and Return (or a
// click on OK), the whole default deleted and Return, Return alone, Esc, or
// a click on Cancel. The watcher is told to leave that box to it.
class NameBoxHand {
public:
    NameBoxHand(DialogWatcher& watcher, const std::string& caption, NameReply reply);
    ~NameBoxHand();
    NameBoxHand(const NameBoxHand&) = delete;
    NameBoxHand& operator=(const NameBoxHand&) = delete;

    // Pumps this thread's messages until the hand is done; true when it found
    // the box and the box closed after its answer. Problem() says what failed.
    bool Done();
    const std::string& Problem() const { return problem_; }

    // The box as it opened.
    std::string caption, prompt, text;
    bool editFocused = false;
    bool textSelected = false;
    bool caretAtStart = false;  // before the default, nothing selected
    size_t selectedFrom = 0, selectedTo = 0;  // the selection as it opened
    // What the edit showed after the typing (TypeName, TypeBeforeDefault).
    std::string shown;

private:
    void Run();

    DialogWatcher& watcher_;
    std::string expectedCaption_;
    NameReply reply_;
    DWORD guiThread_;
    std::string problem_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace vx::test
