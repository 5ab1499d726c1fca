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
    static std::string Unreadable(const std::string& path);
    static std::string NoFolder();
    static std::string RunFailed(const std::string& path, const std::string& reason);
    static std::string DeleteFailed(const std::string& path, const std::string& reason);
    // A typed name that Windows cannot take for a new file (NameFault in
    // BatchNames.h): what is wrong with it, and that another name is needed.
    static std::string UnusableCharacter(const std::string& path, char c);
    static std::string DeviceName(const std::string& path, const std::string& part);
    static std::string PathTooLong(const std::string& path);
    // The reason when the system reported a deletion that did not happen.
    static std::string StillThere();
};
