// The language of the module's windows: every text the module shows,
// the toolkit's own (picker, name box, error reasons) included, follows it.
// Where a text the user sees comes from: the tables in forms/ (by TextId);
// the layouts carry the German ones as designed and Sprache sets every
// caption and hint in the form's language; the toolkit's words are handed
// over here; the help texts come from Merotext.dll.
#pragma once
#include <cstdint>

// Stores `Language` and gives the toolkit its words in that language
// (1 English, every other value German).
void SetLanguage(int32_t language);
