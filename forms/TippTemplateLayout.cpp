#include "FormLayouts.h"

namespace forms {

using namespace vx;

namespace {
const COLORREF kBorderBlue = RGB(140, 170, 230);
const FontSpec kTitleFont = {"Tahoma", -12, true, ANSI_CHARSET, RGB(1, 72, 178)};

constexpr EditOptions kHelpMemo = {.multiLine = true, .readOnly = true, .vScroll = true, .tabStop = false};

// The border panels meet without overlapping: top and bottom take 5 each, which leaves 426 - 5 - 5
// = 416 for the sides, and the right one starts at 292 - 5 = 287. MemoHelpD and MemoHelpUS share
// one rectangle, so one of them has to be hidden; the German one starts visible. Each picture
// button pairs an even image with the odd one after it for hovering: 0/1, 2/3, 4/5, 6/7.
const ControlDef kControls[] = {
    {.name = "PanelRightBorder", .kind = Kind::Panel, .left = 287, .top = 5, .width = 5, .height = 416,
     .align = Align::Right, .tabOrder = 0, .color = kBorderBlue, .bevel = false},
    {.name = "PanelLeftBorder", .kind = Kind::Panel, .left = 0, .top = 5, .width = 5, .height = 416,
     .align = Align::Left, .tabOrder = 1, .color = kBorderBlue, .bevel = false},
    {.name = "PanelTopBorder", .kind = Kind::Panel, .left = 0, .top = 0, .width = 292, .height = 5,
     .align = Align::Top, .tabOrder = 2, .color = kBorderBlue, .bevel = false},
    {.name = "PanelBottomBorder", .kind = Kind::Panel, .left = 0, .top = 421, .width = 292, .height = 5,
     .align = Align::Bottom, .tabOrder = 3, .color = kBorderBlue, .bevel = false},
    {.name = "MemoHelpD", .kind = Kind::Memo, .left = 16, .top = 32, .width = 259, .height = 105,
     .anchors = akLeft | akTop | akRight, .tabOrder = 4, .color = kMemoColor, .edit = kHelpMemo},
    {.name = "StaticTextTitle", .kind = Kind::StaticText, .left = 16, .top = 8, .width = 257, .height = 33,
     .anchors = akLeft | akTop | akRight, .tabOrder = 5, .font = &kTitleFont},
    {.name = "MemoHelpUS", .kind = Kind::Memo, .left = 16, .top = 32, .width = 259, .height = 105,
     .anchors = akLeft | akTop | akRight, .tabOrder = 6, .color = kMemoColor, .visible = false,
     .edit = kHelpMemo},
    {.name = "HotSpeedButtonOK", .kind = Kind::HotSpeedButton, .left = 16, .top = 381, .width = 36, .height = 36,
     .anchors = akLeft | akBottom, .showHint = true, .cursor = crHandPoint, .imageIndex = 0, .hotImageIndex = 1},
    {.name = "HotSpeedButtonUndo", .kind = Kind::HotSpeedButton, .left = 56, .top = 381, .width = 36,
     .height = 36, .anchors = akLeft | akBottom, .showHint = true, .cursor = crHandPoint, .imageIndex = 2,
     .hotImageIndex = 3},
    {.name = "HotSpeedButtonInfo", .kind = Kind::HotSpeedButton, .left = 200, .top = 381, .width = 36,
     .height = 36, .anchors = akRight | akBottom, .showHint = true, .cursor = crHandPoint, .imageIndex = 4,
     .hotImageIndex = 5},
    {.name = "HotSpeedButtonRegistry", .kind = Kind::HotSpeedButton, .left = 240, .top = 381, .width = 36,
     .height = 36, .anchors = akRight | akBottom, .showHint = true, .cursor = crHandPoint, .imageIndex = 6,
     .hotImageIndex = 7},
};
}  // namespace

// Vendix73Style starts from this style, so a change here also reaches the batch manager, except
// where that sets its own values.
FormStyle TippTemplateStyle() {
    FormStyle s;
    s.border = BorderStyle::Single;
    s.clientWidth = 292;
    s.clientHeight = 426;
    s.color = RGB(255, 255, 255);
    s.font = FontSpec{"Tahoma", -11, false, ANSI_CHARSET, clDefault};
    s.iconResource = kFormIcon;
    return s;
}

std::span<const ControlDef> TippTemplateControls() { return kControls; }

}  // namespace forms
