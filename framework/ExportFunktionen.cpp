/*
 * Reports the module's flags as numbers; ChangesApplied counts only once ModuleChanged is set.
 */
#include "ExportFunktionen.h"

#include "MainTippU.h"

extern "C" int32_t ModulChanged() {
    if (!ModuleChanged) return 0;
    return ChangesApplied ? 2 : 1;
}

extern "C" int32_t ModulNr() { return DefaultsArgument(); }
