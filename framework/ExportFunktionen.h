// The two exports that only read the module's flags; the module's own
// three (ModulCreate, ModulFree, ModulSaveChanges) are module/Vendix73.cpp.
#pragma once
#include <cstdint>

extern "C" {
// 0 = no change, 1 = changed and not applied since, 2 = changed and applied.
int32_t ModulChanged();
// 1 = the user asked for the defaults, 2 = not.
int32_t ModulNr();
}
