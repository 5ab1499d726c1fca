/*
 * Holds the built-in English table and a pointer to the table in use, which the rest of the
 * toolkit reads through Texts. Fill then puts values into the patterns found there. A table set by
 * the program replaces the English one as a whole, with no fallback for single entries.
 */
#include "ToolkitTexts.h"

namespace vx {

namespace {

// Filled by position, so the order must match the struct: two swapped strings would still compile.
// The nullptr and 0 are an empty reasons list, which sends ReasonText to the system's wording.
constexpr ToolkitTexts kEnglish = {
    "Select Directory", "Path:", "&Directories:", "Files: (*.*)", "D&rives:", "&Help", "OK", "Cancel",
    "code", "unknown error", nullptr, 0,
    "Not enough memory to finish this command.",
    "The text of %1 characters is more than this edit field can hold.",
    "Cannot create the window of %1",
    "The dialog could not be opened",
    "Cannot open the registry key %1",
    "The registry key for the value \"%1\" is not open.",
    "Cannot read the registry value \"%1\" in %2",
    "Cannot write the registry value \"%1\" in %2",
    "The registry value \"%1\" in %2 holds %3; %4 was expected.",
    "a string (REG_SZ)", "an expandable string (REG_EXPAND_SZ)", "binary data (REG_BINARY)",
    "a 32-bit number (REG_DWORD)", "a list of strings (REG_MULTI_SZ)", "a 64-bit number (REG_QWORD)",
    "data of an unknown type",
    "the system is out of memory or resources", "no program is associated with this kind of file",
    "the file association is incomplete", "a sharing violation occurred", "the program did not answer the shell",
    "a library the shell needs was not found",
    "Press",
};

// Stays non-null, as SetTexts turns null back into the English table; Texts relies on that.
const ToolkitTexts* g_texts = &kEnglish;

}  // namespace

const ToolkitTexts& Texts() { return *g_texts; }
void SetTexts(const ToolkitTexts* texts) { g_texts = texts ? texts : &kEnglish; }
const ToolkitTexts& EnglishToolkitTexts() { return kEnglish; }

String Fill(const char* pattern, const String& v1, const String& v2, const String& v3, const String& v4) {
    const String* values[] = {&v1, &v2, &v3, &v4};
    String out;
    for (const char* p = pattern; *p; ++p) {
        // Inserted values are not scanned again, so a value name containing "%2" appears as it is.
        // A percent sign before anything but 1 to 4, or at the end, is copied.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '4') {
            out += *values[p[1] - '1'];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace vx
