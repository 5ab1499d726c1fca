// TryoutHost.exe: loads the module as the suite's host would and calls
// ModulCreate with the command line's settings.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "Console.h"
#include "HostWindow.h"
#include "hostlib/ModuleClient.h"
#include "hostlib/ModuleWindows.h"
#include "Options.h"
#include "Screenshot.h"

namespace {

// Exit codes; 3 is left out, it is what an escaped C++ exception gives.
enum ExitCode {
    kOk = 0, kBadCommandLine = 1, kCannotLoad = 2, kMissingExport = 4, kNoForm = 5,
    kCaptureFailed = 6, kNoWindow = 7, kInternalError = 70,
};

int Fail(const tryout::Options& o, int code, const std::string& message) {
    tryout::WriteErr("TryoutHost: " + message);
    const bool unattended = o.exitAfter > 0 || !o.screenshot.empty();
    if (!unattended && !tryout::HasConsole())
        MessageBoxA(nullptr, message.c_str(), "TryoutHost", MB_OK | MB_ICONERROR);
    return code;
}

int TakeScreenshot(const tryout::Options& o, vx::host::ModuleClient& client,
                   tryout::HostWindow& host) {
    HWND form = vx::host::WaitForModuleWindow(client.Handle(), 5000);
    if (!form) return Fail(o, kNoForm, "The module showed no form");
    vx::host::PumpMessages(1500);  // let it paint
    form = client.FindModuleWindow();
    std::string error;
    if (!form || !tryout::CaptureWindowToBmp(form, o.screenshot, error))
        return Fail(o, kCaptureFailed, form ? error : "The module's form went away");
    tryout::WriteOut("Screenshot written to " + o.screenshot);
    host.FreeForm();
    return kOk;
}

int Run(HINSTANCE instance) {
    tryout::Options o;
    std::string error;
    if (!tryout::ParseOptions(__argc, __argv, o, error))
        return Fail(o, kBadCommandLine, error + "\r\n\r\n" + tryout::UsageText());
    if (o.help) {
        if (tryout::HasConsole()) tryout::WriteOut(tryout::UsageText());
        else MessageBoxA(nullptr, tryout::UsageText(), "TryoutHost", MB_OK | MB_ICONINFORMATION);
        return kOk;
    }

    vx::host::ModuleClient::HostMessage();  // registered once, before anything runs
    vx::host::ModuleClient client;
    if (!client.Load(o.dll.empty() ? vx::host::ModuleClient::DefaultPath() : o.dll))
        return Fail(o, client.MissingExports().empty() ? kCannotLoad : kMissingExport,
                    client.LastError());

    tryout::HostWindow host(client, o);
    if (!host.Open(instance)) return Fail(o, kNoWindow, "Cannot create the main window");
    host.CreateModule();
    if (!o.screenshot.empty()) return TakeScreenshot(o, client, host);

    // Tab and the mnemonics work in our window; everything else (the
    // module's form, its keyboard hook) gets plain dispatching.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (host.Owns(msg) && IsDialogMessageA(host.Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    try {
        return Run(instance);
    } catch (...) {
        tryout::WriteErr("TryoutHost: internal error");
        return kInternalError;
    }
}
