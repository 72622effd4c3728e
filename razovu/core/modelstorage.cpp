/*
 * Finds built-in blobs by exact name with a linear scan, and picks the entries named in a list out
 * of a larger table.
 */
#include "core/modelstorage.h"

#include <algorithm>

namespace Kesto::razovu {

const StorageEntry* FindStorageEntry(std::span<const StorageEntry> table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const StorageEntry& entry) { return name == entry.name; });
    return found == table.end() ? nullptr : &*found;
}

std::vector<StorageEntry> SelectStorageEntries(std::span<const std::string_view> names,
                                               std::span<const StorageEntry> files) {
    std::vector<StorageEntry> selected;
    for (const std::string_view name : names) {
        // A missing name adds nothing, a name listed twice adds its entry twice, and within a
        // table the first match wins.
        if (const StorageEntry* file = FindStorageEntry(files, name)) {
            selected.push_back(*file);
        }
    }
    return selected;
}

}  // namespace Kesto::razovu
