/*
 * Builds each answer from the default go-on one; Failed starts from Stay, so a failed save also
 * stops the action.
 */
#include "UnsavedAnswer.h"

#include <utility>

UnsavedAnswer UnsavedAnswer::Stay() {
    UnsavedAnswer answer;
    answer.goOn_ = false;
    return answer;
}

UnsavedAnswer UnsavedAnswer::SavedFirst() {
    UnsavedAnswer answer;
    answer.saved_ = true;
    return answer;
}

UnsavedAnswer UnsavedAnswer::Failed(vx::Error error) {
    UnsavedAnswer answer = Stay();
    answer.error_ = std::move(error);
    return answer;
}
