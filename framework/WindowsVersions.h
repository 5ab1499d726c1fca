// The running Windows as the host numbers it (OsType, the form's tag): 1 to
// 18, in the order of the Info box's names (ValidForText); 14 to 18 have no
// name there. The tip's mask has bit n-1 for index n (OsBitFor).
#pragma once
#include <cstdint>

enum WindowsIndex : int32_t {
    kWindows98 = 1,
    kWindows98A,
    kWindows98SecondEdition,
    kWindows95,
    kWindows95A,
    kWindows95B,
    kWindows95Osr2,
    kWindows95Osr21,
    kWindows95Osr25C,
    kWindowsNt,  // 10
    kWindows2000,
    kWindowsMe,
    kWindowsXp,  // 13, the last one named
    kLastNamedWindows = kWindowsXp,
    kLastWindowsIndex = 18,
};
