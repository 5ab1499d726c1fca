// Starting files through the Windows shell.
#pragma once
#include <windows.h>

#include <string>

namespace vx {

// ShellExecuteA with the default verb; returns its result (> 32: started).
int ShellStart(HWND owner, const std::string& file, const std::string& parameters, const std::string& directory,
               int show);
// The reason behind a ShellExecute result of 32 or less, in words.
std::string ShellErrorText(int result);
// The Windows folder, without a trailing backslash.
std::string WindowsDirectory();

}  // namespace vx
