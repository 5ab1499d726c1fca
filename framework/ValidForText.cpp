// The text of the Info box: for which Windows versions the tip is valid.
#include "ValidForText.h"

#include <iterator>

#include "LanguageTexts.h"
#include "WindowsVersions.h"

vx::String ValidForText(int32_t mask, int32_t language) {
    // Bit n names the Windows of index n + 1.
    static constexpr TextId kNames[] = {
        TextId::Windows98,     TextId::Windows98A, TextId::Windows98SecondEdition, TextId::Windows95,
        TextId::Windows95A,    TextId::Windows95B, TextId::Windows95Osr2,          TextId::Windows95Osr21,
        TextId::Windows95Osr25, TextId::WindowsNt, TextId::Windows2000,            TextId::WindowsMe,
        TextId::WindowsXp,
    };
    static_assert(std::size(kNames) == kLastNamedWindows);
    vx::String text = TextIn(language, TextId::ValidFor);
    text += "\r\n\r\n";
    for (int bit = 0; bit < kLastNamedWindows; ++bit)
        if (static_cast<uint32_t>(mask) & (1u << bit)) text += vx::String(TextIn(language, kNames[bit])) + "\r\n";
    return text;
}
