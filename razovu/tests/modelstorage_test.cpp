/*
 * Checks the built-in model storage: finding an entry by its exact name, picking entries in a
 * requested name order, the fixed table of model names, and that every stored model loads. The
 * first two tests use small hand-built tables, so they hold whatever models are compiled in. The
 * last test walks the real storage against the name table. Each entry goes either to the
 * confidence loader or to the filter loader.
 */
#include "core/modelstorage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/rcfconfidence.h"
#include "core/rcffilestorage.h"
#include "core/rcffilter.h"

namespace Kesto::razovu {
namespace {

// The table holds two entries with the same name. The lookup must return the first one, of size 2
// rather than 3. Differences in case, a name cut short by one character and the empty name must
// all miss.
TEST(ModelStorageTest, LookupComparesNamesByteForByte) {
    const std::uint8_t bytes[] = {1, 2, 3};
    const StorageEntry table[] = {
        {bytes, 1, "cas0n.rcf"}, {bytes, 2, "Afilter_eu.rcf"}, {bytes, 3, "Afilter_eu.rcf"}};
    const StorageEntry* found = FindStorageEntry(table, "Afilter_eu.rcf");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->size, 2u);
    EXPECT_EQ(FindStorageEntry(table, "afilter_eu.rcf"), nullptr);
    EXPECT_EQ(FindStorageEntry(table, "CAS0N.RCF"), nullptr);
    EXPECT_EQ(FindStorageEntry(table, "cas0n.rc"), nullptr);
    EXPECT_EQ(FindStorageEntry(table, ""), nullptr);
}

TEST(ModelStorageTest, SelectionFollowsTheNameOrderAndSkipsMissingFiles) {
    const std::uint8_t bytes[] = {0};
    const StorageEntry files[] = {{bytes, 1, "a.rcf"}, {bytes, 1, "b.rcf"}, {bytes, 1, "extra.tmf"}};
    const std::string_view names[] = {"b.rcf", "missing.rcf", "a.rcf"};
    const auto selected = SelectStorageEntries(names, files);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_STREQ(selected[0].name, "b.rcf");
    EXPECT_STREQ(selected[1].name, "a.rcf");
}

// Indices 0 to 35 run through digits and then letters: index 10 is A and 35 is Z. The set at the
// end shows that no name appears twice in the table.
TEST(ModelStorageTest, ModelTableKnowsTheFixedNamesInOrder) {
    const auto names = RcfModelNames();
    ASSERT_EQ(names.size(), kRcfModelCount);
    EXPECT_EQ(names[0], "0filter_eu.rcf");
    EXPECT_EQ(names[10], "Afilter_eu.rcf");
    EXPECT_EQ(names[35], "Zfilter_eu.rcf");
    EXPECT_EQ(names[36], "0filter_eu.rcff2810.confidence");
    EXPECT_EQ(names[72], "0filter_sng.rcf");
    EXPECT_EQ(names[143], "Zfilter_sng.rcff2810.confidence");
    EXPECT_EQ(names[144], "filterNORMRect250.rcf");
    EXPECT_EQ(names[145], "f2l200_n.rcf");
    EXPECT_EQ(names[146], "cas0n.rcf");
    EXPECT_EQ(names[151], "cas5n.rcf");
    EXPECT_EQ(names[154], "cas2ln2.rcf");
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), kRcfModelCount);
}

// Holds for whatever models are built in: each entry is a known name, in table order, and parses.
TEST(ModelStorageTest, EveryBuiltInModelParses) {
    const auto names = RcfModelNames();
    std::size_t nextName = 0;
    // The storage entries must form a subsequence of the name table. Because nextName only moves
    // forward, an entry that is out of order or unknown runs it past the end, and the assertion
    // fails.
    for (const StorageEntry& entry : RcfFileStorage()) {
        const std::string_view name = entry.name;
        while (nextName < names.size() && names[nextName] != name) {
            ++nextName;
        }
        ASSERT_LT(nextName, names.size()) << name << " is unknown or out of order";
        // Names ending in .confidence go to the confidence loader, and every other name is loaded
        // as a filter.
        if (name.ends_with(".confidence")) {
            CRcfConfidence record;
            EXPECT_TRUE(LoadConfidenceFromStorage(record, name)) << name;
        } else {
            CRcfFilter filter;
            EXPECT_TRUE(filter.LoadFromStorage(name)) << name;
            std::string upper(name);
            for (char& c : upper) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            // The upper-cased name must fail to load, which shows that loading a filter by name
            // matches case exactly.
            EXPECT_FALSE(filter.LoadFromStorage(upper)) << upper;
        }
    }
}

}  // namespace
}  // namespace Kesto::razovu
