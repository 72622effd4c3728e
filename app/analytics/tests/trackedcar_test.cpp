// The car record on its own: built from a reading, merged with later readings.

#include <gtest/gtest.h>

#include "analyticsfixture.h"
#include "platemodels.h"
#include "trackedcar.h"

namespace {

constexpr uint64_t kT0 = 1'700'000'000'000;

// A car read `times` times as `first`, each later reading 40 ms after the one before.
CTrackedCar carReadAs(const QString& first, int times, bool heuristic = false)
{
    CTrackedCar car = makeCar({first}, kT0);
    CarMergeContext context;
    context.heuristicCombining = heuristic;
    // Each merge adds the same text 40 ms later, so the variant of `first` reaches a count of
    // `times`.
    for (int i = 1; i < times; ++i)
        car.mergeWith(makeCar({first}, kT0 + 40 * i), context);
    return car;
}

}  // namespace

TEST(TrackedCar, ReadingGivesRectangleTimesAndMovement)
{
    auto reading = makeReading({"K123MX", 100, 50, 120, 30});
    CTrackedCar car(reading.get(), false);
    // The right and bottom edges are inclusive: 100 + 120 - 1 = 219 and 50 + 30 - 1 = 79.
    EXPECT_EQ(car.currentRect, (CarRect{100, 50, 219, 79}));
    EXPECT_EQ(car.firstRect, car.currentRect);
    EXPECT_EQ(car.firstSeenMs, 1000u);
    EXPECT_EQ(car.lastSeenMs, 1000u);
    EXPECT_EQ(car.symbolConfidences.size(), 6u);
    ASSERT_EQ(car.textVariants.size(), 1u);
    // Without confidences of its own, the reading gets six of 0.9, so the variant's mean is 0.9.
    EXPECT_NEAR(car.textVariants[0].meanConfidence, 0.9, 1e-12);

    // Movement texts are matched by case: "OUT" is 2 and "TryIN" is 3, while lower case or empty
    // gives 0.
    const std::pair<const char*, int> movements[] = {{"OUT", 2}, {"out", 0}, {"TryIN", 3}, {"", 0}};
    for (const auto& [text, value] : movements) {
        reading->SetValue("MovementType", text);
        EXPECT_EQ(CTrackedCar(reading.get(), false).movementType, value) << text;
    }
    // A DetectedTimestampMS in the reading takes the place of the time used above.
    reading->SetValue("DetectedTimestampMS", "900");
    EXPECT_EQ(CTrackedCar(reading.get(), false).firstSeenMs, 900u);
    // The second constructor argument leaves the car without symbol confidences.
    EXPECT_TRUE(CTrackedCar(reading.get(), true).symbolConfidences.empty());
}

TEST(TrackedCar, SimilarityMatchesCommonCharactersWithTheirOwnConfidences)
{
    // Only characters common to both texts are summed, each with its own text's confidence. sumA
    // is 0.1 + ... + 0.6 = 2.1. sumB is six ones, which is 6, and the two 5s of "77" are left out.
    const CTrackedCar a = makeCar({"K123MX", 0, 0, 1, 1, 0, 5, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}}, kT0);
    const CTrackedCar b = makeCar({"K123MX77", 0, 0, 1, 1, 0, 5, {1, 1, 1, 1, 1, 1, 5, 5}}, kT0);
    double sumA = 0;
    double sumB = 0;
    QString common;
    a.similarity(b, &sumA, &sumB, &common);
    EXPECT_EQ(common, "K123MX");
    EXPECT_NEAR(sumA, 2.1, 1e-9);
    EXPECT_NEAR(sumB, 6.0, 1e-9);
}

TEST(TrackedCar, TextIsChosenByStatisticsThenByHeuristics)
{
    struct Case {
        const char* first;
        int times;
        const char* next;
        bool heuristic;
        const char* expected;
    };
    const Case cases[] = {
        {"K128MX", 1, "K123MX", false, "K123MX"},    // the reading's own text counts first: 1 against 2
        {"K123MX", 3, "K128MX", false, "K123MX"},    // 3 against 2
        {"K123MX", 2, "K128MX", false, "K123MX"},    // a tie keeps the text without heuristics
        {"K123MX", 2, "K123MX77", true, "K123MX77"}, // both begin alike: the longer end joins
        {"123MX77", 2, "K123MX", true, "K123MX77"},  // the reading saw the front character
        {"K123MX", 2, "123MX7", true, "K123MX7"},    // the reading saw the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " x" << c.times << " + " << c.next);
        CTrackedCar car = carReadAs(c.first, c.times, c.heuristic);
        CarMergeContext context;
        context.heuristicCombining = c.heuristic;
        // The new reading comes 1000 ms after the first, and its text is then weighed against the
        // variant counts.
        car.mergeWith(makeCar({c.next}, kT0 + 1000), context);
        EXPECT_EQ(car.text, c.expected);
        // Whatever text wins, there must be one confidence per character.
        EXPECT_EQ(car.symbolConfidences.size(), static_cast<size_t>(car.text.size()));
    }
}

