// Where the suite's values live in the registry. The suite's key is spelt
// twice because the messages about it show it as it is written: the
// frame's values under HKEY_CURRENT_USER, the module's batch folder
// ("BatchDir") under HKEY_LOCAL_MACHINE.
#pragma once

inline constexpr const char* kTessarineKey = "SOFTWARE\\Merovax\\Tessarine";
inline constexpr const char* kBatchDirKey = "Software\\Merovax\\Tessarine";
inline constexpr const char* kRegeditKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
