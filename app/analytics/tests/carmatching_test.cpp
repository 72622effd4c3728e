/*
 * Tests the rules that decide whether a new reading belongs to a tracked car: the edit distance
 * with its allowance for cut-off texts, the text comparison with its case and time limits, and the
 * car-wash rules that match by plate position or join a cut-off reading. Each case builds cars
 * with makeCar at kT0 plus a gap. The gap decides which time-bound rule applies.
 */
#include <gtest/gtest.h>

#include "analyticsfixture.h"
#include "carmatching.h"
#include "trackedcar.h"

using Kesto::analytics::CompareVariableTexts;
using Kesto::analytics::levenshteinCompare;
using Kesto::analytics::MatchRules;

namespace {
constexpr uint64_t kT0 = 1'700'000'000'000;
}

TEST(CarMatching, LevenshteinWithTheCutOffRule)
{
    struct Case {
        QString a;
        QString b;
        uint64_t apartMs;
        unsigned expected;
    };
    // The last argument is the distance limit, 2 here. For example, "K123MX77" against "K123MX" is
    // two trailing deletions, so it gives 2. "KM1" against "XKM1YZW" needs four insertions and no
    // cut-off rule lowers it.
    const Case cases[] = {
        {"K123MX", "K123MT", 0, 1},
        {"K123MX77", "K123MX", 2000, 2},
        {"K123MX777", "K123MX", 2000, 2},   // a cut-off beginning counts as the limit
        {"K123MX", "123MX77", 2000, 3},     // only one character longer: no cut-off
        {"K123MX777", "K123MX", 11000, 3},  // too far apart for the cut-off rule
        {"KM1", "XKM1YZW", 2000, 4},
        {"", "ABC", 0, 3},
        {QString::fromUtf8("К123МХ"), QString::fromUtf8("К123МТ"), 0, 1},  // one Cyrillic letter is one edit
    };
    for (const Case& c : cases)
        EXPECT_EQ(levenshteinCompare(c.a, c.b, kT0, kT0 + c.apartMs, 2), c.expected) << qPrintable(c.a + " " + c.b);
}

TEST(CarMatching, TextRules)
{
    struct Case {
        const char* car;
        const char* reading;
        uint64_t apartMs;
        bool same;
    };
    // The first case differs only in letter case. "K128MX" is one edit from "K123MX" within 1000
    // ms, so it matches. "B777OP" shares too little with either text to match.
    const Case cases[] = {
        {"K123MX", "k123mx", 0, true},
        {"K123MX", "K128MX", 1000, true},
        {"K123MX", "B777OP", 1000, false},
        {"12", "B777OP", 1000, false},  // a short car text is no wildcard
        {"K123MX", "K123MX777", 2000, true},
    };
    for (const Case& c : cases) {
        const CTrackedCar car = makeCar({c.car}, kT0);
        const CTrackedCar reading = makeCar({c.reading}, kT0 + c.apartMs);
        EXPECT_EQ(CompareVariableTexts(&car, &reading, {}), c.same) << c.car << " " << c.reading;
    }
    // Null cars never count as the same car.
    EXPECT_FALSE(CompareVariableTexts(nullptr, nullptr, {}));
}

// Each case builds a new car, and the car gets one track point so that the position rule has a
// track to compare with. The reading comes 200 ms later with an unrelated text, so only its
// position can match it. A horizontal shift of 40 still matches, while diagonal shifts of 35 do
// not.
TEST(CarMatching, CarWashPositionRuleTakesShiftsInEveryDirectionBySize)
{
    struct Case {
        int dx;
        int dy;
        bool same;
    };
    // Plate heights 30 and 31: h = 61, half 30.
    for (const Case& c : {Case{10, 0, true}, Case{-10, -5, true}, Case{-35, -35, false}, Case{35, 35, false},
                          Case{-40, 0, true}}) {
        CTrackedCar car = makeCar({"K123MX", 100, 50, 120, 30}, kT0);
        car.appendTrackPoint(car.currentRect, 0);
        const CTrackedCar reading = makeCar({"B777OP", 100 + c.dx, 50 + c.dy, 120, 31}, kT0 + 200);
        MatchRules rules;
        rules.carWash = true;
        EXPECT_EQ(CompareVariableTexts(&car, &reading, rules), c.same) << c.dx << "," << c.dy;
    }
}

// "123MX" is "K123MX" without its first character, read at a distant spot 2000 ms later. With
// distance limit 0 no edit is allowed, so only heuristic combining can join the two.
TEST(CarMatching, CarWashHeuristicCombiningJoinsACutOffReading)
{
    const CTrackedCar car = makeCar({"K123MX"}, kT0);
    const CTrackedCar reading = makeCar({"123MX", 900, 600}, kT0 + 2000);
    MatchRules rules;
    rules.carWash = true;
    rules.distanceLimit = 0;
    EXPECT_FALSE(CompareVariableTexts(&car, &reading, rules));
    rules.heuristicCombining = true;
    EXPECT_TRUE(CompareVariableTexts(&car, &reading, rules));
}

// The text variants are cleared so that only the car's text is compared. One edit still matches at
// exactly 60000 ms apart but not at 60001.
TEST(CarMatching, CloseTextsMatchOnlyWithinAMinute)
{
    CTrackedCar car = makeCar({"K123MX"}, kT0);
    car.textVariants.clear();
    const CTrackedCar withinMinute = makeCar({"K128MX"}, kT0 + 60000);
    const CTrackedCar later = makeCar({"K128MX"}, kT0 + 60001);
    EXPECT_TRUE(CompareVariableTexts(&car, &withinMinute, {}));
    EXPECT_FALSE(CompareVariableTexts(&car, &later, {}));
}
