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
    // A failed read or a missing value counts as not stored, so the caller still reports its
    // error.
    return !stored.Failed() && *stored && **stored == folder;
}
}  // namespace

vx::Result<std::optional<vx::String>> ReadBatchDir() {
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(kBatchDirKey, true, KEY_READ) && !reg.OpenKey(kBatchDirKey, false, KEY_READ))
        return std::optional<vx::String>();
    if (!reg.ValueExists(kValue)) return std::optional<vx::String>();
    // An expandable value ("%USERPROFILE%\Batches") names the folder it expands to.
    vx::Result<vx::String> value = reg.ReadExpandedString(kValue);
    if (value.Failed()) return value.TakeError();
    return std::optional<vx::String>(std::move(*value));
}

vx::Error StoreBatchDir(const vx::String& folder) {
    // Left as it is when it names this folder already: an expandable value
    // keeps its type and its variables, and a user who may not write here
    // loses nothing.
    if (HoldsAlready(folder)) return {};
    vx::Registry reg(HKEY_LOCAL_MACHINE);
    if (vx::Error e = reg.OpenKeyOrFail(kBatchDirKey, true))
        // Say what was to be written, not only which key refused.
        return vx::Error(BatchTexts::BatchDirNotStored(e.Message()));
    return reg.WriteString(kValue, folder);
}
