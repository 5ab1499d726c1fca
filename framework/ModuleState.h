// The module-wide values and flags that the frame, the module's form and
// the exports share: set by ModulCreate before the form exists, read by
// ModulChanged and ModulNr (ExportFunktionen.cpp).
#pragma once
#include <cstdint>

// ---- module-wide values, set by ModulCreate before the form exists ----
extern int32_t Language;     // 1 English, anything else German
extern int32_t OsType;       // running Windows, 1..18
extern int32_t ValidOsMask;  // bit n-1: the tip is valid for OsType n
extern int32_t OsBit;        // bit of the running Windows, 0 when out of range

// ---- state flags, false at load, never reset ----
extern bool ModuleChanged;
extern bool ChangesApplied;
extern bool DefaultsRequested;
extern bool FormShown;
extern bool ModuleEnabled;

// The bit of a Windows index: 1 << (n-1) for 1..18, else 0.
int32_t OsBitFor(int32_t osType);

// 1 when the user asked for the defaults, else 2 (what ModulNr reports).
int32_t DefaultsArgument();
