// The questions that keep the user's work: text in the editor that an
// action would drop, and a file that another program changed since it was
// opened. Both are asked under the save confirmation's title.
#pragma once
#include "Text.h"

struct UnsavedTexts {
    static vx::String ChangedFile(const vx::String& path);
    static vx::String UnsavedNewBatch();
    static vx::String ChangedElsewhere(const vx::String& path);
};
