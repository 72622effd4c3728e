/*
 * Builds small training and validation sets once for the whole suite from painted fonts and
 * backgrounds, then checks several things. An eight-feature stage, written as bytes and loaded
 * into the library's filter, must score every sample exactly as the trainer does. The thread count
 * must change neither the samples nor the model. Model files must be written whole and fail into a
 * missing folder. A stage chain must pass a window only if every stage accepts it, and must be
 * left empty when any path fails to load.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <utility>

#include "core/rcffilter.h"
#include "trainer/boostedtrainer.h"
#include "trainer/samplemaker.h"
#include "trainer/stagechain.h"

namespace Kesto::tools {
namespace {

// The window every test shares: passed as the sample size, as the feature pool's size and as the
// model's base window.
constexpr int kWidth = 48;
constexpr int kHeight = 18;

class TrainerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the sets live on the heap in static members,
    // so every TEST_F reads the same samples without rebuilding them.
    static void SetUpTestSuite()
    {
        // Painted backgrounds only, so the test does not depend on installed photographs.
        QTemporaryDir noPhotos;
        const CPlateFonts fonts;
        const CBackgroundSource backgrounds(noPhotos.path());
        // Windows prepared as the one-row cascade prepares them: mean 127, deviation 64.
        const CSampleMaker maker({kWidth, kHeight, 1, 0, 127, 64}, fonts, backgrounds);
        training_ = new STrainingSet(maker.Make(60, 60, 11));
        validation_ = new STrainingSet(maker.Make(40, 40, 12));
    }
    // Runs once after the last test of the suite, freeing what SetUpTestSuite allocated.
    static void TearDownTestSuite()
    {
        delete training_;
        delete validation_;
    }

    static SRcfModel Train(int threads)
    {
        // A fixed seed gives every call the same 400-feature pool, so two trainings differ only in
        // their thread count.
        CSeededRandom random(5);
        const CBoostedTrainer trainer(MakeFeaturePool(kWidth, kHeight, 400, random), kWidth);
        SBoostSettings settings;
        settings.features = 8;
        settings.threads = threads;
        settings.targetHitRate = 0.95;
        // The progress callback is ignored; only the returned model matters here.
        return trainer.Train(*training_, *validation_, settings, [](const SBoostProgress&) {});
    }

    static STrainingSet* training_;
    static STrainingSet* validation_;
};

// Null until SetUpTestSuite fills them.
STrainingSet* TrainerTest::training_ = nullptr;
STrainingSet* TrainerTest::validation_ = nullptr;

TEST_F(TrainerTest, SamplesHaveTheWindowSizeAndTheAskedCounts)
{
    EXPECT_EQ(training_->positives.size(), 60u);
    EXPECT_EQ(training_->negatives.size(), 60u);
    EXPECT_EQ(training_->positives.front().Width(), kWidth);
    EXPECT_EQ(training_->positives.front().Height(), kHeight);
}

// The point of the trainer: the library's filter, loaded from the written bytes, scores every
// sample exactly as training did, so the accept decisions are the trained ones.
TEST_F(TrainerTest, LibraryFilterScoresExactlyAsTrained)
{
    const SRcfModel model = Train(1);
    // One feature per boosting round, and settings.features asked for 8.
    ASSERT_EQ(model.features.size(), 8u);
    const std::vector<uint8_t> bytes = SerializeRcf(model);
    // Pins the written size: 20 bytes plus 56 for each feature, 20 + 448 = 468 for eight.
    ASSERT_EQ(bytes.size(), 20u + 56u * 8u);
    razovu::CRcfFilter filter;
    ASSERT_TRUE(filter.LoadFromBlob(bytes));
    EXPECT_EQ(filter.Count(), 8);
    EXPECT_EQ(filter.BaseWindow(), kWidth);
    // The same width and cell count as the fitted features below, so filter and trainer read the
    // cells of one layout.
    ASSERT_TRUE(filter.SetWindowSize(kWidth, kWidth, kWidth * kHeight));

    // Rebuilds each chosen feature from its two stored rectangles, in model order, as Score
    // requires fitted[i] to match features[i].
    std::vector<CPoolFeature> fitted;
    for (const SRcfFeature& feature : model.features)
        fitted.emplace_back(feature.a, feature.b, kWidth, kWidth * kHeight);
    int acceptedPositives = 0;
    for (const STrainingSet* set : {training_, validation_}) {
        for (const auto* samples : {&set->positives, &set->negatives}) {
            for (const CIntegralSample& sample : *samples) {
                const float trained = CBoostedTrainer::Score(model, fitted, sample);
                // Exact float equality: any change in the order or precision of the vote sum on
                // either side fails here.
                ASSERT_EQ(filter.GetWeight(sample.Cells()), trained);
                // Counts the positives of both sets that score above zero, the filter's accept
                // decision.
                acceptedPositives += samples == &set->positives && trained > 0.0f ? 1 : 0;
            }
        }
    }
    // The stage threshold keeps at least the asked share of the validation positives.
    EXPECT_GE(acceptedPositives, 38);
}

TEST_F(TrainerTest, ThreadCountDoesNotChangeTheModel)
{
    // Byte-for-byte equality of the serialized models, since tie-breaking and sorting in the
    // trainer are meant to make the choice independent of threads.
    EXPECT_EQ(SerializeRcf(Train(1)), SerializeRcf(Train(3)));
}

// Frames are made in parallel: the sets, finder windows included, must not depend on the thread count.
TEST(SampleMaker, ThreadCountDoesNotChangeTheSamples)
{
    // An empty folder, so the backgrounds come only from painting.
    QTemporaryDir noPhotos;
    const CPlateFonts fonts;
    const CBackgroundSource backgrounds(noPhotos.path());
    auto make = [&](int threads) {
        SSampleSettings settings{kWidth, kHeight, 1, 0, 127, 64};
        settings.roiCandidates = true;
        settings.threads = threads;
        return CSampleMaker(settings, fonts, backgrounds).Make(30, 30, 21);
    };
    const STrainingSet one = make(1);
    const STrainingSet three = make(3);
    ASSERT_EQ(one.positives.size(), 30u);
    ASSERT_EQ(one.negatives.size(), 30u);
    for (const auto& [a, b] : {std::pair{&one.positives, &three.positives}, std::pair{&one.negatives, &three.negatives}}) {
        ASSERT_EQ(a->size(), b->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            const CIntegralSample& x = (*a)[i];
            const CIntegralSample& y = (*b)[i];
            // Compares the cells from the start up to the one ZeroCell indexes; the sample index
            // goes to the failure message.
            ASSERT_TRUE(std::equal(x.Cells(), x.Cells() + x.ZeroCell(), y.Cells())) << i;
        }
    }
}

TEST(RcfModelFile, WrittenAtomicallyAndReadBack)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("m.rcf").toStdString();
    SRcfModel model;
    model.window = 12;
    model.stageThreshold = 0.25f;
    // Two rectangles, then threshold 0.125, polarity -1 and weight 0.75, the field order the
    // trainer uses when it appends features.
    model.features.push_back({{0, 0, 6, 21}, {6, 0, 12, 21}, 0.125f, -1.0f, 0.75f});
    ASSERT_TRUE(WriteRcfFile(path, model));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, SerializeRcf(model));
    // A successful write leaves no partial file beside the target.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".partial")));
    razovu::CRcfFilter filter;
    ASSERT_TRUE(filter.LoadFromBlob(bytes));
    EXPECT_EQ(filter.StageThreshold(), 0.25f);
    // The folder does not exist, so the write must fail rather than create it.
    EXPECT_FALSE(WriteRcfFile(dir.filePath("missing/m.rcf").toStdString(), model));
}

}  // namespace
}  // namespace Kesto::tools

namespace Kesto::tools {
namespace {

TEST(StageChain, WindowPassesOnlyWhenNoEarlierStageRejectsIt)
{
    QTemporaryDir dir;
    // Featureless stages score minus their stage threshold on every window.
    const std::string acceptAll = dir.filePath("accept.rcf").toStdString();
    const std::string rejectAll = dir.filePath("reject.rcf").toStdString();
    // With no features the score is 0 minus the threshold: -1 gives 1, above zero, so the stage
    // accepts; 1 gives -1, so it rejects.
    ASSERT_TRUE(WriteRcfFile(acceptAll, SRcfModel{kWidth, -1.0f, {}}));
    ASSERT_TRUE(WriteRcfFile(rejectAll, SRcfModel{kWidth, 1.0f, {}}));
    // A flat grey window; its content does not matter, as no stage has a feature.
    const std::vector<uint8_t> grey(kWidth * kHeight, 128);
    const CIntegralSample window(grey.data(), kWidth, kHeight);

    CStageChain chain;
    std::string failed;
    EXPECT_TRUE(chain.Empty());
    // A chain with no stages passes every window.
    EXPECT_TRUE(chain.Passes(window));
    ASSERT_TRUE(chain.Load({acceptAll, acceptAll}, kWidth, kHeight, failed));
    EXPECT_TRUE(chain.Passes(window));
    ASSERT_TRUE(chain.Load({acceptAll, rejectAll}, kWidth, kHeight, failed));
    // The second stage rejects, so the window fails although the first accepts it.
    EXPECT_FALSE(chain.Passes(window));
    const std::string missing = dir.filePath("missing.rcf").toStdString();
    const std::string folder = dir.path().toStdString();
    // A missing file and a directory both fail to load; failed names the path, and no stages
    // remain.
    for (const std::string& unusable : {missing, folder}) {
        EXPECT_FALSE(chain.Load({acceptAll, unusable}, kWidth, kHeight, failed));
        EXPECT_EQ(failed, unusable);
        EXPECT_TRUE(chain.Empty());
    }
}

}  // namespace
}  // namespace Kesto::tools
