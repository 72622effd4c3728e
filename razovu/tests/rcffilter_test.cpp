/*
 * Checks CRcfFilter and the confidence loader against blobs built by rcfblob.h. The scoring tests
 * build a 6 x 4 ramp picture and its integral image, and work out feature values by hand from raw
 * pixel sums. They then load a filter with LoadFromBlob, fit it with SetWindowSize and compare
 * GetWeight. The other tests feed malformed or truncated blobs and expect the load to fail and
 * leave the object empty.
 */
#include "core/rcffilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "core/rcfconfidence.h"
#include "core/rcffilestorage.h"
#include "rcfblob.h"

namespace Kesto::razovu {
namespace {

using TestFeature = test::RcfTestFeature;

std::vector<std::uint8_t> MakeRcf(const std::vector<TestFeature>& features, std::int32_t window,
                                  double stageThreshold, std::int32_t kind = 3) {
    return test::MakeRcfBlob(features, window, stageThreshold, kind);
}

// Inclusive integral image of a width x height picture followed by one zero cell.
std::vector<std::int32_t> Integral(const std::vector<std::uint8_t>& pixels, int width, int height) {
    // The vector is sized width x height + 1, but the loop writes only the first width x height
    // cells, so the last cell stays 0.
    std::vector<std::int32_t> cells(static_cast<std::size_t>(width * height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        std::int32_t row = 0;
        for (int x = 0; x < width; ++x) {
            row += pixels[static_cast<std::size_t>(y * width + x)];
            // Each cell is the running row sum plus the cell above. For the ramp's first two rows
            // this gives 0, 1, 3, 6, 10, 15 and then 10, 22, 36, 52, 70, 90.
            cells[static_cast<std::size_t>(y * width + x)] =
                row + (y > 0 ? cells[static_cast<std::size_t>((y - 1) * width + x)] : 0);
        }
    }
    return cells;
}

constexpr int kW = 6;
constexpr int kH = 4;

// A 6 x 4 picture whose pixel (x, y) is 10 x y + x, so every rectangle sum is distinct.
std::vector<std::uint8_t> Ramp() {
    std::vector<std::uint8_t> pixels(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            pixels[static_cast<std::size_t>(y * kW + x)] = static_cast<std::uint8_t>(10 * y + x);
        }
    }
    return pixels;
}

// Sums pixels directly for r = {left, top, right, bottom}, with right and bottom exclusive, giving
// a reference that does not use the integral image.
int PixelSum(const std::vector<std::uint8_t>& pixels, const std::int32_t (&r)[4]) {
    int sum = 0;
    for (int y = r[1]; y < r[3]; ++y) {
        for (int x = r[0]; x < r[2]; ++x) {
            sum += pixels[static_cast<std::size_t>(y * kW + x)];
        }
    }
    return sum;
}

// The feature value worked out by hand: mean of B outside A minus mean of A, over 255.
float HandValue(const std::vector<std::uint8_t>& pixels, const TestFeature& f, const std::int32_t (&inter)[4],
                int interArea) {
    // For touching, A covers pixels 0, 1, 10, 11 (sum 22, area 4), and B sums 138 over 12 with A
    // inside it. B outside A averages 116 / 8 = 14.5, so the value is (14.5 - 5.5) / 255 = 9 /
    // 255.
    const int areaA = (f.a[2] - f.a[0]) * (f.a[3] - f.a[1]);
    const int areaB = (f.b[2] - f.b[0]) * (f.b[3] - f.b[1]);
    const int interSum = interArea > 0 ? PixelSum(pixels, inter) : 0;
    const float normA = 1.0f / static_cast<float>(areaA) / 255.0f;
    // Dividing by areaB - interArea averages only the part of B outside A, so the caller must pass
    // the true overlap and its area.
    const float normB = 1.0f / static_cast<float>(areaB - interArea) / 255.0f;
    return normB * static_cast<float>(PixelSum(pixels, f.b) - interSum) -
           normA * static_cast<float>(PixelSum(pixels, f.a));
}

TEST(RcfFilterTest, ScoreIsSumOfVotingWeightsMinusStageThreshold) {
    const auto pixels = Ramp();
    const auto integral = Integral(pixels, kW, kH);
    // Touching row 0 and column 0 (the zero cell), overlapping, and disjoint features.
    TestFeature touching{{0, 0, 2, 2}, {0, 0, 4, 3}, 0.0, 1.0, 0.5};
    TestFeature inner{{2, 1, 4, 3}, {3, 2, 6, 4}, 0.0, -1.0, 0.25};
    TestFeature apart{{0, 2, 1, 4}, {4, 0, 6, 1}, 0.0, 1.0, 2.0};
    const std::int32_t touchingI[4] = {0, 0, 2, 2};
    const std::int32_t innerI[4] = {3, 2, 4, 3};
    const std::int32_t none[4] = {0, 0, 0, 0};
    // Inner's A and B share only pixel (3, 2), area 1. Apart's rectangles are disjoint, so the
    // empty box is never summed.
    const float values[3] = {HandValue(pixels, touching, touchingI, 4), HandValue(pixels, inner, innerI, 1),
                             HandValue(pixels, apart, none, 0)};
    // Put every threshold just below its value: a positive polarity votes, a negative one does not.
    touching.threshold = values[0] - 0.01;
    inner.threshold = values[1] - 0.01;
    // Only touching's 0.5 is expected to count. Inner has negative polarity with its value above
    // its threshold, and apart has positive polarity with its value below its threshold. The 0.125
    // stage threshold is then subtracted.
    apart.threshold = values[2] + 0.01;

    CRcfFilter filter;
    ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({touching, inner, apart}, kW, 0.125)));
    // The width and the blob's base window are both 6, so feature coordinates are used unscaled.
    ASSERT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
    EXPECT_FLOAT_EQ(filter.GetWeight(integral.data()), 0.5f - 0.125f);
}

