// Text as an edit control holds it and as a file stores it. Pure functions,
// no Windows needed.
#pragma once
#include "Text.h"

namespace vx {

// File bytes as editor text: CR alone, LF alone and CR LF each end a line,
// and every line break becomes CR LF. Nothing after a zero byte is taken;
// `cutAtZero` tells whether there was one.
String ToEditorText(TextView bytes, bool* cutAtZero = nullptr);

// Editor text as file bytes: CR LF between lines, nothing added at the end.
// The same normalising as ToEditorText (an edit control may hold a lone CR
// or LF too); its own name says which way the text goes.
String ToFileBytes(TextView text);

// Breaks lines longer than `maxLine` characters (at the last blank before the
// limit, else at the limit). A word-wrapping edit control lays out a long
// line in time that grows with its square; text of normal lines is unchanged.
String BreakLongLines(TextView text, size_t maxLine = 1024);

}  // namespace vx
