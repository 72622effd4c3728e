// What the car events carry.

#include "analyticsfixture.h"

TEST_F(AnalyticsTest, CarEventCarriesTheCarAndKeysOfTheFirstReading)
{
    // The confidences 0.5 to 1.0 sum to 4.5, and 4.5 / 6 = 0.75 is the PlateConfidence. The value
    // 1.0 is written as "1".
    const auto detected = frame({{"K123MX", 100, 50, 120, 30, 0, 5, {0.5, 0.6, 0.7, 0.8, 0.9, 1.0}}});
    ASSERT_EQ(detected.size(), 1u);
    const CEvent& event = detected[0];
    const std::pair<const char*, QString> expected[] = {
        {"Class", "Status"}, {"Type", "DARavedov.LPR"}, {"State", "Detected"}, {"RuntimeID", "1"},
        {"CoordsX", "100"}, {"CoordsY", "50"}, {"CoordsWidth", "120"}, {"CoordsHeight", "30"},
        {"SymbolsCount", "6"}, {"SymbolConfidence_0", "0.5"}, {"SymbolConfidence_5", "1"}, {"SumConfidence", "4.5"},
        {"PlateConfidence", "0.75"}, {"MovementType", "Undefined"}, {"LastMovementDetectorText", "Undefined"},
        {"PlateStandartTxt", "3"}, {"PlateCountry", "RUS"}, {"PlateSharpness", "0.5"}, {"RecognizeCounter", "1"},
        {"DetectTimeMs", "3"}, {"KPP", "0"}, {"DetectedTimestampMS", QString::number(m_now)},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(event.GetValue(key), value) << key;
    // A first event carries neither update flag.
    EXPECT_FALSE(event.KeyExists("IsUpdated"));
    EXPECT_FALSE(event.KeyExists("IsTextUpdated"));
}

TEST_F(AnalyticsTest, ChangedTextCarriesRealConfidencesAndNoStaleOnes)
{
    // An eight-character text is followed by a six-character one. The SymbolConfidence keys 6 and
    // 7 from the first must not stay once the text shrinks.
    frame({{"K123MX77", 100, 50, 120, 30, 0, 5, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}}});
    const auto updated = frame({{"K123MX", 100, 50, 120, 30, 0, 5, {0.7, 0.7, 0.7, 0.7, 0.7, 0.7}}});
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].GetValue("Text"), "K123MX") << "the reading's own text counts first: 1 against 2";
    EXPECT_EQ(updated[0].GetValue("IsUpdated"), "1");
    EXPECT_EQ(updated[0].GetValue("IsTextUpdated"), "1");
    EXPECT_EQ(updated[0].GetValue("SymbolsCount"), "6");
    EXPECT_EQ(updated[0].GetValue("SymbolConfidence_0"), "0.7");
    EXPECT_FALSE(updated[0].KeyExists("SymbolConfidence_6"));
    EXPECT_FALSE(updated[0].KeyExists("SymbolConfidence_7"));

    // The third reading repeats the text, so it is still an update but no text change.
    const auto next = frame({{"K123MX", 100, 50, 120, 30}});
    EXPECT_EQ(next[0].GetValue("IsUpdated"), "1");
    EXPECT_FALSE(next[0].KeyExists("IsTextUpdated"));
}

TEST_F(AnalyticsTest, DatabaseEntryOfAReadingTravelsWithTheCar)
{
    PlateReading known("K123MX");
    // Database keys that come with the first reading are copied into the car event.
    known.referenceKeys = {{"EtalonId", "7"}, {"Owner", "Fleet 3"}, {"PassMode", "1"},
                           {"PassIntervalStart", "100"}, {"PassIntervalEnd", "200"}};
    const auto detected = frame({known});
    ASSERT_EQ(detected.size(), 1u);
    const std::pair<const char*, QString> expected[] = {
        {"EtalonId", "7"}, {"Owner", "Fleet 3"}, {"PassMode", "1"}, {"PassIntervalStart", "100"},
        {"PassIntervalEnd", "200"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(detected[0].GetValue(key), value) << key;

    // "K123MY" is one edit from "K123MX", so it joins the same car.
    const auto updated = frame({{"K123MY"}});
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].GetValue("Text"), "K123MX") << "a car known to the database keeps its text";
    EXPECT_EQ(updated[0].GetValue("Owner"), "Fleet 3");

    // A far-off, different text starts a new car, and none of the first car's database keys come
    // with it.
    const auto unknown = frame({{"A777AA", 600, 400}});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_FALSE(unknown[0].KeyExists("EtalonId"));
}
