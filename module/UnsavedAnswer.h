// What the user answered when an action would drop text the editor holds
// unsaved, kept while that action goes on.
#pragma once
#include <utility>

#include "Error.h"

class TFormVendix73;

class UnsavedAnswer {
public:
    // Nothing was unsaved, or the user let it go (No): the action goes on.
    UnsavedAnswer() = default;
    // Cancel, or a save that did not happen: the action does not take place.
    static UnsavedAnswer Stay();
    // Saved (Yes): the action goes on, and the base OK step follows it.
    static UnsavedAnswer Saved(TFormVendix73* form);
    // Yes, but the save failed: the action does not take place, and the
    // handler ends with the save's error.
    static UnsavedAnswer Failed(vx::Error error);

    UnsavedAnswer(UnsavedAnswer&& other) noexcept
        : savedBy_(other.savedBy_), goOn_(other.goOn_), error_(std::move(other.error_)) {
        other.savedBy_ = nullptr;
    }
    UnsavedAnswer(const UnsavedAnswer&) = delete;
    UnsavedAnswer& operator=(const UnsavedAnswer&) = delete;
    UnsavedAnswer& operator=(UnsavedAnswer&&) = delete;
    // After a save: ChangesApplied and the host's notification, as after OK,
    // once the action is done (a file it loads counts as a change first).
    ~UnsavedAnswer();

    explicit operator bool() const { return goOn_; }
    // Why the action does not take place, when a failure is the reason.
    vx::Error TakeError() { return std::move(error_); }

private:
    TFormVendix73* savedBy_ = nullptr;
    bool goOn_ = true;
    vx::Error error_;
};
