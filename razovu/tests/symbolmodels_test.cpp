// The built-in symbol filters and their confidence tables fit the Recognition29 reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/lprlocation.h"
#include "core/modelstorage.h"
#include "core/rcfconfidence.h"
#include "core/rcffilestorage.h"
#include "read/symbolearlyreject.h"
#include "read/symbolpicture.h"
#include "read/symbsegmvarek29.h"
#include "tests/recordingsink.h"

namespace Kesto::razovu::math {
namespace {

// Each region's symbol set: `location` selects which early-reject count applies, and the two
// bounds limit how many features each filter of the set may have.
struct SymbolSet {
    const char* region;
    int location;
    int minFeatures;
    int maxFeatures;
};

// For example, an eu filter whose euCount is 40 must still have at least 58 features, because the
// lower bound is the larger of the two; it may have at most 473.
constexpr SymbolSet kSets[] = {{"eu", kLocationQstEu, 58, 473}, {"sng", kLocationQstRus, 18, 500}};
// Every confidence table must hold exactly this many values.
constexpr int kConfidenceValues = 20;

TEST(SymbolModelsTest, EveryFilterFitsTheSymbolPictureAndItsEarlyReject) {
    for (const SymbolSet& set : kSets) {
        for (int i = 0; i < kTemplateCount; ++i) {
            const char symbol = kTemplateSymbols[i];
            const std::string name = SymbolFilterName(symbol, set.region);
            SCOPED_TRACE(name);
            CRcfFilter filter;
            ASSERT_TRUE(LoadSymbolFilter(filter, name, RcfFileStorage()));
            EXPECT_EQ(filter.BaseWindow(), kSymbolWidth);
            const SymbolEarlyReject& early = kSymbolEarlyReject[static_cast<std::size_t>(i)];
            // Only kLocationQstRus takes sngCount; every other location takes euCount.
            const int earlyCount = set.location == kLocationQstRus ? early.sngCount : early.euCount;
            EXPECT_GE(filter.Count(), std::max(earlyCount, set.minFeatures));
            EXPECT_LE(filter.Count(), set.maxFeatures);

            CRcfConfidence table;
            ASSERT_TRUE(LoadConfidenceFromStorage(table, name + "f2810.confidence"));
            EXPECT_EQ(table.n, kConfidenceValues);
            EXPECT_GT(table.high, 0.0);
            // The stored table takes 20 bytes plus 8 for each value: 20 + 8 × 20 = 180 bytes.
            EXPECT_EQ(FindRcfModel(name + "f2810.confidence")->size, 20u + 8u * kConfidenceValues);
        }
    }
}

TEST(SymbolModelsTest, ReaderLoadsAllTemplatesOfBothSets) {
    for (const SymbolSet& set : kSets) {
        SCOPED_TRACE(set.region);
        test::RecordingSink sink;
        // The reader loads its filters in the constructor, here from the built-in storage, with
        // the last flag turning vertical correction off.
        Recognition29::CSymbSegmVarek reader(set.location, &sink, nullptr, nullptr, false);
        EXPECT_TRUE(reader.ModelsLoaded());
        EXPECT_EQ(reader.TemplateCount(), kTemplateCount);
    }
}

}  // namespace
}  // namespace Kesto::razovu::math
