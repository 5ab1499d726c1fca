#pragma once
// The activation context of a module's own manifest (resource 2, the one a
// DLL uses for itself), as a program with that manifest would have it: for
// windows made to compare with the module's (the same Common Controls).
// Header only: it needs the Windows XP interface, which the try-out host,
// built for Windows 95, does not use.
#include <windows.h>

namespace vx::host {

class ManifestContext {
public:
    explicit ManifestContext(HMODULE module) {
        char path[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
        ACTCTXA ctx = {};
        ctx.cbSize = sizeof ctx;
        ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
        ctx.lpSource = n > 0 && n < MAX_PATH ? path : nullptr;
        ctx.lpResourceName = MAKEINTRESOURCEA(2);
        ctx.hModule = module;
        context_ = CreateActCtxA(&ctx);
    }
    ~ManifestContext() {
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    // False where the system has none (or the module no manifest).
    bool Made() const { return context_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return context_; }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

}  // namespace vx::host
