// The words the toolkit shows the user: the folder picker's and the name
// box's labels and buttons, and its error texts. The toolkit knows no
// language; the program gives it the table for the one its window speaks
// (the default is English). A "%1", "%2"... in a pattern stands for the
// value Fill puts there.
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx {

// Own words for a system error code; the system's wording for every code
// that has none here.
struct ReasonWords {
    DWORD code;
    const char* words;
};

struct ToolkitTexts {
    // The folder picker.
    const char* pickerCaption;
    const char* pickerPath;         // "Path:"
    const char* pickerDirectories;  // with its mnemonic: "&Directories:"
    const char* pickerFiles;        // "Files: (*.*)"
    const char* pickerDrives;       // with its mnemonic: "D&rives:"
    const char* pickerHelp;         // with its mnemonic: "&Help"
    // Buttons of the picker and the name box.
    const char* ok;
    const char* cancel;

    // A reason told with a system error code: "<words> (code N)".
    const char* code;                // "code"
    const char* unknownReason;       // a code the system has no wording for
    const ReasonWords* reasons;      // own words for the common codes
    size_t reasonCount;
    const char* noMemory;            // a refused allocation
    const char* textTooLarge;        // %1 the number of characters
    const char* windowNotMade;       // %1 the control
    const char* dialogNotMade;
    // The registry.
    const char* keyNotOpened;        // %1 the key
    const char* keyNotOpen;          // %1 the value
    const char* valueNotRead;        // %1 the value, %2 the key
    const char* valueNotWritten;     // %1 the value, %2 the key
    const char* valueOfOtherType;    // %1 the value, %2 the key, %3 what it holds, %4 what was expected
    const char* typeString;
    const char* typeExpandString;
    const char* typeBinary;
    const char* typeNumber;
    const char* typeStrings;
    const char* typeNumber64;
    const char* typeUnknown;
    // The shell's own results of a start that failed.
    const char* shellNoResources;
    const char* shellNoAssociation;
    const char* shellAssociationIncomplete;
    const char* shellSharing;
    const char* shellNoAnswer;
    const char* shellLibraryMissing;
    // What a screen reader says an image button's default action is.
    const char* pressAction;
};

// The table in use, English unless the program set another.
const ToolkitTexts& Texts();
// The table stays the caller's: it must outlive its use (a static one).
void SetTexts(const ToolkitTexts* texts);
// The toolkit's own English table.
const ToolkitTexts& EnglishToolkitTexts();

// The pattern with %1... replaced by the values, in order.
String Fill(const char* pattern, const String& v1, const String& v2 = {}, const String& v3 = {},
            const String& v4 = {});

}  // namespace vx
