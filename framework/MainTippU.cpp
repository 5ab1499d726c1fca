#include "MainTippU.h"

#include "Application.h"
#include "Dialogs.h"
#include "FormLayouts.h"
#include "Merotext.h"
#include "Registry.h"
#include "TextLines.h"

TfrmTippTemplate::TfrmTippTemplate(const vx::FormStyle& style, std::span<const vx::ControlPatch> patches,
                                   std::span<const vx::ControlDef> derived)
    : vx::Form(style) {
    SetName("frmTippTemplate");
    SetCaption("frmTippTemplate");

    ImageList1 = new vx::ImageList(this, 32, 32);
    ImageList1->SetName("ImageList1");
    ImageList1->LoadStrip(vx::Application::Instance(), forms::kImageList1, forms::kImageListTransparent);

    PopupMenu1 = new vx::PopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    PopupMenu1->SetImages(ImageList1);
    Fensterwechseln1 = new vx::MenuItem(this);
    Fensterwechseln1->SetName("Fensterwechseln1");
    Fensterwechseln1->caption = "Fenster wechseln";
    Fensterwechseln1->shortCut = VK_F12;
    PopupMenu1->Add(Fensterwechseln1);
    SetPopupMenu(PopupMenu1);

    vx::LoadLayout(*this, forms::TippTemplateControls(), patches, derived,
                   [this](const vx::ControlDef& d, vx::Component* owner, vx::Control* parent) -> vx::Control* {
                       if (d.kind != vx::Kind::HotSpeedButton) return nullptr;
                       auto* b = new THotSpeedButton(owner, parent);
                       b->SetImageList(ImageList1);
                       b->SetImageIndex(d.imageIndex);
                       b->SetHotImageIndex(d.hotImageIndex);
                       return b;
                   });

    // The title's box reaches into the help text's; the help text stays on top.
    if (auto* title = Find<vx::Control>("StaticTextTitle"))
        title->SendToBack();

    PanelRightBorder = Find<vx::Panel>("PanelRightBorder");
    PanelLeftBorder = Find<vx::Panel>("PanelLeftBorder");
    PanelTopBorder = Find<vx::Panel>("PanelTopBorder");
    PanelBottomBorder = Find<vx::Panel>("PanelBottomBorder");
    MemoHelpD = Find<vx::Memo>("MemoHelpD");
    StaticTextTitle = Find<vx::StaticText>("StaticTextTitle");
    MemoHelpUS = Find<vx::Memo>("MemoHelpUS");
    HotSpeedButtonOK = Find<THotSpeedButton>("HotSpeedButtonOK");
    HotSpeedButtonUndo = Find<THotSpeedButton>("HotSpeedButtonUndo");
    HotSpeedButtonInfo = Find<THotSpeedButton>("HotSpeedButtonInfo");
    HotSpeedButtonRegistry = Find<THotSpeedButton>("HotSpeedButtonRegistry");

    HotSpeedButtonOK->onClick = [this] { HotSpeedButtonOKClick(HotSpeedButtonOK); };
    HotSpeedButtonUndo->onClick = [this] { HotSpeedButtonUndoClick(HotSpeedButtonUndo); };
    HotSpeedButtonInfo->onClick = [this] { HotSpeedButtonInfoClick(HotSpeedButtonInfo); };
    HotSpeedButtonRegistry->onClick = [this] { HotSpeedButtonRegistryClick(HotSpeedButtonRegistry); };
    Fensterwechseln1->onClick = [this] { Fensterwechseln1Click(Fensterwechseln1); };
    onShow = [this] { FormShow(this); };
}

void TfrmTippTemplate::AfterConstruction() {
    vx::Application::Guard([this] { FormCreate(this); });
}

namespace {
bool IsStandardDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi == 96;
}
}  // namespace

void TfrmTippTemplate::FormCreate(vx::Component*) {
    {
        vx::Registry reg(HKEY_CURRENT_USER);
        reg.OpenKey(kTessarineKey, true);
        UseBsControl = true;
        if (reg.ValueExists("BSControl")) UseBsControl = reg.ReadBool("BSControl");
        reg.CloseKey();
    }

    if (!IsStandardDpi()) {
        vx::Dialogs::ShowMessage("Big");
        HDC dc = GetDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ScaleBy(96, dpi);
        ReleaseDC(nullptr, dc);
        if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    OsBit = OsBitFor(OsType);

    if ((ValidOsMask & OsBit) != 0) {
        ModuleEnabled = true;
    } else if (UseBsControl) {
        DisableControls();
        ModuleEnabled = false;
    } else {
        ModuleEnabled = true;
    }

    StaticTextTitle->SetCaption(Caption());
}

void TfrmTippTemplate::DisableControls() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<vx::Control*>(Components(i))) control->SetEnabled(false);
    StaticTextTitle->SetEnabled(true);
    MemoHelpD->SetEnabled(true);
    MemoHelpUS->SetEnabled(true);
    HotSpeedButtonInfo->SetEnabled(true);
    HotSpeedButtonRegistry->SetEnabled(true);
}

void TfrmTippTemplate::FormShow(vx::Component*) {
    FormShown = true;
    StaticTextTitle->SetCaption(Caption());
    MemoHelpD->SetLines(vx::BreakLongLines(vx::ToEditorText(HelpText(HelpId, kHelpGerman))), false);
    MemoHelpUS->SetLines(vx::BreakLongLines(vx::ToEditorText(HelpText(HelpId, kHelpEnglish))), false);
}

void TfrmTippTemplate::Sprache(int32_t language) {
    Language = language;
    const bool english = language == 1;
    HotSpeedButtonUndo->SetHint(english ? "Restore defaults" : "Setzt alles wieder auf die Standartwerte");
    HotSpeedButtonOK->SetHint(english ? "Changes will be saved immediately" : "Änderungen werden gespeichert");
    HotSpeedButtonRegistry->SetHint(english ? "Registry Lookup" : "Wert in der Registry nachschlagen");
    HotSpeedButtonInfo->SetHint(english ? "Valid to ..." : "Gültig für ... ");
    Fensterwechseln1->caption = english ? "Change Window" : "Fenster wechseln";
    MemoHelpD->SetVisible(!english);
    MemoHelpUS->SetVisible(english);
}
