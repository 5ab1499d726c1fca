#include "VisualStyles.h"

#include "Application.h"

namespace vx::VisualStyles {

namespace {

// ACTCTXA and its flags came with XP; the headers we compile against
// predate them.
struct ActCtxA {
    ULONG cbSize;
    DWORD dwFlags;
    LPCSTR lpSource;
    USHORT wProcessorArchitecture;
    LANGID wLangId;
    LPCSTR lpAssemblyDirectory;
    LPCSTR lpResourceName;
    LPCSTR lpApplicationName;
    HMODULE hModule;
};
constexpr DWORD kResourceNameValid = 0x008;  // ACTCTX_FLAG_RESOURCE_NAME_VALID
constexpr DWORD kHModuleValid = 0x080;       // ACTCTX_FLAG_HMODULE_VALID
// ISOLATIONAWARE_MANIFEST_RESOURCE_ID: the manifest a DLL uses for itself.
constexpr WORD kManifestId = 2;

using CreateActCtxFn = HANDLE(WINAPI*)(const ActCtxA*);
using ActivateActCtxFn = BOOL(WINAPI*)(HANDLE, ULONG_PTR*);
using DeactivateActCtxFn = BOOL(WINAPI*)(DWORD, ULONG_PTR);
using ReleaseActCtxFn = void(WINAPI*)(HANDLE);

struct Api {
    CreateActCtxFn create = nullptr;
    ActivateActCtxFn activate = nullptr;
    DeactivateActCtxFn deactivate = nullptr;
    ReleaseActCtxFn release = nullptr;
    bool Complete() const { return create && activate && deactivate && release; }
};

template <typename Fn>
Fn Kernel32(const char* name) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    return kernel32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name))) : nullptr;
}

const Api& Functions() {
    static const Api api = [] {
        Api a;
        a.create = Kernel32<CreateActCtxFn>("CreateActCtxA");
        a.activate = Kernel32<ActivateActCtxFn>("ActivateActCtx");
        a.deactivate = Kernel32<DeactivateActCtxFn>("DeactivateActCtx");
        a.release = Kernel32<ReleaseActCtxFn>("ReleaseActCtx");
        return a;
    }();
    return api;
}

// The toolkit's windows all live on one thread; so does this state.
HANDLE g_context = INVALID_HANDLE_VALUE;
bool g_tried = false;  // made, or found impossible, since the last release
int g_active = 0;      // scopes alive

HANDLE Context() {
    if (g_tried) return g_context;
    g_tried = true;
    const Api& api = Functions();
    if (!api.Complete()) return g_context;
    HMODULE module = Application::Instance();
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    ActCtxA ctx = {};
    ctx.cbSize = sizeof ctx;
    ctx.dwFlags = kResourceNameValid | kHModuleValid;
    ctx.lpSource = n > 0 && n < MAX_PATH ? path : nullptr;
    ctx.lpResourceName = MAKEINTRESOURCEA(kManifestId);
    ctx.hModule = module;
    // No manifest in this module (a test program): INVALID_HANDLE_VALUE, the plain look.
    g_context = api.create(&ctx);
    return g_context;
}

}  // namespace

Scope::Scope() noexcept {
    HANDLE context = Context();
    if (context == INVALID_HANDLE_VALUE) return;
    active_ = Functions().activate(context, &cookie_) != FALSE;
    if (active_) ++g_active;
}

Scope::~Scope() {
    if (!active_) return;
    Functions().deactivate(0, cookie_);
    --g_active;
}

void Release() noexcept {
    if (g_active > 0) return;
    if (g_context != INVALID_HANDLE_VALUE) Functions().release(g_context);
    g_context = INVALID_HANDLE_VALUE;
    g_tried = false;
}

}  // namespace vx::VisualStyles
