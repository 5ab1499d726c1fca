#include "BatchDirValue.h"

#include <windows.h>

#include "Error.h"
#include "Registry.h"
#include "Unit1.h"

namespace {
constexpr const char* kValue = "BatchDir";

bool HoldsAlready(const std::string& folder) {
    try {
        const std::optional<std::string> stored = ReadBatchDir();
        return stored && *stored == folder;
    } catch (const vx::Error&) {
        return false;
    }
}
}  // namespace

std::optional<std::string> ReadBatchDir() {
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(kBatchDirKey, true, KEY_READ) && !reg.OpenKey(kBatchDirKey, false, KEY_READ)) return std::nullopt;
    if (!reg.ValueExists(kValue)) return std::nullopt;
    return reg.ReadString(kValue);
}

void StoreBatchDir(const std::string& folder) {
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    try {
        reg.OpenKeyOrThrow(kBatchDirKey, true);
    } catch (const vx::Error& e) {
        if (HoldsAlready(folder)) return;
        // Say what was to be written, not only which key refused.
        throw vx::Error("The batch folder cannot be stored in the registry value \"BatchDir\". " +
                        std::string(e.what()));
    }
    reg.WriteString(kValue, folder);
}
