// The one-line question box: the caption, a prompt above an edit field that
// holds the default text (selected, or with the caret at a given place and
// nothing selected), OK and Cancel. Returns the edit's text exactly as it is
// on OK (or Enter), the default text on Cancel, Esc or the close box. The box is
// as wide as its prompt needs (a very long prompt wraps) and appears centred on
// its owner, the active window, or on the screen when there is none.
#pragma once
#include <windows.h>

#include "Error.h"

namespace vx {

// caretAt: kSelectAll selects the whole default text (typing replaces it);
// a character position puts the caret there with nothing selected (typing
// goes in before the rest, e.g. a name before its extension). selectTo
// beyond caretAt selects the text between them instead (a name without its
// extension: typing replaces the name and keeps the extension).
inline constexpr int kSelectAll = -1;
// An Error when the box cannot be made.
Result<String> InputBox(const String& caption, const String& prompt, const String& defaultText,
                        int caretAt = kSelectAll, int selectTo = -1);

// Control ids of the box, stable for tests and automation tools. The prompt
// is a static (an ampersand in it marks the edit's mnemonic); the edit comes
// first in the Tab order, then OK (the default button) and Cancel.
namespace InputBoxIds {
constexpr int kPrompt = 1101;
constexpr int kEdit = 1102;
constexpr int kOk = IDOK;
constexpr int kCancel = IDCANCEL;
}  // namespace InputBoxIds

}  // namespace vx
