// The one way the module's code gets a text it shows: by its id, in the
// language of the module's windows (Language), from that language's table
// (forms/GermanTexts.h, forms/EnglishTexts.h).
#pragma once
#include "LanguageTexts.h"
#include "Text.h"

const char* Text(TextId id);
// The text with its %1, %2... replaced by the values, in order.
vx::String Text(TextId id, const vx::String& v1, const vx::String& v2 = {}, const vx::String& v3 = {},
                const vx::String& v4 = {});
