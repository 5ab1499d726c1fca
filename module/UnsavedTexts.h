// The questions that keep the user's work: text in the editor that an
// action would drop, and a file that another program changed since it was
// opened. Both are asked under the save confirmation's title.
#pragma once
#include <string>

struct UnsavedTexts {
    static std::string ChangedFile(const std::string& path);
    static std::string UnsavedNewBatch();
    static std::string ChangedElsewhere(const std::string& path);
};
