/*
 * Wraps GetHelpText so that callers hold a vx::String, not the library's pointer.
 */
#include "Merotext.h"

vx::String HelpText(int helpId, int kind) {
    const char* text = GetHelpText(helpId, kind);
    return text ? vx::String(text) : vx::String();
}
