#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "core/lprlocation.h"
#include "read/segmsymbol.h"
#include "read/symbsegmvarek29.h"
#include "trainer/symbolsamples.h"

namespace Kesto::tools {
namespace {

using razovu::math::SymbolPicture;

// Seeds no training run uses (train-symbols.sh starts its sets at 30000 and 40000).
constexpr uint64_t kTestSeed = 987654321;

int Mean(const SymbolPicture& picture)
{
    return std::accumulate(picture.begin(), picture.end(), 0) / static_cast<int>(picture.size());
}

TEST(SymbolSamplesTest, SameSeedGivesTheSamePicturesPreparedAsTheReaderPreparesThem)
{
    const CPlateFonts fonts;
    const CSymbolSampleSource source(fonts, "eu");
    const SSymbolPictures first = source.Make('K', 6, 9, kTestSeed);
    const SSymbolPictures again = source.Make('K', 6, 9, kTestSeed);
    ASSERT_EQ(first.positives.size(), 6u);
    ASSERT_EQ(first.negatives.size(), 9u);
    EXPECT_EQ(first.positives, again.positives);
    EXPECT_EQ(first.negatives, again.negatives);
    EXPECT_NE(first.positives, source.Make('K', 6, 9, kTestSeed + 1).positives);
    // Contrast normalisation brings every picture to a mean of about 127 (clipping moves it a little).
    for (const auto* set : {&first.positives, &first.negatives}) {
        for (const SymbolPicture& picture : *set)
            EXPECT_NEAR(Mean(picture), 127, 10);
    }
}

// The built-in filters, read through the reader's own ReadSymbol, name rendered symbols they
// never saw. The letter O and the digit 0 count as one symbol, as plates are scored.
TEST(SymbolSamplesTest, BuiltInFiltersReadRenderedSymbols)
{
    constexpr int kPerSymbol = 8;
    const CPlateFonts fonts;
    for (const auto& [region, location] : {std::pair{"eu", razovu::kLocationQstEu}, std::pair{"sng", razovu::kLocationQstRus}}) {
        SCOPED_TRACE(region);
        razovu::math::Recognition29::CSymbSegmVarek reader(location, nullptr, nullptr, nullptr, false);
        ASSERT_TRUE(reader.ModelsLoaded());
        const CSymbolSampleSource source(fonts, region);
        int right = 0;
        int total = 0;
        for (char symbol : std::string_view(razovu::math::kTemplateSymbols)) {
            for (const SymbolPicture& picture : source.Make(symbol, kPerSymbol, 0, kTestSeed).positives) {
                razovu::math::SymbolIntegral integral{};
                razovu::math::BuildSymbolIntegral(picture, integral);
                razovu::math::Recognition29::SegmSymbol record;
                reader.ReadSymbol(integral, record, razovu::CLprRect(0, 0, 12, 21));
                const auto fold = [](char c) { return c == 'O' ? '0' : c; };
                right += fold(record.symbol) == fold(symbol) ? 1 : 0;
                ++total;
            }
        }
        EXPECT_GE(right, total * 90 / 100) << right << " of " << total;
    }
}

}  // namespace
}  // namespace Kesto::tools
