#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/modelstorage.h"
#include "core/rcffilter.h"
#include "read/symbolpicture.h"
#include "trainer/symbolsamples.h"
#include "trainer/symboltraining.h"

namespace Kesto::tools {
namespace {

// Seeds no training run uses (train-symbols.sh starts its sets at 30000 and 40000).
constexpr uint64_t kTrainingSeed = 987650001;
constexpr uint64_t kPictureSeed = 987650099;

razovu::CRcfFilter TrainTinyFilter(const CPlateFonts& fonts, const QTemporaryDir& dir, double margin)
{
    SSymbolTrainSettings settings;
    settings.out = dir.filePath(QString("Efilter_eu_%1.rcf").arg(margin)).toStdString();
    settings.symbol = 'E';
    settings.positives = 60;
    settings.negatives = 120;
    settings.validation = 40;
    settings.heldOut = 20;
    settings.pool = 300;
    settings.seed = kTrainingSeed;
    settings.validationSeed = kTrainingSeed + 1;
    settings.heldOutSeed = kTrainingSeed + 2;
    settings.acceptanceMargin = margin;
    settings.boost.features = 16;
    razovu::CRcfFilter filter;
    if (TrainSymbolFilter(settings, fonts) != 0)
        return filter;
    std::ifstream in(settings.out, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Loaded the way the reader loads its built-in symbol filters.
    const razovu::StorageEntry written{bytes.data(), static_cast<uint32_t>(bytes.size()), "Efilter_eu.rcf"};
    razovu::math::LoadSymbolFilter(filter, written.name, std::span(&written, 1));
    return filter;
}

// The margin changes nothing but how much a candidate must score to be read: the raised filter
// reads a strict subset of what the plain one reads, and still most of its own symbols.
TEST(SymbolTraining, AcceptanceMarginReadsOnlyWhatThePlainFilterReads)
{
    const CPlateFonts fonts;
    QTemporaryDir dir;
    razovu::CRcfFilter plain = TrainTinyFilter(fonts, dir, 0.0);
    razovu::CRcfFilter raised = TrainTinyFilter(fonts, dir, 0.3);
    ASSERT_GT(plain.Count(), 0);
    ASSERT_EQ(raised.Count(), plain.Count());

    const SSymbolPictures pictures = CSymbolSampleSource(fonts, "eu").Make('E', 40, 80, kPictureSeed);
    int readPlain[2] = {0, 0};
    int readRaised[2] = {0, 0};
    for (int positive = 0; positive < 2; ++positive) {
        for (const auto& picture : positive ? pictures.positives : pictures.negatives) {
            razovu::math::SymbolIntegral integral{};
            razovu::math::BuildSymbolIntegral(picture, integral);
            const bool byPlain = plain.GetWeight(integral.data()) > 0.0f;
            const bool byRaised = raised.GetWeight(integral.data()) > 0.0f;
            EXPECT_TRUE(byPlain || !byRaised);
            readPlain[positive] += byPlain ? 1 : 0;
            readRaised[positive] += byRaised ? 1 : 0;
        }
    }
    EXPECT_LT(readRaised[0] + readRaised[1], readPlain[0] + readPlain[1]);
    EXPECT_GT(readRaised[1], 40 / 2);
}

}  // namespace
}  // namespace Kesto::tools