TEST(RcfFilterTest, ValueEqualToThresholdCastsNoVote) {
    const auto pixels = Ramp();
    const auto integral = Integral(pixels, kW, kH);
    const std::int32_t none[4] = {0, 0, 0, 0};
    TestFeature f{{0, 0, 1, 1}, {5, 3, 6, 4}, 0.0, 1.0, 1.0};
    // Pixel (0,0) is 0 and (5,3) is 35: the value is exactly 35/255 in float.
    const float value = HandValue(pixels, f, none, 0);
    ASSERT_EQ(value, 35.0f / 255.0f);
    for (const double polarity : {1.0, -1.0}) {
        f.threshold = value;
        f.polarity = polarity;
        CRcfFilter filter;
        ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({f}, kW, 0.0)));
        ASSERT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
        // For both polarities a value equal to the threshold casts no vote, so the score is 0 with
        // a stage threshold of 0.
        EXPECT_EQ(filter.GetWeight(integral.data()), 0.0f) << "polarity " << polarity;
    }
}

TEST(RcfFilterTest, EarlyRejectStopsAfterTheEarlyFeatures) {
    const auto integral = Integral(Ramp(), kW, kH);
    // Value of the feature is positive (B brighter than A); threshold -1 makes every one vote.
    const TestFeature votes{{0, 0, 1, 1}, {5, 3, 6, 4}, -1.0, 1.0, 1.0};
    CRcfFilter filter;
    ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({votes, votes, votes}, kW, 0.5)));
    ASSERT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
    // Three votes of weight 1, less the 0.5 stage threshold.
    EXPECT_FLOAT_EQ(filter.GetWeight(integral.data()), 2.5f);
    ASSERT_TRUE(filter.SetEarlyReject(1, 1.5f));
    // The expected 0.5 is the first vote minus the stage threshold. The sum 1 after one feature is
    // below 1.5, so the remaining features are skipped.
    EXPECT_FLOAT_EQ(filter.GetWeight(integral.data()), 0.5f);
    ASSERT_TRUE(filter.SetEarlyReject(1, 1.0f));
    // A sum equal to the level, 1 against 1.0, does not reject.
    EXPECT_FLOAT_EQ(filter.GetWeight(integral.data()), 2.5f);
    // An early count of 4 exceeds the 3 features and is refused, leaving the earlier count of 1.
    EXPECT_FALSE(filter.SetEarlyReject(4, 0.0f));
    EXPECT_EQ(filter.EarlyCount(), 1);
}

