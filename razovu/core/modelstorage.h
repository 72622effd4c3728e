#pragma once
// Trained models built into the library: named byte blobs found through fixed name tables.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Kesto::razovu {

// One built-in blob; the name is compared byte for byte.
struct StorageEntry {
    const std::uint8_t* data;
    std::uint32_t size;
    const char* name;
};

// Every file the build found under the models folder, sorted by name (generated at build time).
std::span<const StorageEntry> EmbeddedModelFiles();

// The first entry whose name equals `name` exactly, or null.
const StorageEntry* FindStorageEntry(std::span<const StorageEntry> table, std::string_view name);

// The entries of `files` that carry one of `names`, in the order of `names`; a name without a
// file has no entry, so looking it up fails like an unknown name.
std::vector<StorageEntry> SelectStorageEntries(std::span<const std::string_view> names,
                                               std::span<const StorageEntry> files);

inline std::span<const std::uint8_t> BlobBytes(const StorageEntry& entry) { return {entry.data, entry.size}; }

}  // namespace Kesto::razovu
