/*
 * Tests CPlateCandidateSource, which paints plates holding an asked symbol and sorts the
 * segmenter's cuts into asked, others and junk. The asked pictures are checked by reading them
 * through the built-in symbol reader, and Make is checked for exact counts and repeatability.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/lprlocation.h"
#include "read/segmsymbol.h"
#include "read/symbsegmvarek29.h"
#include "trainer/platecandidates.h"

namespace Kesto::tools {
namespace {

using razovu::math::SymbolPicture;

// Seeds no training run uses (train-symbols.sh starts its sets at 30000 and 40000).
constexpr uint64_t kTestSeed = 123456789;

// Reads one picture the way the reader does, from its integral. O is folded to 0, though neither
// symbol asked here, K or 7, is affected.
char ReadByBuiltInFilters(razovu::math::Recognition29::CSymbSegmVarek& reader, const SymbolPicture& picture)
{
    razovu::math::SymbolIntegral integral{};
    razovu::math::BuildSymbolIntegral(picture, integral);
    razovu::math::Recognition29::SegmSymbol record;
    reader.ReadSymbol(integral, record, razovu::CLprRect(0, 0, 12, 21));
    return record.symbol == 'O' ? '0' : record.symbol;
}

// The segmenter's candidates are sorted by the painted symbols: one picture per painted symbol at
// most, junk on most plates, and what is sorted as the asked symbol shows it, as the built-in
// filters read it.
TEST(PlateCandidatesTest, SortsTheSegmentersCandidatesByThePaintedSymbols)
{
    constexpr int kPlates = 40;
    const CPlateFonts fonts;
    for (const auto& [region, location, symbol] : {std::tuple{"eu", razovu::kLocationQstEu, 'K'},
                                                   std::tuple{"sng", razovu::kLocationQstRus, '7'}}) {
        SCOPED_TRACE(region);
        const CPlateCandidateSource source(fonts, region);
        razovu::math::Recognition29::CSymbSegmVarek reader(location, nullptr, nullptr, nullptr, false);
        // Without loaded models, the reads below would say nothing about the pictures.
        ASSERT_TRUE(reader.ModelsLoaded());
        SPlateCandidates all;
        int platesWithTheSymbol = 0;
        for (int plate = 0; plate < kPlates; ++plate) {
            SPlateCandidates one;
            // Each plate gets its own seed, kTestSeed plus its index.
            source.CutPlate(symbol, kTestSeed + static_cast<uint64_t>(plate), one);
            EXPECT_LE(one.asked.size() + one.others.size(), 10u);
            platesWithTheSymbol += one.asked.empty() ? 0 : 1;
            all.asked.insert(all.asked.end(), one.asked.begin(), one.asked.end());
            all.others.insert(all.others.end(), one.others.begin(), one.others.end());
            all.junk.insert(all.junk.end(), one.junk.begin(), one.junk.end());
        }
        // With 40 plates, at least 30 must hold the symbol, and the plates must give at least 120
        // other pictures and 20 junk pictures overall.
        EXPECT_GE(platesWithTheSymbol, kPlates * 3 / 4);
        EXPECT_GE(all.others.size(), 3u * kPlates);
        EXPECT_GE(all.junk.size(), static_cast<std::size_t>(kPlates / 2));
        int read = 0;
        for (const SymbolPicture& picture : all.asked)
            read += ReadByBuiltInFilters(reader, picture) == symbol ? 1 : 0;
        // At least three quarters of what was sorted as the symbol must read as it, rounded down.
        EXPECT_GE(read, static_cast<int>(all.asked.size()) * 3 / 4) << read << " of " << all.asked.size();

        const SPlateCandidates made = source.Make(symbol, 10, 20, 5, kTestSeed);
        EXPECT_EQ(made.asked.size(), 10u);
        EXPECT_EQ(made.others.size(), 20u);
        EXPECT_EQ(made.junk.size(), 5u);
        // The same seed and counts must give the same asked pictures.
        EXPECT_EQ(made.asked, source.Make(symbol, 10, 20, 5, kTestSeed).asked);
    }
}

}  // namespace
}  // namespace Kesto::tools
