/*
 * Answers the modal boxes of this process from a background thread. Run polls for dialog windows
 * and hands each new one to Visit, which reads it, picks the first rule that fits, records the box
 * in seen_ and clicks a button through Answer. The test's thread adds rules and reads the records.
 * mutex_ guards stop_, rules_, uses_ and seen_, while handled_ belongs to the background thread
 * alone. The lock is released while a box is read or clicked, because the box's thread may itself
 * need it to go on.
 */
#include "DialogWatcher.h"

#include <algorithm>

#include "WindowQueries.h"
#include "hostlib/ModuleWindows.h"

namespace vx::test {

namespace {

constexpr DWORD kPollMs = 10;

// A doubled ampersand becomes one and a single one is dropped: "&Yes" gives "Yes", "A && B" gives
// "A & B", and one at the very end disappears.
std::string WithoutAmpersands(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// param is the caller's vector of handles; TRUE keeps the enumeration going.
BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

}  // namespace

std::string SeenDialog::Text() const {
    std::string all;
    for (const std::string& t : texts) all += (all.empty() ? "" : "\n") + t;
    return all;
}

std::string SeenDialog::Summary() const {
    std::string s = "box \"" + caption + "\": \"" + Text() + "\" [";
    for (size_t i = 0; i < buttons.size(); ++i) s += (i ? ", " : "") + buttons[i];
    s += "]";
    if (answered) s += " answered with id " + std::to_string(answer);
    return s;
}

// Both conditions must hold, and the text must lie within one static control: a phrase split over
// two controls does not match. A rule with both strings empty takes any box.
bool DialogRule::Matches(const SeenDialog& box) const {
    if (!caption.empty() && box.caption.find(caption) == std::string::npos) return false;
    if (text.empty()) return true;
    return std::any_of(box.texts.begin(), box.texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

// Each button adds to buttons and buttonIds together, so the same index in both means the same
// button. Static controls without text are left out.
SeenDialog ReadDialog(HWND box) {
    SeenDialog d;
    d.hwnd = box;
    d.caption = WindowText(box);
    d.seenAtTick = GetTickCount();
    std::vector<HWND> children;
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const std::string cls = ClassName(child);
        if (_stricmp(cls.c_str(), "Static") == 0) {
            std::string text = WindowText(child);
            if (!text.empty()) d.texts.push_back(text);
        } else if (_stricmp(cls.c_str(), "Button") == 0) {
            d.buttons.push_back(WithoutAmpersands(WindowText(child)));
            d.buttonIds.push_back(GetDlgCtrlID(child));
        }
    }
    return d;
}

// The thread starts in the constructor's body, when all members that Run uses are already
// initialised.
DialogWatcher::DialogWatcher() { thread_ = std::thread([this] { Run(); }); }

// stop_ is set under the lock so that Run cannot miss it between its test and its wait. The join
// comes after the lock is released, because Run has to take the mutex once more to end.
DialogWatcher::~DialogWatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// uses_ runs parallel to rules_: entry i counts the boxes that rule i has taken, so both change
// together.
void DialogWatcher::Expect(const DialogRule& rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back(rule);
    uses_.push_back(0);
}

void DialogWatcher::ClearRules() {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
    uses_.clear();
}

// Returns a copy, since the background thread may append to seen_ at any moment.
std::vector<SeenDialog> DialogWatcher::Seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

std::vector<SeenDialog> DialogWatcher::Unexpected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<SeenDialog> out;
    for (const SeenDialog& d : seen_)
        if (!d.expected) out.push_back(d);
    return out;
}

// Counts all recorded boxes that fit, whether or not they were expected or answered; the rule's
// times and answer play no part.
int DialogWatcher::CountMatching(const DialogRule& rule) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const SeenDialog& d) { return rule.Matches(d); }));
}

void DialogWatcher::ClearSeen() {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.clear();
}

// Asks the system afresh instead of looking in seen_, so it needs no lock.
std::vector<HWND> DialogWatcher::OpenBoxes() const { return ProcessTopLevelWindows("#32770", true); }

// The count covers everything in seen_ since the last ClearSeen, not just boxes that appear during
// the call. The condition is tested before the time, so a timeout of 0 still gets one look. The
// unsigned tick difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
bool DialogWatcher::WaitForBoxes(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A box left open has no answer to wait for, so it counts when a leaveOpen rule in
            // force now matches it. After ClearRules such a box no longer counts.
            const size_t done = std::count_if(seen_.begin(), seen_.end(), [&](const SeenDialog& d) {
                if (d.answered) return true;
                for (const DialogRule& r : rules_)
                    if (r.leaveOpen && r.Matches(d)) return true;
                return false;
            });
            if (done >= count) return true;
        }
        if (GetTickCount() - start >= timeoutMs) return false;
        vx::host::PumpMessages(kPollMs);
    }
}

