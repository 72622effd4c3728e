#pragma once
// The built-in table of cascade and symbol-filter models and their confidence tables.

#include <span>
#include <string>
#include <string_view>

#include "core/modelstorage.h"

namespace Kesto::razovu {

inline constexpr std::size_t kRcfModelCount = 155;

// The names the table knows, in table order: per-symbol filters and confidence tables of both
// symbol sets, then the plate-shape filter and the plate cascade stages.
std::span<const std::string_view> RcfModelNames();

// The built-in models in table order; names whose model file is not built in have no entry.
std::span<const StorageEntry> RcfFileStorage();

// The blob stored under `name` (exact bytes), or null.
const StorageEntry* FindRcfModel(std::string_view name);

}  // namespace Kesto::razovu
