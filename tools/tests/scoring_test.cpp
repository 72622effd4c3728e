#include <gtest/gtest.h>

#include "lpreval/scoring.h"

namespace Kesto::tools {
namespace {

TEST(Scoring, MatchByOverlapOrByCentre)
{
    const SBox label{100, 100, 200, 50};
    struct Case {
        SBox reported;
        bool matches;
    };
    const Case cases[] = {
        {{100, 100, 200, 50}, true},   // the same box
        {{100, 74, 200, 50}, true},    // centre just above, overlap 4800 / 15200
        {{0, 50, 560, 150}, true},     // far too big, but its centre lies inside
        {{100, 70, 200, 50}, false},   // centre above, overlap 4000 / 16000
        {{260, 130, 200, 50}, false},  // overlap below 0.3 and centre outside
        {{400, 100, 200, 50}, false},  // beside it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(c.reported, label), c.matches) << c.reported.left << "," << c.reported.top;
    EXPECT_DOUBLE_EQ(IntersectionOverUnion({0, 0, 10, 10}, {5, 0, 10, 10}), 50.0 / 150.0);
    EXPECT_DOUBLE_EQ(IntersectionOverUnion({0, 0, 10, 10}, {10, 0, 10, 10}), 0.0);
}

TEST(Scoring, TextsCompareWithLetterOFoldedAndOneSymbolOff)
{
    EXPECT_EQ(FoldLetterO("rko99an"), "RK099AN");
    EXPECT_EQ(EditDistance("BA123CD", "BA123CD"), 0);
    EXPECT_EQ(EditDistance("BA123CD", "BA123C"), 1);
    EXPECT_EQ(EditDistance("BA123CD", "8A123CD"), 1);
    EXPECT_EQ(EditDistance("BA123CD", "XBA123CD"), 1);
    EXPECT_EQ(EditDistance("BA123CD", "AB123CD"), 2);
    EXPECT_EQ(EditDistance("", "AB"), 2);
}

TEST(Scoring, PictureCountsDetectionsReadingsAndFalsePlates)
{
    const std::vector<SScoredPlate> labels = {
        {{100, 100, 200, 50}, "RKO99AN"},
        {{500, 100, 200, 50}, "BA123CD"},
        {{900, 100, 200, 50}, "ZA555AA"},
    };
    const std::vector<SScoredPlate> reported = {
        {{105, 102, 195, 48}, "RK099AN"},   // exact with O/0 folded, not strictly
        {{480, 90, 240, 70}, "BA12CD"},     // one symbol off
        {{120, 104, 150, 40}, "RKO99AN"},   // a second box on the first plate: neither detection nor false
        {{100, 400, 200, 50}, "XY111ZZ"},   // matches no label
    };
    const SPlateCounts counts = ScorePicture(labels, reported);
    EXPECT_EQ(counts.plates, 3);
    EXPECT_EQ(counts.detected, 2);
    EXPECT_EQ(counts.exact, 1);
    EXPECT_EQ(counts.exactStrict, 0);
    EXPECT_EQ(counts.oneOff, 2);
    EXPECT_EQ(counts.falsePlates, 1);
    // The same per plate: what the width sweep bins.
    const SPictureScore score = ScorePlates(labels, reported);
    ASSERT_EQ(score.labelled.size(), 3u);
    EXPECT_EQ(score.labelled[0].exact, 1);
    EXPECT_EQ(score.labelled[1].oneOff, 1);
    EXPECT_EQ(score.labelled[1].exact, 0);
    EXPECT_EQ(score.labelled[2].detected, 0);
    EXPECT_EQ(score.falseReported, (std::vector<bool>{false, false, false, true}));

    SPlateCounts total = ScorePicture({}, reported);
    EXPECT_EQ(total.falsePlates, 4);
    total += counts;
    EXPECT_EQ(total.plates, 3);
    EXPECT_EQ(total.falsePlates, 5);
}

}  // namespace
}  // namespace Kesto::tools
