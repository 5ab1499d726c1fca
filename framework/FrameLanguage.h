// The language of the module's windows: every text the module shows,
// the toolkit's own (picker, name box, error reasons) included, follows it.
#pragma once
#include <cstdint>

// Stores `Language` and gives the toolkit its words in that language
// (1 English, every other value German).
void SetLanguage(int32_t language);
