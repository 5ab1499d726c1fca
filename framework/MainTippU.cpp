/*
 * Builds the tip form and prepares it for use. The constructor makes the image list and menu,
 * loads the layout, binds the members and connects the handlers; the first failure goes into
 * loadError_ and ends the work. A derived form binds its own members with Bind. AfterConstruction
 * then runs FormCreate, which settles the size and decides through ModuleEnabled whether the tip
 * may be used. FormShow fills both help texts, and Sprache picks the one to be seen.
 */
#include "MainTippU.h"

#include "Application.h"
#include "MessageBoxes.h"
#include "FrameLanguage.h"
#include "FormLayouts.h"
#include "LanguageText.h"
#include "Merotext.h"
#include "Registry.h"
#include "SystemError.h"
#include "TextLines.h"

TfrmTippTemplate::TfrmTippTemplate(const vx::FormStyle& style, std::span<const vx::ControlPatch> patches,
                                   std::span<const vx::ControlDef> derived)
    : vx::Form(style), derived_(derived) {
    SetName("frmTippTemplate");
    SetCaption("frmTippTemplate");

    ImageList1 = new vx::ImageList(this, 32, 32);
    PopupMenu1 = new vx::PopupMenu(this);
    Fensterwechseln1 = new vx::MenuItem(this);
    if (!ImageList1 || !PopupMenu1 || !Fensterwechseln1) {  // `new` gives null when the heap refuses
        loadError_ = vx::NoMemory();
        return;
    }
    ImageList1->SetName("ImageList1");
    ImageList1->LoadStrip(vx::Application::Instance(), forms::kImageList1, forms::kImageListTransparent);

    PopupMenu1->SetName("PopupMenu1");
    Fensterwechseln1->SetName("Fensterwechseln1");
    Fensterwechseln1->caption = GermanText(TextId::SwitchWindowsItem);
    Fensterwechseln1->shortCut = VK_F12;
    PopupMenu1->Add(Fensterwechseln1);
    SetPopupMenu(PopupMenu1);

    // The lambda makes the one kind that needs the form's shared ImageList1, so the list must
    // exist before this call; for other kinds it answers null.
    loadError_ = vx::LoadLayout(*this, forms::TippTemplateControls(), patches, derived,
                   [this](const vx::ControlDef& d, vx::Component* owner, vx::Control* parent) -> vx::Control* {
                       if (d.kind != vx::Kind::HotSpeedButton) return nullptr;
                       auto* b = new THotSpeedButton(owner, parent);
                       if (!b) return b;
                       b->SetImageList(ImageList1);
                       b->SetImageIndex(d.imageIndex);
                       b->SetHotImageIndex(d.hotImageIndex);
                       return b;
                   });
    if (loadError_) return;

    // Passes no derived rows, as these names belong to the frame; Bind adds derived_ for a derived
    // form's members.
    loadError_ = BindControls(*this, forms::TippTemplateControls(), {},
                              {{PanelRightBorder, "PanelRightBorder"},
                               {PanelLeftBorder, "PanelLeftBorder"},
                               {PanelTopBorder, "PanelTopBorder"},
                               {PanelBottomBorder, "PanelBottomBorder"},
                               {MemoHelpD, "MemoHelpD"},
                               {StaticTextTitle, "StaticTextTitle"},
                               {MemoHelpUS, "MemoHelpUS"},
                               {HotSpeedButtonOK, "HotSpeedButtonOK"},
                               {HotSpeedButtonUndo, "HotSpeedButtonUndo"},
                               {HotSpeedButtonInfo, "HotSpeedButtonInfo"},
                               {HotSpeedButtonRegistry, "HotSpeedButtonRegistry"}});
    // After a failed binding the members are still null, and the lines below use them.
    if (loadError_) return;

    // The title's box reaches into the help text's; the help text stays on top.
    StaticTextTitle->SendToBack();

    using vx::Application::Guarded;
    // The handler is called through this at the click, so a derived form's override is reached.
    HotSpeedButtonOK->onClick = Guarded([this] { return HotSpeedButtonOKClick(HotSpeedButtonOK); });
    HotSpeedButtonUndo->onClick = Guarded([this] { HotSpeedButtonUndoClick(HotSpeedButtonUndo); });
    HotSpeedButtonInfo->onClick = Guarded([this] { HotSpeedButtonInfoClick(HotSpeedButtonInfo); });
    HotSpeedButtonRegistry->onClick = Guarded([this] { return HotSpeedButtonRegistryClick(HotSpeedButtonRegistry); });
    Fensterwechseln1->onClick = Guarded([this] { Fensterwechseln1Click(Fensterwechseln1); });
    onShow = Guarded([this] { return FormShow(this); });
}

