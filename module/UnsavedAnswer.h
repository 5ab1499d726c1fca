// What the user answered when an action would drop text the editor holds
// unsaved, kept while that action goes on.
#pragma once
#include <utility>

#include "Error.h"

class UnsavedAnswer {
public:
    // Nothing was unsaved, or the user let it go (No): the action goes on.
    UnsavedAnswer() = default;
    // Cancel, or a save that did not happen: the action does not take place.
    static UnsavedAnswer Stay();
    // Saved (Yes): the action goes on; once it is done, the handler runs
    // OK's last step (ChangesApplied, the host's notification), so that a
    // file the action loads counts as a change first.
    static UnsavedAnswer SavedFirst();
    // Yes, but the save failed: the action does not take place, and the
    // handler ends with the save's error.
    static UnsavedAnswer Failed(vx::Error error);

    explicit operator bool() const { return goOn_; }
    bool Saved() const { return saved_; }
    // Why the action does not take place, when a failure is the reason.
    vx::Error TakeError() { return std::move(error_); }

private:
    bool saved_ = false;
    bool goOn_ = true;
    vx::Error error_;
};
