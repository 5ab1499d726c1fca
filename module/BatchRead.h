// Reading a batch file whole.
#pragma once
#include "Error.h"
#include "Text.h"

// The whole file as bytes; an Error with the path and the reason otherwise.
// `widePath`, when not empty, is how the file is opened (`path` names it in
// the messages).
vx::Result<vx::String> ReadWholeFile(const vx::String& path, const vx::WideString& widePath = {});
