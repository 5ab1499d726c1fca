// Watches for the module's modal boxes and answers them, so that a test can
// go on while a box runs its own message loop inside a call of the module.
//
// A background thread looks every few milliseconds for visible dialog
// windows (class "#32770") of this process. Each new box is recorded once
// (caption, static texts, button captions) and then answered by the first
// rule that matches it. A box that no rule matches is recorded as
// unexpected and closed with Cancel, No or OK (the first it has), so a test
// never hangs on it; ModuleTest fails the test for it at its end.
//
//     dialogs.Expect({.text = "Big", .answer = IDOK});      // answer once
//     ... the call that shows the box ...
//     EXPECT_EQ(dialogs.CountMatching({.text = "Big"}), 1);
//
// The boxes' windows belong to the test's GUI thread; the answer is a
// BM_CLICK sent to the button, so the box's own loop ends it normally and
// the caller gets the answer as its result.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

struct SeenDialog {
    HWND hwnd = nullptr;
    std::string caption;
    std::vector<std::string> texts;    // the static controls' texts, in child order
    std::vector<std::string> buttons;  // button captions, '&' removed
    std::vector<int> buttonIds;
    bool expected = false;             // a rule matched it and its button was there
    bool answered = false;             // a button was clicked
    int answer = 0;                    // the id of the clicked button
    DWORD seenAtTick = 0;

    // Caption and texts in one line, for failure messages.
    std::string Summary() const;
    // All static texts joined by a line break.
    std::string Text() const;
};

// Which boxes a rule is about, and what to do with them. Empty strings match
// anything; matching is by substring.
struct DialogRule {
    std::string text = {};      // in one of the static texts
    std::string caption = {};   // in the caption
    // The button to click: by id (IDOK, IDYES, ...), or by caption (without '&').
    int answer = IDOK;
    std::string answerCaption = {};
    bool leaveOpen = false;  // record it but do not answer: the test drives it
    int times = 1;           // how many boxes the rule takes; -1: any number

    bool Matches(const SeenDialog& box) const;
};

class DialogWatcher {
public:
    DialogWatcher();
    ~DialogWatcher();
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    // Adds a rule; rules are tried in the order they were added.
    void Expect(const DialogRule& rule);
    void ClearRules();

    std::vector<SeenDialog> Seen() const;
    std::vector<SeenDialog> Unexpected() const;
    int CountMatching(const DialogRule& rule) const;
    // Forgets the boxes seen so far (the rules stay).
    void ClearSeen();

    // Pumps this thread's messages until `count` boxes in all have been seen
    // (and answered, unless left open), or the time is up; true when they were.
    bool WaitForBoxes(size_t count, DWORD timeoutMs);

    // Boxes that are open right now.
    std::vector<HWND> OpenBoxes() const;
    // Clicks a button of an open box (by id, or by caption when given);
    // returns the id of the button clicked, 0 when there was none.
    static int Answer(HWND box, int id, const std::string& caption = {});

private:
    void Run();
    void Visit(HWND box);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<DialogRule> rules_;
    std::vector<int> uses_;
    std::vector<SeenDialog> seen_;
    std::vector<HWND> handled_;
    std::thread thread_;
};

// The texts of a dialog window, read from any thread.
SeenDialog ReadDialog(HWND box);

}  // namespace vx::test
