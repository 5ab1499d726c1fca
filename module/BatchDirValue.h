// "BatchDir" under HKEY_LOCAL_MACHINE: the batch folder as last shown in the
// folder field.
#pragma once
#include <optional>
#include "Error.h"

// The stored folder, read with read access only: a user who may not write
// under HKEY_LOCAL_MACHINE still gets it. The key is made when it is missing
// and may be. Nothing when the key or the value is not there; an Error when
// the value is no string.
vx::Result<std::optional<vx::String>> ReadBatchDir();

// Writes the folder; an Error naming the value when that fails, unless the
// value holds this very folder already (then nothing is lost).
vx::Error StoreBatchDir(const vx::String& folder);
