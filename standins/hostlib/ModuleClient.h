#pragma once
// Loads a module DLL and drives it through its five exports, as the suite's
// host does. One client holds one loaded module.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CreateArgs.h"
#include "HostString.h"
#include "StructuredGuard.h"

namespace vx::host {

// The exports, with the ordinals the host may also use.
enum class Export { ModulNr = 1, ModulSaveChanges = 2, ModulChanged = 3, ModulFree = 4,
                    ModulCreate = 5 };
const char* ExportName(Export which);

struct CreateResult {
    bool called = false;           // false: no module loaded
    std::int32_t value = 0;        // EAX; the module returns 0
    std::int32_t stackDelta = 0;   // ESP after the call minus ESP before the pushes
    bool stackBalanced = false;    // the callee removed exactly its 28 bytes
    bool registersKept = false;    // EBX, ESI, EDI survived the call
    std::optional<StructuredException> exception;  // escaped from ModulCreate
};

struct SaveResult {
    bool called = false;
    std::int32_t value = 0;        // 1 when the module saved
    std::optional<StructuredException> exception;  // the save failed (or worse)
    bool ok() const { return called && !exception; }
};

class ModuleClient {
public:
    ModuleClient() = default;
    ~ModuleClient();
    ModuleClient(const ModuleClient&) = delete;
    ModuleClient& operator=(const ModuleClient&) = delete;

    // "Vendix73.dll" in the folder of the running program.
    static std::string DefaultPath();

    // LoadLibraryA and look up the five exports by name. Fails (and unloads)
    // when the DLL cannot be loaded or an export is missing; LastError() says
    // which. A module still loaded is unloaded first.
    bool Load(const std::string& path = DefaultPath());
    // FreeLibrary, unless a window of the module still exists: unmapping its
    // window procedure under a live window would crash the next message.
    void Unload();
    bool IsLoaded() const { return module_ != nullptr; }
    HMODULE Handle() const { return module_; }
    const std::string& Path() const { return path_; }
    const std::string& LastError() const { return lastError_; }
    // The exports the last Load missed (empty when the DLL itself failed).
    const std::vector<std::string>& MissingExports() const { return missing_; }

    // The export found through its ordinal (GetProcAddress(MAKEINTRESOURCE(n))).
    FARPROC ExportByOrdinal(Export which) const;
    // Every export's ordinal leads to the same address as its name.
    bool OrdinalsMatchNames() const;

    // ModulCreate in the register convention; the texts stay alive in the
    // client until it is destroyed, so a module may read them at any time.
    CreateResult Create(const CreateArgs& args = CreateArgs());
    // The four argument-less exports. A structured exception escaping one of
    // them returns -1 and is kept in LastException().
    int Free();
    int Changed();
    int Nr();
    SaveResult SaveChanges();
    const std::optional<StructuredException>& LastException() const { return lastException_; }

    // The registered "Merovax" message.
    static UINT HostMessage();
    // The module's form (see ModuleWindows.h), null when it has none.
    HWND FindModuleWindow(bool visibleOnly = true) const;
    // Sends host message `code` with `arg` to the module's form; false without a form.
    bool SendToForm(WPARAM code, LPARAM arg) const;

private:
    int CallPlain(Export which);
    void* Function(Export which) const { return functions_[static_cast<int>(which) - 1]; }

    HMODULE module_ = nullptr;
    std::string path_;
    std::string lastError_;
    std::vector<std::string> missing_;
    void* functions_[5] = {};
    std::optional<StructuredException> lastException_;
    std::vector<std::unique_ptr<HostString>> texts_;
};

}  // namespace vx::host
