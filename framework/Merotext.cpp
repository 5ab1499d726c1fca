#include "Merotext.h"

std::string HelpText(int helpId, int kind) {
    const char* text = GetHelpText(helpId, kind);
    return text ? std::string(text) : std::string();
}
