#include "FormLayouts.h"

#include "LanguageTexts.h"

namespace forms {

using namespace vx;

namespace {
// Batch code lines up in columns: where "Courier" is missing at this size,
// the font mapper keeps to a fixed-pitch face of the modern family.
const FontSpec kEditorFont = {"Courier", -11, false, ANSI_CHARSET, clDefault, FIXED_PITCH | FF_MODERN};

// Without word wrap a long batch command stays on one line, so the horizontal scroll bar is needed
// to reach its end.
constexpr EditOptions kEditor = {.multiLine = true, .vScroll = true, .hScroll = true, .wordWrap = false,
                                 .oemConvert = true};

// A patch names a control of the shared table and gives just the fields that differ. The help
// memos now end at 32 + 65 = 97, clear of the list box at 104. The right border moves to 402 - 5 =
// 397. OK grows to span 16 to 116, so Undo has to move from 56 to 144.
const ControlPatch kPatches[] = {
    {.name = "HotSpeedButtonOK", .width = 100},
    {.name = "HotSpeedButtonUndo", .left = 144, .width = 100},
    {.name = "HotSpeedButtonInfo", .left = 312},
    {.name = "HotSpeedButtonRegistry", .left = 350},
    {.name = "StaticTextTitle", .width = 369},
    {.name = "MemoHelpD", .width = 369, .height = 65, .tabOrder = 9},
    {.name = "MemoHelpUS", .width = 369, .height = 65},
    {.name = "PanelTopBorder", .width = 402, .tabOrder = 7},
    {.name = "PanelBottomBorder", .width = 402, .tabOrder = 8},
    {.name = "PanelRightBorder", .left = 397},
};

const ControlDef kControls[] = {
    {.name = "T206_GroupBox_Batch", .kind = Kind::GroupBox, .left = 16, .top = 272, .width = 369, .height = 97,
     .anchors = akLeft | akTop | akRight | akBottom, .tabOrder = 2, .caption = GermanText(TextId::EditorGroup),
     .visible = false},
    {.name = "T206_Memo", .kind = Kind::Memo, .parent = "T206_GroupBox_Batch", .left = 1, .top = 14,
     .width = 367, .height = 82, .align = Align::Client, .tabOrder = 0, .color = kMemoColor,
     .font = &kEditorFont, .edit = kEditor},
    {.name = "T206_GroupBox_Liste", .kind = Kind::GroupBox, .left = 16, .top = 104, .width = 369, .height = 113,
     .anchors = akLeft | akTop | akRight, .tabOrder = 3, .caption = GermanText(TextId::ListGroup)},
    {.name = "T206_Panel_BatListe", .kind = Kind::Panel, .parent = "T206_GroupBox_Liste", .left = 332,
     .top = 14, .width = 36, .height = 98, .align = Align::Right, .tabOrder = 0, .bevel = false},
    {.name = "T206_SpeedButton_BatAdd", .kind = Kind::SpeedButton, .parent = "T206_Panel_BatListe", .left = 8,
     .top = 2, .width = 23, .height = 22, .hint = GermanText(TextId::AddHint), .showHint = true, .tag = 206,
     .flat = true, .glyph = "GLYPH_BATADD", .numGlyphs = 2},
    {.name = "T206_SpeedButton_BatDel", .kind = Kind::SpeedButton, .parent = "T206_Panel_BatListe", .left = 8,
     .top = 30, .width = 23, .height = 22, .hint = GermanText(TextId::DeleteHint), .showHint = true,
     .enabled = false, .tag = 206, .flat = true, .glyph = "GLYPH_BATDEL", .numGlyphs = 2},
    {.name = "T206_SpeedButton_BatRUN", .kind = Kind::SpeedButton, .parent = "T206_Panel_BatListe", .left = 8,
     .top = 58, .width = 23, .height = 22, .hint = GermanText(TextId::RunHint), .showHint = true,
     .enabled = false, .tag = 206, .flat = true, .glyph = "GLYPH_BATRUN", .numGlyphs = 2},
    {.name = "T206_ListView_BatListe", .kind = Kind::ListView, .parent = "T206_GroupBox_Liste", .left = 1,
     .top = 14, .width = 331, .height = 98, .align = Align::Client, .tabOrder = 1, .color = kMemoColor,
     .columnCaption = GermanText(TextId::ListColumn), .columnWidth = 120, .sorted = true},
    {.name = "T206_GroupBoxBatVerz", .kind = Kind::GroupBox, .left = 16, .top = 224, .width = 369, .height = 41,
     .anchors = akLeft | akTop | akRight, .tabOrder = 4, .caption = GermanText(TextId::FolderGroup)},
    {.name = "T206_SpeedButton_BatVerz", .kind = Kind::SpeedButton, .parent = "T206_GroupBoxBatVerz",
     .left = 340, .top = 15, .width = 23, .height = 21, .anchors = akTop | akRight,
     .hint = GermanText(TextId::FolderButtonHint), .showHint = true, .tag = 206, .flat = true,
     .glyph = "GLYPH_BATVERZ", .numGlyphs = 2},
    {.name = "T206_Edit_BatVerz", .kind = Kind::Edit, .parent = "T206_GroupBoxBatVerz", .left = 2, .top = 15,
     .width = 335, .height = 19, .anchors = akLeft | akTop | akRight, .tabOrder = 0, .color = kMemoColor},
};
}  // namespace

// The client height stays at the inherited 426; 410 by 460 is the designed size of the whole
// window.
FormStyle Vendix73Style() {
    FormStyle s = TippTemplateStyle();
    s.border = BorderStyle::Sizeable;
    s.clientWidth = 402;  // a window 410 wide
    s.designedWidth = 410;
    s.designedHeight = 460;
    return s;
}

std::span<const ControlPatch> Vendix73Patches() { return kPatches; }
std::span<const ControlDef> Vendix73Controls() { return kControls; }

// Looks through both tables, since the form consists of inherited controls as well as its own.
int Vendix73ControlId(vx::TextView name) { return ControlIdOf(TippTemplateControls(), kControls, name); }

}  // namespace forms
