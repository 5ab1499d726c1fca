// The module's form as bare windows, for a baseline of what the platform
// itself keeps when windows come and go: the same classes (the toolkit's
// own as plain DefWindowProc classes of the test program), styles, places,
// ids, texts (but those of word-wrapping edits), fonts, list columns and row
// counts, made in an activation context from the module's own manifest, as
// the module makes its windows. What a
// cycle of these leaves behind is the platform's (Wine's themed static keeps
// 12 bytes of each, Wine 10's heap keeps whole groups of small blocks); what
// the module leaves beyond it is the module's.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "hostlib/ManifestContext.h"

namespace vx::test::reliability {

// The module's manifest context (made as the benchmark's baseline makes it).
using vx::host::ManifestContext;

class BareForm {
public:
    // The form's windows as they are now, parents before children. False
    // (and why) when a window cannot be copied.
    bool Copy(HWND form, std::string* problem);
    // Makes the windows and their fonts inside `context` (none: nullptr),
    // shows and paints the top one. Allocates nothing of the test's own.
    bool Make(HANDLE context, std::string* problem);
    // Destroys the windows, then the fonts.
    void Destroy();
    size_t Windows() const { return windows_.size(); }
    // "24 windows: 9 Vx73Container, ..., 5 fonts".
    std::string Describe() const;

private:
    struct Window {
        std::string className;
        int parent;  // index into windows_, -1 for the top-level window
        DWORD style, exStyle;
        RECT rect;  // in the parent's client area (the screen for the top)
        std::string text;  // none for a word-wrapping edit (see Copy)
        int id;
        int font;  // index into fonts_, -1 for none
        std::vector<std::string> columns;  // a list view's columns
        std::vector<int> columnWidths;
        int rows;                          // a list view's row count
        DWORD listExStyle;
    };
    void CopyWindow(HWND hwnd, int parent, HWND parentHwnd);

    std::vector<Window> windows_;
    std::vector<LOGFONTA> fonts_;
    std::vector<HWND> made_;       // sized by Copy: Make only fills them in
    std::vector<HFONT> madeFonts_;
};

}  // namespace vx::test::reliability
