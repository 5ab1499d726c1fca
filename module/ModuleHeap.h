// The module's own heap (made in PluginCFunctions.cpp, whose malloc and free
// take from it): started by the DLL's entry point (PluginRuntime.cpp) before
// anything allocates, ended after the last destructor when the host frees
// the module.
#pragma once

bool StartModuleHeap();
void EndModuleHeap();
