// Paths as the module's file calls take them: absolute once, so that a
// change of the current directory moves nothing; in UTF-16 where the ANSI
// calls would reach another file; the folder a batch runs in.
#pragma once
#include "Text.h"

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

// The folder a batch file lies in, as a working directory: the path up to
// its last backslash, without trailing backslashes, but a drive's root as
// C:\ and a path that starts with the backslash before its name as \ (the
// root of the current drive).
vx::String FolderOfBatch(const vx::String& path);
