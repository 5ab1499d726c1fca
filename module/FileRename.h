// The file moves of a rename: by MoveFile, which never replaces a file, in
// UTF-16 where no ANSI name reaches the file, and by a free name of the
// system's making for a change of case or a file put aside.
#pragma once
#include <windows.h>

#include "Error.h"
#include "Text.h"

namespace FileRename {

// The file name at the end of a path (after its last backslash or slash).
vx::String LastPart(const vx::String& path);

// The rename from -> to failed, for the reason of the thread's last error.
vx::Error MoveFailed(const vx::String& from, const vx::String& to);

// A name as the file calls are to take it: in UTF-16 where `wide` is given
// (no ANSI name reaches the file, or the host switched the ANSI calls to
// OEM), else in ANSI.
struct Name {
    const vx::String& ansi;
    const vx::WideString& wide;
};

// MoveFile in the calls the names ask for; FALSE with the last error set.
BOOL Move(const Name& from, const Name& to);

// A free name beside the file, of the system's making (the file it makes
// goes again at once: MoveFile would not replace it); empty when none.
vx::String FreeNameBeside(const vx::String& path);

// MoveFile, which never replaces a file. A change of case only goes by a
// name of its own in the same folder: a file system that ignores case
// takes "a.bat" to "A.bat" as a move onto itself and may keep the old case.
vx::Error MoveTo(const Name& from, const Name& to, bool caseOnly);

}  // namespace FileRename
