// "BatchDir" under HKEY_LOCAL_MACHINE: the batch folder as last shown in the
// folder field.
#pragma once
#include <optional>
#include "Error.h"

// The stored folder, read with read access only: a user who may not write
// under HKEY_LOCAL_MACHINE still gets it. The key is made when it is missing
// and may be. Nothing when the key or the value is not there; an Error when
// the value is no string. An expandable string (REG_EXPAND_SZ) comes expanded.
vx::Result<std::optional<vx::String>> ReadBatchDir();

// Writes the folder as a string (REG_SZ); an Error naming the value when
// that fails. Nothing is written when the value, expanded, names this very
// folder already.
vx::Error StoreBatchDir(const vx::String& folder);
