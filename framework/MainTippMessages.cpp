// The host message channel of the tip form: what the form does when the
// host or another module sends it "Merovax", and the switch-windows command.
#include "Application.h"
#include "Error.h"
#include "LanguageText.h"
#include "MainTippU.h"

LRESULT TfrmTippTemplate::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // The form's own processing comes first for every message.
    const LRESULT result = vx::Form::WndProc(msg, wp, lp);
    if (HostMessage != 0 && msg == HostMessage) vx::Application::Report(HandleHostMessage(wp, lp));
    return result;
}

vx::Error TfrmTippTemplate::HandleHostMessage(WPARAM wp, LPARAM lp) {
    const auto code = static_cast<int32_t>(wp);
    if (code < 0) return vx::Error(Text(TextId::NegativeCode, vx::ToText(code)));
    const auto argument = static_cast<int32_t>(lp);
    if (argument < 0) return vx::Error(Text(TextId::NegativeArgument, vx::ToText(code), vx::ToText(argument)));
    switch (code) {
    case kCodeClose:
        Close();
        // The object lives on until this message has been handled; nothing
        // here touches it after this.
        vx::Form::Free(this);
        return {};
    case kCodeLeft: SetLeft(argument == 0 ? 1 : argument); break;
    case kCodeTop: SetTop(argument == 0 ? 1 : argument); break;
    case kCodeWidth: SetWidth(argument); break;
    case kCodeHeight: SetHeight(argument); break;
    case kCodeSwitchWindows:
        Show();  // runs the show handlers again only when it was hidden
        BringToFront();
        break;
    default: break;  // 100, 9999 and every other code: nothing
    }
    return {};
}

void TfrmTippTemplate::Fensterwechseln1Click(vx::Component*) { BroadcastHostMessage(kCodeSwitchWindows, 0); }
