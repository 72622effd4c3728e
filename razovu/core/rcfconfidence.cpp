/*
 * Parses confidence tables from a byte blob, or from a built-in model found by name.
 */
#include "core/rcfconfidence.h"

#include "core/blobreader.h"
#include "core/rcffilestorage.h"

namespace Kesto::razovu {

bool LoadConfidenceFromBlob(CRcfConfidence& record, std::span<const std::uint8_t> blob) {
    CBlobReader reader(blob);
    // Filled in a local copy and assigned only at the end, so a failed parse leaves record
    // untouched.
    CRcfConfidence parsed;
    if (!reader.Read(parsed.n) || !reader.Read(parsed.low) || !reader.Read(parsed.high)) {
        return false;
    }
    // Checked before the loop so values[20] is never overrun; n = 0 reads no values at all.
    if (parsed.n < 0 || parsed.n > kMaxConfidenceValues) {
        return false;
    }
    for (int i = 0; i < parsed.n; ++i) {
        if (!reader.Read(parsed.values[i])) {
            return false;
        }
    }
    record = parsed;
    return true;
}

bool LoadConfidenceFromStorage(CRcfConfidence& record, std::string_view name) {
    const StorageEntry* entry = FindRcfModel(name);
    return entry != nullptr && LoadConfidenceFromBlob(record, BlobBytes(*entry));
}

}  // namespace Kesto::razovu
