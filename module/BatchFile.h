// Writing a batch file so that a failure never costs the old one: the text
// goes to a new file in the same folder first, and only once all of it is
// on disk does that file take the old one's place (with its attributes).
#pragma once
#include "Error.h"

// Whether a save may take the place of a file that is there. A new batch is
// written only where no file is, unless the user said to replace it: a check
// that went wrong cannot make it replace one unasked.
enum class SaveMode { Replace, CreateNew };

// Returns an Error naming the path and the reason; leaves no file behind.
// `widePath`, when not empty, is the file's exact name for the UTF-16 calls
// (no ANSI name reaches it); `path` names it in the messages and gives the
// folder for the temporary file.
vx::Error SaveBatchFile(const vx::String& path, const vx::String& bytes, SaveMode mode = SaveMode::Replace,
                        const vx::WideString& widePath = {});

bool FileExists(const vx::String& path, const vx::WideString& widePath = {});
// The file's attributes, INVALID_FILE_ATTRIBUTES when they cannot be had.
unsigned long FileAttributes(const vx::String& path, const vx::WideString& widePath = {});
// False only when the system says that nothing is there: a check that
// cannot tell counts as a file that may be replaced.
bool MayExist(const vx::String& path, const vx::WideString& widePath = {});
