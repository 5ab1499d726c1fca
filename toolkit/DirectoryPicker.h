// The modal folder picker: starts at `directory` (relative paths against the
// current directory; an unusable or empty one falls back to it), shows the
// open folder as a read-only path, never creates folders, and has a Help
// button when a help context is given. Opening a folder in it makes that the
// process's current directory. True and the full path ("C:\" for a drive
// root, no trailing backslash otherwise) on OK; false on Cancel or close,
// leaving `directory` as it was.
#pragma once
#include <string>

namespace vx {

bool SelectDirectory(std::string& directory, int helpContext);

}  // namespace vx