TEST(RcfFilterTest, BlobLengthMustCoverEveryFeature) {
    const TestFeature f{{0, 0, 1, 1}, {1, 0, 2, 1}, 0.0, 1.0, 1.0};
    const auto blob = MakeRcf({f, f, f}, 12, 1.5);
    // 20 + 3 x 56 = 188 bytes.
    ASSERT_EQ(blob.size(), CRcfFilter::kHeaderSize + 3 * CRcfFilter::kFeatureRecordSize);
    CRcfFilter filter;
    EXPECT_TRUE(filter.LoadFromBlob(blob));
    EXPECT_EQ(filter.Count(), 3);
    EXPECT_EQ(filter.BaseWindow(), 12);
    EXPECT_EQ(filter.StageThreshold(), 1.5f);
    // One byte short of the last record fails, and the filter is left with no features.
    EXPECT_FALSE(filter.LoadFromBlob(std::span(blob).first(blob.size() - 1)));
    EXPECT_EQ(filter.Count(), 0);
    // 11 bytes do not even hold the 20-byte header.
    EXPECT_FALSE(filter.LoadFromBlob(std::span(blob).first(11)));
}

TEST(RcfFilterTest, MalformedHeadersFail) {
    const TestFeature f{{0, 0, 1, 1}, {1, 0, 2, 1}, 0.0, 1.0, 1.0};
    CRcfFilter filter;
    // Kind 2 instead of the default 3 and a base window of 0 are each refused.
    EXPECT_FALSE(filter.LoadFromBlob(MakeRcf({f}, 12, 0.0, 2)));
    EXPECT_FALSE(filter.LoadFromBlob(MakeRcf({f}, 0, 0.0)));
    auto negativeCount = MakeRcf({}, 12, 0.0);
    const std::int32_t minusOne = -1;
    // Offset 4 is the count field, after the 4-byte kind, so this writes a count of -1.
    std::memcpy(negativeCount.data() + 4, &minusOne, sizeof minusOne);
    EXPECT_FALSE(filter.LoadFromBlob(negativeCount));
}

// A stage with a NaN threshold would score NaN, which no "below 0" test refuses.
TEST(RcfFilterTest, NumbersThatAreNotFiniteInSinglePrecisionFail) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e300 is finite as a double but overflows float.
    const double beyondFloat = 1e300;
    const TestFeature good{{0, 0, 1, 1}, {1, 0, 2, 1}, 0.0, 1.0, 1.0};
    CRcfFilter filter;
    for (const double bad : {nan, inf, -inf, beyondFloat}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(filter.LoadFromBlob(MakeRcf({good}, 12, bad)));
        // Each bad value is tried as the stage threshold and in each of a second feature's three
        // double fields, so a good first record cannot hide it.
        for (double TestFeature::*field : {&TestFeature::threshold, &TestFeature::polarity, &TestFeature::weight}) {
            TestFeature feature = good;
            feature.*field = bad;
            EXPECT_FALSE(filter.LoadFromBlob(MakeRcf({good, feature}, 12, 0.5)));
        }
    }
    // The same object still loads a good blob after all those failures.
    EXPECT_TRUE(filter.LoadFromBlob(MakeRcf({good}, 12, 0.5)));
}

TEST(RcfFilterTest, EmptyOrFailedFilterScoresZero) {
    const auto integral = Integral(Ramp(), kW, kH);
    CRcfFilter filter;
    // With no features loaded, setting the window succeeds and the score is 0.
    EXPECT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
    EXPECT_EQ(filter.GetWeight(integral.data()), 0.0f);
    // A storage name the test expects to be absent fails to load, and the filter still scores 0.
    EXPECT_FALSE(filter.LoadFromStorage("no-such-model.rcf"));
    EXPECT_EQ(filter.GetWeight(integral.data()), 0.0f);
}

