// Errors of Windows calls in words: the system's own, or the toolkit's
// where it has better ones (ToolkitTexts.h).
#pragma once
#include <windows.h>

#include "Error.h"
#include "Text.h"

namespace vx {

// The system's own wording for an error code, without the trailing line break.
String SystemMessage(DWORD code);

// The reason for a code in words, in the language of the toolkit's texts
// where they have words for it (ToolkitTexts.h), else the system's, then
// the code: "<words> (code N)".
String ReasonText(DWORD code);

// "<what>: <reason> (code N)." for a code, or for the calling thread's last error.
Error SystemError(const String& what, DWORD code);
Error LastError(const String& what);
// What a refused allocation ends in (ToolkitTexts::noMemory); it needs no
// memory of its own.
Error NoMemory();

}  // namespace vx
