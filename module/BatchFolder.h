// Reading the batch folder and its files.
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
// The ANSI text as UTF-16 (the system's code page).
vx::WideString WideText(const vx::String& text);
// How the file calls are to reach a path the list or the user gave in the
// ANSI code page: by `exact` when there is one; by the same name in UTF-16
// when the host switched the ANSI file calls to the OEM code page
// (SetFileApisToOEM) and the path has characters that read differently
// there; else by the path itself (empty).
vx::WideString WideReach(const vx::String& path, const vx::WideString& exact);
// The folder made absolute as the files in it are (a drive as "C:" stands
// for its root); empty for empty.
vx::String AbsoluteFolder(const vx::String& folder);

// The path made absolute against the current directory, once, so that a
// later change of that directory (a picker, the host) cannot move it; the
// path as it is when the system cannot resolve it.
vx::String AbsolutePath(const vx::String& path);

// The whole file as bytes; an Error with the path and the reason otherwise.
// `widePath`, when not empty, is how the file is opened (`path` names it in
// the messages).
vx::Result<vx::String> ReadWholeFile(const vx::String& path, const vx::WideString& widePath = {});

// The folder a batch file lies in, as a working directory: the path up to
// its last backslash, without trailing backslashes, but a drive's root as
// C:\ and a path that starts with the backslash before its name as \ (the
// root of the current drive).
vx::String FolderOfBatch(const vx::String& path);
