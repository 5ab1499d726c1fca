// Undoing one change of a single-line field by hand: where the caret or
// selection was before it, worked out from the texts before and after.
#pragma once
#include "Text.h"

struct TextSelection {
    int start = 0;
    int end = 0;
    bool operator==(const TextSelection&) const = default;
};

// The part that differs is what the change replaced. Text typed or pasted
// over it: that part was selected (or, when empty, the caret stood there).
// Text only taken away: one character deleted forward (the Delete key)
// leaves the caret before it, backwards (Backspace) after it; more than one
// character was a selection, and is selected again.
TextSelection SelectionBeforeChange(const vx::String& before, const vx::String& after, bool deletedForward);
