#include "BatchDirValue.h"

#include <windows.h>

#include "BatchTexts.h"
#include "Error.h"
#include "Registry.h"
#include "Unit1.h"

namespace {
constexpr const char* kValue = "BatchDir";

bool HoldsAlready(const vx::String& folder) {
    vx::Result<std::optional<vx::String>> stored = ReadBatchDir();
    return !stored.Failed() && *stored && **stored == folder;
}
}  // namespace

vx::Result<std::optional<vx::String>> ReadBatchDir() {
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(kBatchDirKey, true, KEY_READ) && !reg.OpenKey(kBatchDirKey, false, KEY_READ))
        return std::optional<vx::String>();
    if (!reg.ValueExists(kValue)) return std::optional<vx::String>();
    vx::Result<vx::String> value = reg.ReadString(kValue);
    if (value.Failed()) return value.TakeError();
    return std::optional<vx::String>(std::move(*value));
}

vx::Error StoreBatchDir(const vx::String& folder) {
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    if (vx::Error e = reg.OpenKeyOrFail(kBatchDirKey, true)) {
        if (HoldsAlready(folder)) return {};
        // Say what was to be written, not only which key refused.
        return vx::Error(BatchTexts::BatchDirNotStored(e.Message()));
    }
    return reg.WriteString(kValue, folder);
}
