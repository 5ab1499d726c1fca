// The tip form frame every module of the suite derives its form from:
// border strips, title, German and English help text, the four command
// buttons, the popup menu, the Windows-version gate, and the host message
// channel; with the module-wide values and flags they share.
#pragma once
#include <cstdint>
#include <span>
#include "Text.h"

#include "ControlBinding.h"
#include "Edit.h"
#include "Form.h"
#include "HotSpeedButton.h"
#include "ImageList.h"
#include "Layout.h"
#include "PopupMenu.h"
#include "Container.h"
#include "StaticText.h"

// ---- module-wide values, set by ModulCreate before the form exists ----
extern int32_t Language;     // 1 English, anything else German
extern int32_t OsType;       // running Windows, 1..18
extern int32_t ValidOsMask;  // bit n-1: the tip is valid for OsType n
extern int32_t OsBit;        // bit of the running Windows, 0 when out of range

// ---- state flags, false at load, never reset ----
extern bool ModuleChanged;
extern bool ChangesApplied;
extern bool DefaultsRequested;
extern bool FormShown;
extern bool ModuleEnabled;

// Number of the registered window message "Merovax"; 0 until registered,
// and 0 if the system refused it (then the module neither sends nor acts).
extern uint16_t HostMessage;
void RegisterHostMessage();

enum HostCode : int32_t {
    kCodeClose = 0,
    kCodeLeft = 10,
    kCodeTop = 11,
    kCodeWidth = 12,
    kCodeHeight = 13,
    kCodeNothing = 100,
    kCodeSwitchWindows = 200,
    kCodeApplied = 9999,
};

// Sends a host message to every top-level window, synchronously.
void BroadcastHostMessage(int32_t code, int32_t argument);

// The bit of a Windows index: 1 << (n-1) for 1..18, else 0.
int32_t OsBitFor(int32_t osType);

// 1 when the user asked for the defaults, else 2 (what ModulNr reports).
int32_t DefaultsArgument();

// Where the frame's values live in the registry.
inline constexpr const char* kTessarineKey = "SOFTWARE\\Merovax\\Tessarine";
inline constexpr const char* kRegeditKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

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
    THotSpeedButton* HotSpeedButtonUndo = nullptr;
    THotSpeedButton* HotSpeedButtonInfo = nullptr;
    THotSpeedButton* HotSpeedButtonRegistry = nullptr;

    bool UseBsControl = true;
    int32_t HelpId = 0;

    // Handlers; a derived form replaces them and calls these.
    virtual void Sprache(int32_t language);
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

// The text of the Info box for a mask and language.
vx::String ValidForText(int32_t mask, int32_t language);