TEST(TrackedCar, JoinedTextKeepsEachCharactersOwnConfidence)
{
    CTrackedCar car = makeCar({"123MX77", 0, 0, 1, 1, 0, 5, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}}, kT0);
    CarMergeContext context;
    context.heuristicCombining = true;
    // The car reads "123MX77" twice, then "AK123MX" sees the front characters. The joined text
    // takes 0.81 and 0.82 for the new front and keeps the car's own 0.1 to 0.7 for the rest. The
    // reading's ones for "123MX" are not used.
    car.mergeWith(makeCar({"123MX77", 0, 0, 1, 1, 0, 5, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}}, kT0 + 40), context);
    car.mergeWith(makeCar({"AK123MX", 0, 0, 1, 1, 0, 5, {0.81, 0.82, 1, 1, 1, 1, 1}}, kT0 + 80), context);
    EXPECT_EQ(car.text, "AK123MX77");
    EXPECT_EQ(car.symbolConfidences, (std::vector<double>{0.81, 0.82, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}));
    EXPECT_TRUE(car.textUpdated);
}

TEST(TrackedCar, VariantMeanFollowsTheReadingsConfidence)
{
    CTrackedCar car = makeCar({"K123MX", 0, 0, 1, 1, 0, 5, {1, 1, 1, 1, 1, 1}}, kT0);
    // Two readings of the same text average their means: (1 + 0.5) / 2 = 0.75.
    car.mergeWith(makeCar({"K123MX", 0, 0, 1, 1, 0, 5, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}}, kT0 + 40), {});
    ASSERT_EQ(car.textVariants.size(), 1u);
    EXPECT_EQ(car.textVariants[0].count, 2u);
    EXPECT_DOUBLE_EQ(car.textVariants[0].meanConfidence, 0.75);
}

TEST(TrackedCar, ReferenceRectangleFollowsOnlyNoticeableMoves)
{
    // A 6-pixel move leaves the reference rectangle where it was, while an 18-pixel move carries
    // it along.
    const std::pair<int, bool> shifts[] = {{6, false}, {18, true}};
    for (const auto& [shift, moves] : shifts) {
        CTrackedCar car = makeCar({"K123MX", 100, 50, 120, 30}, kT0);
        car.mergeWith(makeCar({"K123MX", 100 + shift, 50, 120, 30}, kT0 + 40), {});
        EXPECT_EQ(car.referenceRect.left, moves ? 100 + shift : 100) << shift;
    }
}

TEST(TrackedCar, ChannelChangeRestartsTheFirstRectangleOnlyAfterTwentySeconds)
{
    const std::pair<uint64_t, bool> gaps[] = {{5000, false}, {20001, true}};
    for (const auto& [gapMs, restarts] : gaps) {
        CTrackedCar car = makeCar({"K123MX", 100, 50, 120, 30}, kT0);
        // The other reading sits on channel 1 at another spot. Channel and reference rectangle
        // follow it in both cases, but the first rectangle restarts only after more than 20000 ms.
        auto reading = makeReading({"K123MX", 700, 300, 120, 30});
        reading->SetValue("ChannelIndex", "1");
        CTrackedCar other(reading.get(), false);
        other.lastSeenMs = kT0 + gapMs;
        car.mergeWith(other, {});
        EXPECT_EQ(car.channel, 1);
        EXPECT_TRUE(car.channelUpdated);
        EXPECT_EQ(car.referenceRect.left, 700);
        EXPECT_EQ(car.firstRect.left, restarts ? 700 : 100) << gapMs;
    }
}

TEST(TrackedCar, DirectionByMotionSetsMovementOnlyWhenItChanges)
{
    CTrackedCar car = makeCar({"K123MX", 100, 400, 120, 30}, kT0);
    CarMergeContext context;
    context.cameraAngle = 0;
    // With camera angle 0, a move up the picture (400 to 370) gives 1, found by motion (detector
    // 1).
    car.mergeWith(makeCar({"K123MX", 100, 370, 120, 30}, kT0 + 40), context);
    EXPECT_EQ(car.movementType, 1);
    EXPECT_EQ(car.lastMovementDetector, 1);
    car.mergeWith(makeCar({"K123MX", 100, 340, 120, 30}, kT0 + 80), context);
    EXPECT_EQ(car.previousMovementType, 0) << "the same direction again is no change";
    // A move down to 440 reverses the direction. It gives 2 and records 1 as the previous one.
    car.mergeWith(makeCar({"K123MX", 100, 440, 120, 30}, kT0 + 120), context);
    EXPECT_EQ(car.movementType, 2);
    EXPECT_EQ(car.previousMovementType, 1);
}
