// Modal dialogs without resource scripts: the template is put together in
// memory (DLGTEMPLATE with DS_SETFONT, items of the predefined classes) and
// run with DialogBoxIndirectParamA, so a dialog lives in one source file and
// works the same from the module and from a test program.
#pragma once
#include <windows.h>

#include "Error.h"
#include "Vector.h"

namespace vx {

// The predefined window classes of dialog items, by their atoms.
enum class DialogItemClass : WORD {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
    ListBox = 0x0083,
    ScrollBar = 0x0084,
    ComboBox = 0x0085,
};

// One item of a template: its class, id, text, styles (WS_CHILD |
// WS_VISIBLE are added) and place in dialog units.
struct DialogItem {
    DialogItemClass itemClass;
    WORD id;
    const char* text;
    DWORD style;
    short x, y, width, height;
    DWORD exStyle = 0;
};

class DialogTemplate {
public:
    // A captioned, modal-framed popup with a system menu (the close box).
    static constexpr DWORD kModalStyle = DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU;

    // Size in dialog units, which derive from the font; DS_SETFONT is always set.
    DialogTemplate(const char* caption, int width, int height, DWORD style = kModalStyle,
                   const char* fontName = "MS Sans Serif", int pointSize = 8);

    // Appends an item; the order of the calls is the z-order, hence the Tab
    // order and the mnemonics' targets.
    void Add(const DialogItem& item);

    // Runs the dialog modally, `param` reaching the procedure's WM_INITDIALOG
    // as lParam; returns what EndDialog was given, or an Error when the
    // dialog cannot be made.
    Result<INT_PTR> Run(HWND owner, DLGPROC procedure, void* param) const;

private:
    void Put(WORD word);
    void PutDword(DWORD value);
    void PutText(const char* text);
    void AlignToDword();

    Vector<WORD> words_;
    WORD count_ = 0;
};

// Puts a dialog in the middle of its owner, or of the work area when it has
// no visible owner, and keeps it wholly on that monitor's work area.
void CenterDialog(HWND dialog);

// The dialog's font (WM_GETFONT), measured: pixel width and height of a text
// on one line.
SIZE DialogTextExtent(HWND dialog, const String& text);

}  // namespace vx
