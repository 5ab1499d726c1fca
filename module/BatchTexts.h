// The batch manager's dialog texts in both languages.
#pragma once
#include <string>

struct BatchTexts {
    static std::string DeleteTitle();
    static std::string DeleteQuestion(const std::string& path);
    static std::string SaveTitle();
    static std::string SaveQuestion(const std::string& path);
    static std::string ReplaceQuestion(const std::string& path);
    static std::string NameCaption();
    static std::string NamePrompt();
    static constexpr const char* kNameDefault = ".BAT";
    static std::string MissingName();
    static std::string CutView(const std::string& path);
    static std::string RunFailed(const std::string& path, const std::string& reason);
    static std::string DeleteFailed(const std::string& path, const std::string& reason);
    // The reason when the system reported a deletion that did not happen.
    static std::string StillThere();
};
