// Reading the batch folder and its files.
#pragma once
#include "Error.h"
#include "Vector.h"

// Names (without path) of every entry matching `<folder>\*.bat`: files of
// any attribute and folders alike, as the ANSI calls give them (a character
// the ANSI code page cannot hold as "?"). An unreadable or missing folder
// gives none. `fileNames`, when given, gets the names to open, save, run or
// delete the entries by: left empty when every name is usable as it is;
// otherwise one per name, the short name where the name holds such a "?"
// and the file system has one, empty for the others.
vx::Vector<vx::String> ListBatchFiles(const vx::String& folder, vx::Vector<vx::String>* fileNames = nullptr);

// The whole file as bytes; an Error with the path and the reason otherwise.
vx::Result<vx::String> ReadWholeFile(const vx::String& path);

// The folder a batch file lies in, as a working directory: the path up to
// its last backslash, without trailing backslashes, but a drive's root as
// C:\ and a path that starts with the backslash before its name as \ (the
// root of the current drive).
vx::String FolderOfBatch(const vx::String& path);
