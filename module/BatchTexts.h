// The batch manager's dialog texts in both languages.
#pragma once
#include "Text.h"

struct BatchTexts {
    static vx::String DeleteTitle();
    static vx::String DeleteQuestion(const vx::String& path);
    static vx::String SaveTitle();
    static vx::String SaveQuestion(const vx::String& path);
    static vx::String ReplaceQuestion(const vx::String& path);
    static vx::String NameCaption();
    static vx::String NamePrompt();
    static constexpr const char* kNameDefault = ".BAT";
    static vx::String MissingName();
    static vx::String CutView(const vx::String& path);
    static vx::String Unreadable(const vx::String& path);
    static vx::String NoFolder();
    static vx::String RunFailed(const vx::String& path, const vx::String& reason);
    static vx::String DeleteFailed(const vx::String& path, const vx::String& reason);
    // A typed name that Windows cannot take for a new file (NameFault in
    // BatchNames.h): what is wrong with it, and that another name is needed.
    static vx::String UnusableCharacter(const vx::String& path, char c);
    static vx::String DeviceName(const vx::String& path, const vx::String& part);
    static vx::String PathTooLong(const vx::String& path);
    // A row whose name no ANSI call reaches (no short name to reach it by).
    static vx::String Unreachable(const vx::String& path);
    // The start of the message when searching the folder failed; the
    // system's reason follows.
    static vx::String ListingFailed(const vx::String& folder);
    // The reason when the system reported a deletion that did not happen.
    static vx::String StillThere();
};
