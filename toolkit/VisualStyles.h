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
// every CreateWindowEx, dialog and message box of the toolkit.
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

// Held by each form: the context is kept while any form lives, released
// when the last one goes, and made again for the next.
class User {
public:
    User() noexcept;
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;
};

// At unloading: releases the context whatever still counts as using it.
void Release() noexcept;

}  // namespace vx::VisualStyles
