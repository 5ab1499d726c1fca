// The look of Common Controls 6 for the module's own windows, without
// changing the host's. The module carries an isolation-aware manifest
// (resource 2) that asks for Common Controls 6; windows made while a
// Scope is alive come from the activation context built from it. Windows
// without activation contexts (95 to 2000) skip all of it: the controls
// then look as they always did.
#pragma once
#include <windows.h>

namespace vx::VisualStyles {

// Activates the module's context for the scope's lifetime; put one around
// every tree of windows, dialog and message box of the toolkit. The
// context is made at the first scope and kept, as a program's own manifest
// gives its process one: made again for each form, it cost more than all
// the form's activations (0.8 ms under Wine against 0.2 us each).
class Scope {
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

// At unloading: releases the context (unless a scope is still alive).
void Release() noexcept;

}  // namespace vx::VisualStyles
