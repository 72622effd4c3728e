/*
 * Builds, once per process, the fixed list of model names the recognizer looks up and the table of
 * built-in blobs carrying those names. Four per-symbol families over 36 symbols give 144 names,
 * and 11 plate models bring the total to 155, matching kRcfModelCount.
 */
#include "core/rcffilestorage.h"

#include <array>
#include <vector>

namespace Kesto::razovu {
namespace {

constexpr std::string_view kModelSymbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Per-symbol families, each prefixed by the symbol ("0filter_eu.rcf").
constexpr std::array<std::string_view, 4> kSymbolFamilies = {
    "filter_eu.rcf", "filter_eu.rcff2810.confidence", "filter_sng.rcf", "filter_sng.rcff2810.confidence"};
constexpr std::array<std::string_view, 11> kPlateModels = {"filterNORMRect250.rcf",
                                                           "f2l200_n.rcf",
                                                           "cas0n.rcf",
                                                           "cas1n.rcf",
                                                           "cas2n.rcf",
                                                           "cas3n.rcf",
                                                           "cas4n.rcf",
                                                           "cas5n.rcf",
                                                           "cas2ln0.rcf",
                                                           "cas2ln1.rcf",
                                                           "cas2ln2.rcf"};

struct NameTable {
    std::vector<std::string> texts;
    std::vector<std::string_view> views;

    NameTable() {
        for (const std::string_view family : kSymbolFamilies) {
            // Family is the outer loop, so all 36 "filter_eu.rcf" names come first, from
            // "0filter_eu.rcf" to "Zfilter_eu.rcf".
            for (const char symbol : kModelSymbols) {
                texts.push_back(symbol + std::string(family));
            }
        }
        texts.insert(texts.end(), kPlateModels.begin(), kPlateModels.end());
        // Views are taken only after texts stops growing, since a reallocation could move short
        // strings and leave earlier views dangling.
        views.assign(texts.begin(), texts.end());
    }
};

const NameTable& Names() {
    // A function-local static is built once, on the first call, even when several threads call at
    // the same time.
    static const NameTable table;
    return table;
}

}  // namespace

std::span<const std::string_view> RcfModelNames() { return Names().views; }

std::span<const StorageEntry> RcfFileStorage() {
    // Ordered like the name list, not like the embedded files; a missing file shifts every later
    // entry up by one.
    static const std::vector<StorageEntry> table =
        SelectStorageEntries(RcfModelNames(), EmbeddedModelFiles());
    return table;
}

const StorageEntry* FindRcfModel(std::string_view name) { return FindStorageEntry(RcfFileStorage(), name); }

}  // namespace Kesto::razovu
