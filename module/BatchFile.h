// Writing a batch file so that a failure never costs the old one: the text
// goes to a new file in the same folder first, and only once all of it is
// on disk does that file take the old one's place (with its attributes).
#pragma once
#include "Error.h"

// Returns an Error naming the path and the reason; leaves no file behind.
vx::Error SaveBatchFile(const vx::String& path, const vx::String& bytes);

bool FileExists(const vx::String& path);
