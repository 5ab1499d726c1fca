// The designed layouts of the two forms, as tables.
#pragma once
#include <span>

#include "Form.h"
#include "Layout.h"

namespace forms {

// The tip form frame every module shares.
vx::FormStyle TippTemplateStyle();
std::span<const vx::ControlDef> TippTemplateControls();

// The batch manager: its form, the inherited controls it changes, its own.
vx::FormStyle Vendix73Style();
std::span<const vx::ControlPatch> Vendix73Patches();
std::span<const vx::ControlDef> Vendix73Controls();

// The window id of a batch manager control, by its name; 0 for none.
int Vendix73ControlId(vx::TextView name);

// Picture resources (see Resources.rc).
inline constexpr const char* kImageList1 = "IMAGELIST1";
inline constexpr COLORREF kImageListTransparent = RGB(255, 0, 255);
inline constexpr const char* kFormIcon = "FORMICON";

// The light blue behind the help texts, the batch list, the folder field and
// the editor of both forms.
inline constexpr COLORREF kMemoColor = RGB(237, 242, 252);

}  // namespace forms
