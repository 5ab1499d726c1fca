// A form's designed layout as data: one row per control (kind, parent,
// place, anchors, settings), and for a derived form the rows it changes.
// LoadLayout turns the rows into controls owned by the form; their windows
// are made when the form first needs them.
#pragma once
#include <climits>
#include "Callback.h"
#include <span>
#include "Text.h"

#include "Control.h"
#include "Edit.h"

namespace vx {

class Form;

// HotSpeedButton is no kind of the toolkit's: the program's factory
// (ControlFactory below; the frame's image button) makes its rows.
enum class Kind : unsigned char { Panel, GroupBox, StaticText, Edit, Memo, ListView, SpeedButton, HotSpeedButton };

// Designed places, sizes and numbers fit 16 bits, flags one bit: a row is
// 68 bytes, not 108.
struct ControlDef {
    const char* name;
    Kind kind;
    const char* parent = nullptr;  // nullptr: the form
    short left = 0, top = 0, width = 0, height = 0;
    unsigned char anchors = akLeft | akTop;
    Align align = Align::None;
    short tabOrder = -1;
    COLORREF color = clDefault;
    const FontSpec* font = nullptr;  // nullptr: the form's font
    const char* caption = "";
    const char* hint = "";
    bool showHint : 1 = false;
    bool visible : 1 = true;
    bool enabled : 1 = true;
    short tag = 0;
    short cursor = crDefault;
    bool bevel : 1 = true;          // panels
    EditOptions edit = {};          // edits and memos
    const char* columnCaption = ""; // list views: their one column
    short columnWidth = 0;
    bool sorted : 1 = false;
    bool flat : 1 = false;          // speed buttons
    const char* glyph = nullptr;    // bitmap resource, glyphs side by side
    short numGlyphs = 1;
    short imageIndex = 0;           // image buttons
    short hotImageIndex = 0;
};

// A derived form's change of an inherited control: kKeep leaves a value.
inline constexpr short kKeep = SHRT_MIN;
struct ControlPatch {
    const char* name;
    short left = kKeep, top = kKeep, width = kKeep, height = kKeep;
    short tabOrder = kKeep;
};

// Makes the controls that the toolkit does not know itself.
using ControlFactory = Callback<Control*(const ControlDef&, Component* owner, Control* parent)>;

// Creates the rows' controls on the form, base rows first (changed by the
// patches), then the derived rows; then puts every parent's children in
// their tab order and scales the layout to the screen's resolution
// (Form::ScaleToScreen). Each control's window gets the id kFirstControlId + its
// row's place in that sequence, so tools and tests can find it by name.
// An Error for a row the toolkit cannot make, and for a window Windows
// refuses; the rows before it stay made.
Error LoadLayout(Form& form, std::span<const ControlDef> base, std::span<const ControlPatch> patches,
                std::span<const ControlDef> derived, const ControlFactory& extra);

// The window id LoadLayout gives the control of the row `name`, counted the
// same way; for tools and tests that find a control by its name.
inline constexpr int kFirstControlId = 100;
int ControlIdOf(std::span<const ControlDef> base, std::span<const ControlDef> derived, TextView name);

}  // namespace vx
