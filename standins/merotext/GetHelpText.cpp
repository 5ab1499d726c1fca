// The one export of Merotext.dll.
#include <windows.h>

#include "HelpTexts.h"

extern "C" const char* __stdcall GetHelpText(int helpId, int kind) {
    return merotext::FindHelpText(helpId, kind);
}
