// Small text helpers for checks and failure messages.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vx::test {

// Every line break (CR LF, CR alone, LF alone) as CR LF: how an edit control
// holds a text with lines.
std::string ToCrLf(std::string_view text);

// The bytes in hex ("47 FC 6C ..."), to show umlauts and trailing blanks.
std::string HexBytes(std::string_view bytes);

// UTF-16 to the ANSI code page, as an ANSI window receives it ('?' for what
// the code page cannot hold), and back.
std::string Ansi(std::wstring_view text);
std::wstring WideOf(std::string_view ansi);

// The help text that the help-text library loaded next to the module gives
// for an id and kind; nullopt for a null pointer. Merotext.dll comes from
// the test program's folder and is only mapped during the call (unless the
// module holds it).
std::optional<std::string> LibraryHelpText(int helpId, int kind);

// The screen's pixels per inch (LOGPIXELSX of the screen's device context).
int ScreenDpi();

}  // namespace vx::test
