// The four command buttons of the tip form and the restart prompt.
#include <windows.h>

#include "Application.h"
#include "MessageBoxes.h"
#include "Error.h"
#include "LanguageText.h"
#include "MainTippU.h"
#include "Merotext.h"
#include "Registry.h"
#include "Restart.h"
#include "Shell.h"

vx::Error TfrmTippTemplate::HotSpeedButtonOKClick(vx::Component*) {
    // Set before the broadcast, which waits for the receivers: one that calls ModulChanged
    // meanwhile already gets 2, provided ModuleChanged is set.
    ChangesApplied = true;
    BroadcastHostMessage(kCodeApplied, DefaultsArgument());
    return {};
}

// Applies nothing by itself. The request travels with the next OK, whose broadcast then carries 1
// instead of 2.
void TfrmTippTemplate::HotSpeedButtonUndoClick(vx::Component*) { DefaultsRequested = true; }

void TfrmTippTemplate::HotSpeedButtonInfoClick(vx::Component*) {
    vx::MessageBoxes::ShowMessage(ValidForText(ValidOsMask, Language));
}

vx::Error TfrmTippTemplate::HotSpeedButtonRegistryClick(vx::Component*) {
    {
        vx::Registry reg(HKEY_CURRENT_USER);
        if (vx::Error e = reg.OpenKeyOrFail(kRegeditKey, true)) return e;
        if (vx::Error e = reg.WriteString("LastKey", HelpText(HelpId, kHelpRegistryKey))) return e;
        reg.CloseKey();
    }
    // By its full path: a bare name would be looked for in the current
    // directory first, which the directory picker sets to the user's folder.
    const vx::String regedit = vx::WindowsDirectory() + "\\regedit.exe";
    const int rc = vx::ShellStart(Handle(), regedit, "", "", SW_SHOW);
    if (rc <= 32)
        return vx::Error(Text(TextId::RegeditNotStarted, regedit, vx::ShellErrorText(rc)));
    return {};
}

void TfrmTippTemplate::NeuStart() {
    const int answer =
        vx::MessageBoxes::MessageBox(Text(TextId::RestartQuestion), Text(TextId::RestartTitle), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return;
    const bool accepted = UsesPrivilegedRestart(Tag()) ? ExitWindowsPrivileged(EWX_REBOOT)
                                                        : RestartApi().exitWindowsEx(EWX_REBOOT, 0) != FALSE;
    if (accepted) {
        Close();
    } else {
        vx::MessageBoxes::ShowMessage(Text(TextId::RestartRefused));
    }
}
