// The tip form frame every module of the suite derives its form from:
// border strips, title, German and English help text, the four command
// buttons, the popup menu, the Windows-version gate, and what it does with
// the host's messages (HostChannel.h). The values and flags it shares with
// the module and the exports are ModuleState.h.
// The names are the suite's own, kept from its first form designer: Sprache
// (set the language), NeuStart (restart Windows), Fensterwechseln (switch
// windows), MemoHelpD / MemoHelpUS (the German and English help texts),
// HotSpeedButtonUndo (the Cancel button).
#pragma once
#include <cstdint>
#include <span>
#include "Text.h"

#include "ControlBinding.h"
#include "Edit.h"
#include "Form.h"
#include "HostChannel.h"
#include "HotSpeedButton.h"
#include "ImageList.h"
#include "Layout.h"
#include "ModuleState.h"
#include "Panels.h"
#include "PopupMenu.h"
#include "RegistryKeys.h"
#include "StaticText.h"
#include "ValidForText.h"

class TfrmTippTemplate : public vx::Form {
public:
    // The derived form hands over its own layout rows and its changes to the
    // inherited ones; both are loaded before any handler runs.
    TfrmTippTemplate(const vx::FormStyle& style, std::span<const vx::ControlPatch> patches,
                     std::span<const vx::ControlDef> derived);

    // Runs the creation handler, as the class library does once a form has
    // been constructed; an error there is shown and the form still comes up.
    void AfterConstruction();
    // Why the layout could not be loaded (a window Windows refused) or a
    // member not bound to its control; no error when all went well. Such a
    // form is freed without being shown.
    const vx::Error& LoadError() const { return loadError_; }

    vx::PopupMenu* PopupMenu1 = nullptr;
    vx::MenuItem* Fensterwechseln1 = nullptr;
    vx::ImageList* ImageList1 = nullptr;
    vx::Panel* PanelRightBorder = nullptr;
    vx::Panel* PanelLeftBorder = nullptr;
    vx::Panel* PanelTopBorder = nullptr;
    vx::Panel* PanelBottomBorder = nullptr;
    vx::Memo* MemoHelpD = nullptr;
    vx::StaticText* StaticTextTitle = nullptr;
    vx::Memo* MemoHelpUS = nullptr;
    THotSpeedButton* HotSpeedButtonOK = nullptr;
    THotSpeedButton* HotSpeedButtonUndo = nullptr;  // Cancel
    THotSpeedButton* HotSpeedButtonInfo = nullptr;
    THotSpeedButton* HotSpeedButtonRegistry = nullptr;

    bool UseBsControl = true;
    int32_t HelpId = 0;

    // Handlers; a derived form replaces them and calls these.
    virtual void Sprache(int32_t language);
    // Asks for a restart of Windows and makes it. For the suite's modules
    // whose changes need one; this module's do not. The form's tag is the
    // Windows index (ModulCreate sets it), which picks how to restart.
    void NeuStart();
    virtual vx::Error FormCreate(vx::Component* sender);
    virtual vx::Error FormShow(vx::Component* sender);
    void Fensterwechseln1Click(vx::Component* sender);
    virtual void HotSpeedButtonUndoClick(vx::Component* sender);
    virtual vx::Error HotSpeedButtonOKClick(vx::Component* sender);
    vx::Error HotSpeedButtonRegistryClick(vx::Component* sender);
    void HotSpeedButtonInfoClick(vx::Component* sender);

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void DisableControls();

    // Binds a derived form's members to the controls of its rows and the
    // inherited ones; false (and LoadError says why) when one does not match.
    bool Bind(std::initializer_list<ControlBinding> bindings);

private:
    vx::Error HandleHostMessage(WPARAM wp, LPARAM lp);
    vx::Error loadError_;
    std::span<const vx::ControlDef> derived_;
};
