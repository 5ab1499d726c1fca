// The text of the Info box: for which Windows versions the tip is valid.
#include "ValidForText.h"

vx::String ValidForText(int32_t mask, int32_t language) {
    static const char* const kNames[] = {
        "Windows 98 Standard Edition",
        "Windows 98 Standard Edition A",
        "Windows 98 Second Edition",
        "Windows 95",
        "Windows 95 A",
        "Windows 95 B",
        "Windows 95 B OEM Service Release 2",
        "Windows 95 B OEM Service Release 2.1",
        "Windows 95 C OEM Service Release 2.5 C",
        "Windows NT",
        "Windows 2000",
        "Windows 98 ME",
        "Windows XP",
    };
    vx::String text = language == 1 ? "Valid for:" : "Gültig für:";
    text += "\r\n\r\n";
    for (int bit = 0; bit < 13; ++bit)
        if (static_cast<uint32_t>(mask) & (1u << bit)) text += vx::String(kNames[bit]) + "\r\n";
    return text;
}
