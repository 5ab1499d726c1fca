// The path Run hands to the shell. A batch file is started by the command
// interpreter with its path on the command line, where a text between two
// percent signs is read as a variable and replaced: the path shown would not
// be the path started.
#pragma once
#include "Error.h"

// `path` itself when it holds fewer than two percent signs; else its short
// name when that holds fewer. Otherwise an Error, in the form's language,
// saying why the file is not started: never a path to another file.
vx::Result<vx::String> StartablePath(const vx::String& path);

// For a file started by its UTF-16 name (`path` is how it is shown), which
// has no short name: `path` when the name holds fewer than two percent
// signs, else the same refusal.
vx::Result<vx::String> StartableWidePath(const vx::String& path, const vx::WideString& widePath);
