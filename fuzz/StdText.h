// The module's own text types at the targets' boundary: the targets check
// with the standard library's strings.
#pragma once
#include <string>
#include <string_view>

#include "Text.h"

inline std::string Std(const vx::String& text) { return std::string(text.data(), text.size()); }
inline vx::String Vx(std::string_view text) { return vx::String(text.data(), text.size()); }
inline vx::TextView View(std::string_view text) { return vx::TextView(text.data(), text.size()); }
