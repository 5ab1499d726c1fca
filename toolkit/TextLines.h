// Text as an edit control holds it and as a file stores it. Pure functions,
// no Windows needed.
#pragma once
#include <string>
#include <string_view>

namespace vx {

// File bytes as editor text: CR alone, LF alone and CR LF each end a line,
// and every line break becomes CR LF. Nothing after a zero byte is taken;
// `cutAtZero` tells whether there was one.
std::string ToEditorText(std::string_view bytes, bool* cutAtZero = nullptr);

// Editor text as file bytes: CR LF between lines, nothing added at the end.
std::string ToFileBytes(std::string_view text);

// Breaks lines longer than `maxLine` characters (at the last blank before the
// limit, else at the limit). A word-wrapping edit control lays out a long
// line in time that grows with its square; text of normal lines is unchanged.
std::string BreakLongLines(std::string_view text, size_t maxLine = 1024);

}  // namespace vx
