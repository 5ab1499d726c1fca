// The batch manager's dialog texts that are put together from pieces of
// the text tables (a path, a reason, a name filled in); a text that is one
// table entry as it stands is taken with Text(TextId::...) directly.
#pragma once
#include "LanguageTexts.h"
#include "Text.h"

struct BatchTexts {
    static vx::String DeleteTitle();
    static vx::String DeleteQuestion(const vx::String& path);
    static vx::String SaveTitle();
    static vx::String SaveQuestion(const vx::String& path);
    static vx::String ReplaceQuestion(const vx::String& path);
    static vx::String NameCaption();
    static vx::String NamePrompt();
    static constexpr const char* kNameDefault = GermanText(TextId::NameDefault);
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

    // A save or a read that failed: the start, to which ": <reason>" is
    // added, and the whole texts of the failures with a reason of their own.
    static vx::String CannotSave(const vx::String& path);
    static vx::String CannotRead(const vx::String& path);
    static vx::String ReadOnly(const vx::String& path);
    static vx::String EditorGone(const vx::String& path);
    static vx::String TooLarge(const vx::String& path);
    // The save's new text is left in `kept` (`reason` and `moveReason`: why
    // the replace and the move failed).
    static vx::String NewTextKept(const vx::String& path, const vx::String& reason, const vx::String& moveReason,
                                  const vx::String& kept);
    // Neither the new text nor the old file are in place: where they are.
    static vx::String OldFileAside(const vx::String& path, const vx::String& reason, const vx::String& backReason,
                                   const vx::String& aside, const vx::String& kept);
    static vx::String BatchDirNotStored(const vx::String& reason);
    // Saved under a name the list does not show (it shows "*.bat" only).
    static vx::String SavedUnlisted(const vx::String& path);
    // What the editor group's caption adds when the editor shows a file it
    // may not save: read-only, or only up to a zero byte.
    static vx::String ReadOnlyNote();
    static vx::String CutNote();

    // Renaming the selected file (F2 in the list): the name box, the
    // question before a file of the new name is replaced, and what went wrong.
    static vx::String RenameCaption();
    static vx::String RenamePrompt();
    static vx::String RenameFailed(const vx::String& from, const vx::String& to, const vx::String& reason);
    // A typed name Windows cannot take (NameFault in BatchNames.h): `kind`
    // is the fault's kind, `detail` its character or reserved part.
    static vx::String RenameRefused(const vx::String& from, const vx::String& to, int kind, const vx::String& detail);
};
