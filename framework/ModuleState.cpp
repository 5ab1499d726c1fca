/*
 * Defines the state that the frame and the exports share, with two small conversions.
 */
#include "ModuleState.h"

#include "WindowsVersions.h"

int32_t Language = 0;
int32_t OsType = 0;
int32_t ValidOsMask = 0;
int32_t OsBit = 0;

bool ModuleChanged = false;
bool ChangesApplied = false;
bool DefaultsRequested = false;
bool FormShown = false;
bool ModuleEnabled = false;

// Index 18 gives 1 << 17; the 0 matches no mask.
int32_t OsBitFor(int32_t osType) {
    return (osType >= kWindows98 && osType <= kLastWindowsIndex) ? (int32_t{1} << (osType - 1)) : 0;
}

int32_t DefaultsArgument() { return DefaultsRequested ? 1 : 2; }
