// The window classes of the toolkit's own controls, registered for the
// module's instance while any form exists.
#pragma once

namespace vx::WindowClasses {

inline constexpr const char* kForm = "Vx73Form";
inline constexpr const char* kContainer = "Vx73Container";
inline constexpr const char* kSpeedButton = "Vx73SpeedButton";

void Register();
// At unloading: the classes must not outlive the code they point to.
void Unregister();

}  // namespace vx::WindowClasses
