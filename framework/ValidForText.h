// The text of the Info box: the Windows versions a tip is valid for.
#pragma once
#include <cstdint>

#include "Text.h"

// The text of the Info box for a mask and language.
vx::String ValidForText(int32_t mask, int32_t language);
