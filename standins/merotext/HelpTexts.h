#pragma once
// The texts Merotext.dll hands out, by help id and kind
// (2 German help, 4 English help, 5 the registry key of the tip).

namespace merotext {

// Null when the id or the kind is unknown. The texts live as long as the DLL.
const char* FindHelpText(int helpId, int kind) noexcept;

}  // namespace merotext
