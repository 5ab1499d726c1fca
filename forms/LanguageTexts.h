// A text of the module in a language: 1 English, every other value German.
#pragma once
#include <cstdint>

#include "EnglishTexts.h"
#include "GermanTexts.h"

constexpr const char* TextIn(int32_t language, TextId id) {
    return (language == 1 ? kEnglishWords : kGermanWords)[static_cast<int>(id)];
}

// The designed layouts are in German, the host's default language.
constexpr const char* GermanText(TextId id) { return TextIn(0, id); }
