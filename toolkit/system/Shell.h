// Starting files through the Windows shell.
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx {

// ShellExecuteA with the default verb; returns its result (> 32: started).
int ShellStart(HWND owner, const String& file, const String& parameters, const String& directory,
               int show);
// The same by the file's exact name (ShellExecuteW, looked up: a file whose
// name no ANSI call reaches); 0 where the system has no such call.
int ShellStartWide(HWND owner, const WideString& file, const WideString& directory, int show);
// The reason behind a ShellExecute result of 32 or less, in words.
String ShellErrorText(int result);
// The Windows folder, without a trailing backslash.
String WindowsDirectory();

}  // namespace vx
