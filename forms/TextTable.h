// A language's table of texts: one entry per text id, in the ids' order,
// checked when it is compiled.
#pragma once
#include <array>
#include <cstddef>

#include "TextId.h"

struct TextEntry {
    TextId id;
    const char* text;
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

// True when the table has exactly one entry per id, each at its id's place
// (so that looking a text up is indexing the table).
template <std::size_t N>
consteval bool OneEntryPerId(const TextEntry (&table)[N]) {
    if (N != kTextCount) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].id) != i || table[i].text == nullptr) return false;
    return true;
}

// The texts alone, indexed by id: what the module carries (the ids are
// only there to be checked).
using TextWords = std::array<const char*, kTextCount>;
template <std::size_t N>
consteval TextWords WordsOf(const TextEntry (&table)[N]) {
    TextWords words{};
    for (std::size_t i = 0; i < N && i < kTextCount; ++i) words[i] = table[i].text;
    return words;
}