TEST(RcfFilterTest, FeatureOutsideTheIntegralLayoutIsRefused) {
    // Column 6 of a 6-wide layout would read the next row's cells.
    const TestFeature wide{{0, 0, 7, 1}, {1, 0, 2, 1}, 0.0, 1.0, 1.0};
    // a[2] = 7 passes the 6-pixel width, and a[3] = 5 passes the 4-pixel height.
    const TestFeature low{{0, 0, 1, 5}, {1, 0, 2, 1}, 0.0, 1.0, 1.0};
    for (const TestFeature& f : {wide, low}) {
        CRcfFilter filter;
        // Loading accepts the coordinates; SetWindowSize refuses them and on refusal drops every
        // feature.
        ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({f}, kW, 0.0)));
        EXPECT_FALSE(filter.SetWindowSize(kW, kW, kW * kH));
        EXPECT_EQ(filter.Count(), 0);
    }
}

TEST(RcfFilterTest, WindowScalesFeatureCoordinates) {
    const auto integral = Integral(Ramp(), kW, kH);
    // Base window 3 fitted to 6: the 1 x 1 corner features become 2 x 2 (rounded half up).
    const TestFeature f{{0, 0, 1, 1}, {2, 1, 3, 2}, 0.0, 1.0, 1.0};
    CRcfFilter filter;
    ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({f}, 3, 0.0)));
    ASSERT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
    // Scaled A {0, 0, 2, 2} averages 5.5 and B {4, 2, 6, 4} averages 29.5. The value is positive,
    // so the single vote of weight 1 counts.
    EXPECT_EQ(filter.GetWeight(integral.data()), 1.0f);
    const TestFeature scaled{{0, 0, 2, 2}, {4, 2, 6, 4}, 0.0, 1.0, 1.0};
    ASSERT_TRUE(filter.LoadFromBlob(MakeRcf({scaled}, kW, 0.0)));
    ASSERT_TRUE(filter.SetWindowSize(kW, kW, kW * kH));
    // Writing the scaled coordinates directly at base window 6 gives the same score.
    EXPECT_EQ(filter.GetWeight(integral.data()), 1.0f);
}

// The header is n as int32 and low and high as doubles, 20 bytes in all. It is followed by
// valuesWritten doubles 1, 2, 3 and so on, whatever n says.
std::vector<std::uint8_t> MakeConfidence(std::int32_t n, double low, double high, int valuesWritten) {
    std::vector<std::uint8_t> blob;
    test::AppendBytes(blob, n);
    test::AppendBytes(blob, low);
    test::AppendBytes(blob, high);
    for (int i = 0; i < valuesWritten; ++i) {
        test::AppendBytes(blob, static_cast<double>(i + 1));
    }
    return blob;
}

TEST(RcfConfidenceTest, ParsesHeaderAndValues) {
    CRcfConfidence record;
    ASSERT_TRUE(LoadConfidenceFromBlob(record, MakeConfidence(20, -2.0, 3.5, 20)));
    EXPECT_EQ(record.n, 20);
    EXPECT_EQ(record.low, -2.0);
    EXPECT_EQ(record.high, 3.5);
    // The last value written for n = 20 is 20.
    EXPECT_EQ(record.values[19], 20.0);
}

TEST(RcfConfidenceTest, ShortOrOversizedTablesFail) {
    const struct {
        std::int32_t n;
        int written;
    } cases[] = {{20, 19}, {21, 21}, {-1, 0}, {3, 2}};
    for (const auto& c : cases) {
        CRcfConfidence record;
        EXPECT_FALSE(LoadConfidenceFromBlob(record, MakeConfidence(c.n, 0.0, 1.0, c.written)))
            << "n " << c.n << " written " << c.written;
        // A failed load leaves n at 0.
        EXPECT_EQ(record.n, 0);
    }
    CRcfConfidence record;
    const auto header = MakeConfidence(0, 0.0, 1.0, 0);
    // 19 bytes cut the 20-byte header short.
    EXPECT_FALSE(LoadConfidenceFromBlob(record, std::span(header).first(19)));
    EXPECT_FALSE(LoadConfidenceFromStorage(record, "0filter_eu.rcff2810.confidence.missing"));
}

}  // namespace
}  // namespace Kesto::razovu
