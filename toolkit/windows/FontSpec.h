// A font as the layouts give it: face, pixel height (negative: character
// height), weight, character set, colour, and pitch and family (what the
// font mapper falls back on where the face is missing).
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx {

struct FontSpec {
    String name = "Tahoma";
    int height = -11;  // Tahoma 8 pt at 96 dpi
    bool bold = false;
    BYTE charset = ANSI_CHARSET;
    COLORREF color = 0xFF000000;  // the system's window-text colour
    BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;

    bool SameFace(const FontSpec& o) const {
        return name == o.name && height == o.height && bold == o.bold && charset == o.charset &&
               pitchAndFamily == o.pitchAndFamily;
    }
};

}  // namespace vx
