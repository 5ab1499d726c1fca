// The library: three of its five exports (ModulCreate, ModulFree,
// ModulSaveChanges; ModulChanged and ModulNr, which only read flags, are the
// frame's: framework/ExportFunktionen.cpp) and its one form.
//
// How the host enters it:
//   LoadLibrary   DllMainCRTStartup (PluginRuntime.cpp: the module's heap,
//                 the statics) -> DllMain here: the instance
//   ModulCreate   the host's message, language and Windows version ->
//                 CreateForm: TFormVendix73's constructor loads both forms'
//                 layouts (TfrmTippTemplate's, then its own; no window yet)
//                 -> AfterConstruction (FormCreate: the frame's settings, the
//                 dpi step back, the Windows version gate) ->
//                 Show, which makes every window at once (onShow) -> Sprache
//   messages      every window's messages go to its control's object
//                 (toolkit/windows/Control.cpp), the host's registered
//                 message to the frame (framework/MainTippMessages.cpp)
//   ModulSaveChanges / ModulFree   the form's OK, or its end
//   FreeLibrary   DllMain, the statics' destructors, the heap
#include <windows.h>

#include <cstring>

#include "Application.h"
#include "ExportFunktionen.h"
#include "FrameLanguage.h"
#include "HostString.h"
#include "LoadedForm.h"
#include "ToolkitTexts.h"
#include "Unit1.h"
#include "VisualStyles.h"
#include "WindowClasses.h"
#include "SystemError.h"

// The library's one reference to its form; emptied whenever that form is
// destroyed, by ModulFree or by the host's close request.
TFormVendix73* ModuleForm = nullptr;

// Raised by ModulSaveChanges when saving failed; the one argument is the
// address of the message (zero-terminated, ANSI). Documented in the README.
constexpr DWORD kSaveFailedException = 0xE0564D58;  // 'VMX' | customer bit

namespace {
void ForgetForm(vx::Form* form) {
    if (ModuleForm == form) ModuleForm = nullptr;
}

void CreateForm(int32_t left, int32_t top, int32_t width, int32_t height, int32_t helpId, const char* hint,
                const char* caption) {
    auto* form = new TFormVendix73();
    if (!form) return vx::Application::Report(vx::NoMemory());
    if (!LoadedOrReported(form)) return;
    form->onDestroyed = &ForgetForm;
    ModuleForm = form;
    vx::Form::DispatchScope alive(form);
    form->AfterConstruction();
    if (form->Freed()) return;
    form->SetCaption(ReadHostString(caption));
    form->SetLeft(left);
    form->SetTop(top);
    form->SetWidth(width);
    form->SetHeight(height);
    form->SetTag(OsType);
    form->SetHint(ReadHostString(hint));
    form->HelpId = helpId;
    form->Show();
    if (form->Freed()) return;
    // A window Windows refused to make: the form cannot work without it.
    if (vx::Error e = form->WindowTreeError()) {
        vx::Application::Report(e);
        vx::Form::Free(form);
        return;
    }
    form->Sprache(Language);
}
}  // namespace

// Register convention of the host: arguments 1-3 in EAX, EDX, ECX, the rest
// pushed in argument order, the callee removes them. The stack arguments
// are declared last to first to get that order.
extern "C" int32_t __attribute__((regparm(3), stdcall))
ModulCreate(int32_t left, int32_t top, int32_t width, int32_t helpId, int32_t validOsMask, const char* hint,
            const char* caption, int32_t language, int32_t osType, int32_t height) {
    // The host gets 0 whatever happened; what was done stays done. A
    // refused allocation on the way ends in the error box (CreateForm).
    RegisterHostMessage();
    SetLanguage(language);
    OsType = osType;
    ValidOsMask = validOsMask;
    CreateForm(left, top, width, height, helpId, hint, caption);
    return 0;
}

extern "C" int32_t ModulFree() {
    if (TFormVendix73* form = ModuleForm) {
        ModuleForm = nullptr;
        vx::Form::Free(form);
    }
    return 1;
}

extern "C" int32_t ModulSaveChanges() {
    static char message[2048];
    bool failed = false;
    if (TFormVendix73* form = ModuleForm) {
        vx::Form::DispatchScope alive(form);
        vx::Error error = form->HotSpeedButtonOKClick(nullptr);
        if (error) {
            // The heap's refusal in its words as a literal: its message may be cut.
            const bool ofMemory = error.OfMemory() || error.Message().Refused();
            lstrcpynA(message, ofMemory ? vx::Texts().noMemory : error.Message().c_str(), sizeof message);
            failed = true;
        }
    }
    // Raised outside every C++ handler: the host's own handlers take it.
    if (failed) {
        ULONG_PTR args[1] = {reinterpret_cast<ULONG_PTR>(message)};
        RaiseException(kSaveFailedException, EXCEPTION_NONCONTINUABLE, 1, args);
    }
    return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        vx::Application::SetInstance(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        vx::WindowClasses::Unregister();
        vx::VisualStyles::Release();
    }
    return TRUE;
}
