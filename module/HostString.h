// Texts from the host arrive in its runtime's reference-counted form: a
// pointer to the characters, the length in the 4 bytes before them, a
// reference count before that; a null pointer is the empty text. We only
// read them and keep copies of our own.
#pragma once
#include "Text.h"

vx::String ReadHostString(const char* text);