// A non-empty caption takes precedence over the id. It must equal the whole button text without
// ampersands, case included; if several buttons have it, the last one is used.
int DialogWatcher::Answer(HWND box, int id, const std::string& caption) {
    HWND button = nullptr;
    if (!caption.empty()) {
        std::vector<HWND> children;
        EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children)
            if (_stricmp(ClassName(child).c_str(), "Button") == 0 && WithoutAmpersands(WindowText(child)) == caption)
                button = child;
    } else {
        button = GetDlgItem(box, id);
    }
    if (!button) return 0;
    // The id is read before the click, because the click may destroy the button along with its
    // box.
    const int clicked = GetDlgCtrlID(button);
    DWORD_PTR ignored = 0;
    // The button's thread runs the box's loop and handles the click itself.
    if (SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &ignored)) return clicked;
    // The click was not processed within 5 seconds or failed, so the box gets the command that a
    // click would have sent. The id returned then means the command was queued, not that the box
    // has closed.
    const bool posted = PostMessageA(box, WM_COMMAND, MAKEWPARAM(clicked, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return posted ? clicked : 0;
}

void DialogWatcher::Visit(HWND box) {
    SeenDialog d = ReadDialog(box);
    std::optional<DialogRule> rule;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < rules_.size(); ++i) {
            // With times = 1, the second matching box finds uses_ at 1 and falls through to later
            // rules. A negative times sets no limit.
            if ((rules_[i].times >= 0 && uses_[i] >= rules_[i].times) || !rules_[i].Matches(d)) continue;
            ++uses_[i];
            // A copy, so that the lock can go before the click and ClearRules cannot pull the rule
            // away.
            rule = rules_[i];
            break;
        }
    }
    d.expected = rule.has_value();
    if (rule && rule->leaveOpen) {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(d);
        return;
    }
    // An unexpected box is closed the way that changes least.
    int id = IDOK;
    std::string caption;
    if (rule) {
        id = rule->answer;
        caption = rule->answerCaption;
    } else {
        // A box with only Yes and No gets IDNO. When none of the three is there, id stays IDOK,
        // Answer finds no button and the fallback below runs.
        for (int candidate : {IDCANCEL, IDNO, IDOK}) {
            if (std::find(d.buttonIds.begin(), d.buttonIds.end(), candidate) != d.buttonIds.end()) {
                id = candidate;
                break;
            }
        }
    }
    // Recorded before the click: the caller may look as soon as the box is gone.
    size_t index;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(d);
        index = seen_.size() - 1;
    }
    int clicked = Answer(box, id, caption);
    bool asRuled = true;
    // A box that has vanished by itself is no fault of the rule, so only one that still exists
    // goes through the fallback.
    if (clicked == 0 && IsWindow(box)) {
        // The rule's button is not there: close the box anyway (a box left
        // open would hang the test) and let the test fail for it.
        asRuled = false;
        for (int candidate : {IDCANCEL, IDNO, IDOK})
            if ((clicked = Answer(box, candidate)) != 0) break;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The outcome is filled in after the click, so a reader of seen_ may briefly find the box
    // there with answered still false.
    seen_[index].answered = clicked != 0;
    seen_[index].answer = clicked;
    if (!asRuled) seen_[index].expected = false;
}

void DialogWatcher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        lock.unlock();
        // Windows can reuse the handle of a destroyed window. Were the dead ones kept, a new box
        // with the same handle would be taken for a handled one and never answered.
        handled_.erase(std::remove_if(handled_.begin(), handled_.end(), [](HWND h) { return !IsWindow(h); }),
                       handled_.end());
        for (HWND box : ProcessTopLevelWindows("#32770", true)) {
            if (std::find(handled_.begin(), handled_.end(), box) != handled_.end()) continue;
            // Marked before the visit, so a box that stays open, by a leaveOpen rule or a failed
            // click, is not visited again on the next pass.
            handled_.push_back(box);
            Visit(box);
        }
        lock.lock();
        // The wait gives up the mutex while it sleeps, and the predicate ends it at once when
        // stop_ is already set.
        wake_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return stop_; });
    }
}

}  // namespace vx::test
