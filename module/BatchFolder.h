// Reading the batch folder and its files.
#pragma once
#include <string>
#include <vector>

// Names (without path) of every entry matching `<folder>\*.bat`: files of
// any attribute and folders alike. An unreadable or missing folder gives none.
std::vector<std::string> ListBatchFiles(const std::string& folder);

// The whole file as bytes; an Error with the path and the reason otherwise.
std::string ReadWholeFile(const std::string& path);

// The folder a batch file lies in, as a working directory: the path up to
// its last backslash, without trailing backslashes, but a drive's root as
// C:\ and a path that starts with the backslash before its name as \ (the
// root of the current drive).
std::string FolderOfBatch(const std::string& path);
