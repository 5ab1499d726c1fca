// The suite's help-text library: one function, bound when the module loads.
#pragma once
#include "Text.h"

extern "C" __declspec(dllimport) const char* __stdcall GetHelpText(int helpId, int kind);

// Kinds of help text the frame asks for.
enum HelpTextKind : int { kHelpGerman = 2, kHelpEnglish = 4, kHelpRegistryKey = 5 };

// Our own copy of a help text, taken at once; a null text is an empty one.
vx::String HelpText(int helpId, int kind);
