// Writing a batch file so that a failure never costs the old one: the text
// goes to a new file in the same folder first, and only once all of it is
// on disk does that file take the old one's place (with its attributes).
#pragma once
#include <string>

// Throws an Error naming the path and the reason; leaves no file behind.
void SaveBatchFile(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);
