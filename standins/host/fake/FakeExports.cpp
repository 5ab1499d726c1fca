// The five exports of the fake module. ModulCreate uses the Delphi register
// convention: regparm(3) puts arguments 1-3 in EAX, EDX, ECX; the stack ones
// are declared in reverse so that stdcall's right-to-left pushes match the
// Pascal order (argument 10 lies next to the return address).
#include <windows.h>

#include "FakeForm.h"

#ifdef FAKE_CALLER_CLEANS
#define FAKE_CREATE_CONVENTION __attribute__((regparm(3), cdecl))
#else
#define FAKE_CREATE_CONVENTION __attribute__((regparm(3), stdcall))
#endif

namespace {

// What ModulSaveChanges does, chosen by the tests through FAKEVX_SAVE.
enum class SaveMode { Normal, Raise, RaiseNoncontinuable, AccessViolation, DebugString };

SaveMode CurrentSaveMode() {
    char mode[64] = {};
    GetEnvironmentVariableA("FAKEVX_SAVE", mode, sizeof mode);
    if (!lstrcmpA(mode, "raise")) return SaveMode::Raise;
    if (!lstrcmpA(mode, "raise-noncontinuable")) return SaveMode::RaiseNoncontinuable;
    if (!lstrcmpA(mode, "av")) return SaveMode::AccessViolation;
    if (!lstrcmpA(mode, "debugstring")) return SaveMode::DebugString;
    return SaveMode::Normal;
}

const char kSaveFailed[] = "Die Änderungen konnten nicht gespeichert werden.";

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) fake::SetInstance(instance);
    return TRUE;
}

extern "C" int FAKE_CREATE_CONVENTION ModulCreate(int left, int top, int width, int helpId,
                                                  int mask, int hint, int caption, int language,
                                                  int os, int height) {
    try {
        fake::Received v{left, top, width, height, os, language,
                         reinterpret_cast<const char*>(caption), reinterpret_cast<const char*>(hint),
                         static_cast<unsigned>(mask), helpId};
        fake::ShowForm(v);
    } catch (...) {
    }
    return 0;
}

extern "C" int __stdcall ModulFree() {
    try {
        return fake::DestroyForm() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" int __stdcall ModulChanged() { return fake::ChangedState(); }

extern "C" int __stdcall ModulNr() { return fake::DefaultsRequested() ? 1 : 2; }

extern "C" int __stdcall ModulSaveChanges() {
    switch (CurrentSaveMode()) {
    case SaveMode::Raise:
    case SaveMode::RaiseNoncontinuable: {
        const ULONG_PTR info[1] = {reinterpret_cast<ULONG_PTR>(kSaveFailed)};
        const DWORD flags =
            CurrentSaveMode() == SaveMode::Raise ? 0 : static_cast<DWORD>(EXCEPTION_NONCONTINUABLE);
        RaiseException(0xE0564D58, flags, 1, info);
        return 0;  // a continued exception lands here
    }
    case SaveMode::AccessViolation: {
        volatile int* volatile nowhere = nullptr;  // volatile: a real write, not optimised away
        *nowhere = 1;
        return 0;
    }
    case SaveMode::DebugString:
        OutputDebugStringA("FakeVendix73: saving\n");  // raised and handled inside the system
        break;
    case SaveMode::Normal: break;
    }
    if (fake::ChangedState() == 1) fake::SetChangedState(2);
    return 1;
}
