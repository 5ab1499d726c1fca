// Listing the batch folder: the names its rows show, and the names the
// file calls reach each entry by.
#pragma once
#include "Error.h"
#include "Vector.h"

// Names (without path) of every entry matching `<folder>\*.bat`: files of
// any attribute and folders alike, as the ANSI calls give them (a character
// the ANSI code page cannot hold as "?"). A folder that is not there, or
// holds no such entry, gives none; any other failure of the search is an
// Error with the folder and the reason. `fileNames`, when given, gets the
// names to open, save, run or delete the entries by: left empty when every
// name is usable as it is; otherwise one per name, the short name where no
// ANSI call reaches the name itself and the file system has one, the exact
// name for the UTF-16 calls where it has none (WideNameOf), kUnreachable
// where not even those are had, empty for the others.
vx::Result<vx::Vector<vx::String>> ListBatchFiles(const vx::String& folder,
                                                  vx::Vector<vx::String>* fileNames = nullptr);

// The file name of an entry that no call reaches: such a row is shown but
// every action on it is refused (a look-alike name would reach another
// file). No file name holds a "*"; the same mark before a name in UTF-8
// stands for an entry only the UTF-16 calls reach.
inline constexpr const char* kUnreachable = "*";
inline bool IsUnreachable(const vx::String& fileName) { return fileName == kUnreachable; }
// The exact name of an entry only the UTF-16 calls reach; empty for others.
vx::WideString WideNameOf(const vx::String& fileName);