bool TfrmTippTemplate::Bind(std::initializer_list<ControlBinding> bindings) {
    // An earlier error is kept and nothing more is bound, so LoadError gives the first cause.
    if (!loadError_) loadError_ = BindControls(*this, forms::TippTemplateControls(), derived_, bindings);
    return !loadError_;
}

// Separate from the constructor, because a virtual FormCreate called there would not reach the
// derived form's override.
void TfrmTippTemplate::AfterConstruction() {
    vx::Application::Guard([this] { return FormCreate(this); });
}

namespace {
bool IsStandardDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi == 96;
}
}  // namespace

vx::Error TfrmTippTemplate::FormCreate(vx::Component*) {
    {
        vx::Registry reg(HKEY_CURRENT_USER);
        reg.OpenKey(kTessarineKey, true);
        // Set before the lookup, so the gate stays on when no BSControl value is stored.
        UseBsControl = true;
        if (reg.ValueExists("BSControl")) {
            vx::Result<bool> stored = reg.ReadBool("BSControl");
            // Leaves before OsBit and the gate are settled, so ModuleEnabled keeps the value it
            // had.
            if (stored.Failed()) return stored.TakeError();
            UseBsControl = *stored;
        }
        reg.CloseKey();
    }

    // The toolkit scaled the designed layout up to the screen as it loaded
    // it (Form::ScaleToScreen); the frame says so and scales it back, so
    // the form shows at its designed size (docs/look-and-keyboard.md).
    if (!IsStandardDpi()) {
        vx::MessageBoxes::ShowMessage(Text(TextId::ScreenNotStandard));
        HDC dc = GetDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        // Reverses the enlargement: at 120 dpi a designed width of 100 became 125, and 125 * 96 /
        // 120 is 100 again.
        ScaleBy(96, dpi);
        ReleaseDC(nullptr, dc);
        if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    OsBit = OsBitFor(OsType);

    // With OsType 5 OsBit is 16, so a mask of 24 passes and a mask of 8 does not. An index out of
    // range gives 0 and never passes, which leaves the choice to UseBsControl.
    if ((ValidOsMask & OsBit) != 0) {
        ModuleEnabled = true;
    } else if (UseBsControl) {
        DisableControls();
        ModuleEnabled = false;
    } else {
        ModuleEnabled = true;
    }

    StaticTextTitle->SetCaption(Caption());
    return {};
}

void TfrmTippTemplate::DisableControls() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (vx::Control* control = Components(i)->AsControl()) control->SetEnabled(false);
    // Runs after the loop, which disabled these too: the help stays readable and the info and
    // registry buttons usable, while OK and Undo remain off.
    StaticTextTitle->SetEnabled(true);
    MemoHelpD->SetEnabled(true);
    MemoHelpUS->SetEnabled(true);
    HotSpeedButtonInfo->SetEnabled(true);
    HotSpeedButtonRegistry->SetEnabled(true);
}

vx::Error TfrmTippTemplate::FormShow(vx::Component*) {
    FormShown = true;
    StaticTextTitle->SetCaption(Caption());
    // An error here returns before the English text is set.
    if (vx::Error e = MemoHelpD->SetLines(vx::BreakLongLines(vx::ToEditorText(HelpText(HelpId, kHelpGerman))), false))
        return e;
    return MemoHelpUS->SetLines(vx::BreakLongLines(vx::ToEditorText(HelpText(HelpId, kHelpEnglish))), false);
}

void TfrmTippTemplate::Sprache(int32_t language) {
    SetLanguage(language);
    const bool english = language == 1;
    HotSpeedButtonUndo->SetHint(Text(TextId::UndoHint));
    HotSpeedButtonOK->SetHint(Text(TextId::OkHint));
    HotSpeedButtonRegistry->SetHint(Text(TextId::RegistryHint));
    HotSpeedButtonInfo->SetHint(Text(TextId::InfoHint));
    Fensterwechseln1->caption = Text(TextId::SwitchWindowsItem);
    // Each memo holds one language, so a switch shows one and hides the other without fetching the
    // help again.
    MemoHelpD->SetVisible(!english);
    MemoHelpUS->SetVisible(english);
}
