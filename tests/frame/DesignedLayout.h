// The batch manager window as designed at 96 dpi, written out by hand from
// the design (not read from the layout tables the module is built from):
// every control's place in its parent's client area and its anchors. An
// aligned control in a group box fills the group's client area inside its
// two-pixel frame and below its caption (13 pixels high).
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
    {"T206_Panel_BatListe", "T206_GroupBox_Liste", {331, 15, 36, 96}, 0},
    {"T206_SpeedButton_BatAdd", "T206_Panel_BatListe", {8, 2, 23, 22}, L | T},
    {"T206_SpeedButton_BatDel", "T206_Panel_BatListe", {8, 30, 23, 22}, L | T},
    {"T206_SpeedButton_BatRUN", "T206_Panel_BatListe", {8, 58, 23, 22}, L | T},
    {"T206_ListView_BatListe", "T206_GroupBox_Liste", {2, 15, 329, 96}, 0},
    {"T206_GroupBoxBatVerz", nullptr, {16, 224, 369, 41}, L | T | R},
    {"T206_SpeedButton_BatVerz", "T206_GroupBoxBatVerz", {340, 15, 23, 21}, T | R},
    {"T206_Edit_BatVerz", "T206_GroupBoxBatVerz", {2, 15, 335, 19}, L | T | R},
    {"T206_GroupBox_Batch", nullptr, {16, 272, 369, 97}, L | T | R | B},
    {"T206_Memo", "T206_GroupBox_Batch", {2, 15, 365, 80}, 0},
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

// Where a control is once the form's client area is dx wider and dy higher
// than designed: anchored on both sides it grows, anchored on the far side
// only it moves; an aligned one follows its parent (the border strips,
// the list's button panel, and what fills a group).
inline vx::test::Place PlaceAfterResize(const DesignedControl& d, int dx, int dy) {
    int gx = dx, gy = dy;  // how much the parent grew
    if (d.parent) {
        const DesignedControl* parent = FindDesigned(d.parent);
        const unsigned a = parent && !parent->parent ? parent->anchors : 0;
        gx = (a & L) && (a & R) ? dx : 0;
        gy = (a & T) && (a & B) ? dy : 0;
    }
    vx::test::Place p = d.place;
    const std::string_view name = d.name;
    if (d.anchors == 0) {
        if (name == "PanelTopBorder") p.width += gx;
        else if (name == "PanelBottomBorder") p.top += gy, p.width += gx;
        else if (name == "PanelLeftBorder") p.height += gy;
        else if (name == "PanelRightBorder") p.left += gx, p.height += gy;
        else if (name == "T206_Panel_BatListe") p.left += gx, p.height += gy;
        else p.width += gx, p.height += gy;  // the list view, the editor
        return p;
    }
    if (d.anchors & R) ((d.anchors & L) ? p.width : p.left) += gx;
    if (d.anchors & B) ((d.anchors & T) ? p.height : p.top) += gy;
    return p;
}

// The window size that gives the designed client area with the form's
// frame (sizeable border, caption, system menu, minimize box).
inline SIZE DesignedWindowSize() {
    RECT r = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, WS_EX_CONTROLPARENT);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace frame
