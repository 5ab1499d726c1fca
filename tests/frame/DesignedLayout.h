// The batch manager window as designed at 96 dpi, written out by hand from
// the design (not read from the layout tables the module is built from):
// every control's place in its parent's client area and its anchors.
#pragma once
#include <string_view>

#include "WindowQueries.h"

namespace frame {

enum : unsigned { L = 1, T = 2, R = 4, B = 8 };

struct DesignedControl {
    const char* name;
    const char* parent;  // nullptr: the form
    vx::test::Place place;
    unsigned anchors;    // of controls placed freely; 0 for aligned ones
};

// Client area of the form as designed.
inline constexpr int kClientWidth = 402;
inline constexpr int kClientHeight = 426;

inline constexpr DesignedControl kDesigned[] = {
    {"PanelTopBorder", nullptr, {0, 0, 402, 5}, 0},
    {"PanelBottomBorder", nullptr, {0, 421, 402, 5}, 0},
    {"PanelLeftBorder", nullptr, {0, 5, 5, 416}, 0},
    {"PanelRightBorder", nullptr, {397, 5, 5, 416}, 0},
    {"StaticTextTitle", nullptr, {16, 8, 369, 33}, L | T | R},
    {"MemoHelpD", nullptr, {16, 32, 369, 65}, L | T | R},
    {"MemoHelpUS", nullptr, {16, 32, 369, 65}, L | T | R},
    {"T206_GroupBox_Liste", nullptr, {16, 104, 369, 113}, L | T | R},
    {"T206_Panel_BatListe", "T206_GroupBox_Liste", {332, 14, 36, 98}, 0},
    {"T206_SpeedButton_BatAdd", "T206_Panel_BatListe", {8, 2, 23, 22}, L | T},
    {"T206_SpeedButton_BatDel", "T206_Panel_BatListe", {8, 30, 23, 22}, L | T},
    {"T206_SpeedButton_BatRUN", "T206_Panel_BatListe", {8, 58, 23, 22}, L | T},
    {"T206_ListView_BatListe", "T206_GroupBox_Liste", {1, 14, 331, 98}, 0},
    {"T206_GroupBoxBatVerz", nullptr, {16, 224, 369, 41}, L | T | R},
    {"T206_SpeedButton_BatVerz", "T206_GroupBoxBatVerz", {340, 15, 23, 21}, T | R},
    {"T206_Edit_BatVerz", "T206_GroupBoxBatVerz", {2, 15, 335, 19}, L | T | R},
    {"T206_GroupBox_Batch", nullptr, {16, 272, 369, 97}, L | T | R | B},
    {"T206_Memo", "T206_GroupBox_Batch", {1, 14, 367, 82}, 0},
    {"HotSpeedButtonOK", nullptr, {16, 381, 100, 36}, L | B},
    {"HotSpeedButtonUndo", nullptr, {144, 381, 100, 36}, L | B},
    {"HotSpeedButtonInfo", nullptr, {312, 381, 36, 36}, R | B},
    {"HotSpeedButtonRegistry", nullptr, {350, 381, 36, 36}, R | B},
};

inline const DesignedControl* FindDesigned(std::string_view name) {
    for (const DesignedControl& d : kDesigned)
        if (name == d.name) return &d;
    return nullptr;
}

// The window size that gives the designed client area with the form's
// frame (sizeable border, caption, system menu, minimize box).
inline SIZE DesignedWindowSize() {
    RECT r = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, WS_EX_CONTROLPARENT);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace frame
