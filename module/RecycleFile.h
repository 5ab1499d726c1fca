// Deleting a batch file so that the user can get it back: into the Recycle
// Bin where its drive has one, deleted for good where it has none.
#pragma once
#include <windows.h>

#include "Text.h"

// Moves the file at `path` (absolute) into the Recycle Bin, or deletes it
// where that cannot be: the drive has no Recycle Bin, or the shell could not
// move it. The module has asked already, so the shell asks nothing and
// shows nothing. A read-only file or a folder is left to DeleteFile, which
// refuses them as before (the shell would put a read-only file into the bin
// without a word). `widePath`, when not empty, is how the UTF-16 calls
// reach the file (no ANSI name does). ERROR_SUCCESS, or DeleteFile's error;
// whether the file is really gone is for the caller to look at.
DWORD RecycleOrDelete(HWND owner, const vx::String& path, const vx::WideString& widePath = {});
