// Settings read by the analytics: defaults written back, keys of other pages left alone, zones and
// camera directions.

#include "analyticsfixture.h"

namespace {

// Keeps the text before the first blank of each line. A line without a blank is kept whole.
QStringList keysOf(const QStringList& lines)
{
    QStringList keys;
    for (const QString& line : lines)
        keys << line.section(' ', 0, 0);
    return keys;
}

}  // namespace

// A load from an empty settings file writes exactly these fourteen keys with their defaults.
TEST_F(AnalyticsTest, EmptyStoreGainsTheAnalyticsOwnKeysOnly)
{
    start({});
    const QStringList keys = keysOf(settingsFileLines());
    for (const char* key :
         {"Analytics_Avtomoyka_ON", "Analytics_Avtomoyka_Min_Detection_Count", "AnalyticsHeuristicCombining",
          "AnalyticIgnoreRuRegion", "AnalyticIgnoreOneCharDistance", "AnalyticDatabasePlateDistance",
          "TTLBeforeCarDetected", "AnalyticIgnoreConfidence", "Analytic.ModelsUseSelfLearning",
          "Analytic.ModelsCollectBeforeUseCount", "Analytic.ModelsMinStatisticConfidencePercent",
          "Analytic.ModelsMincountModelsForRemove", "Analytic.ModelsUseStaticModels",
          "Analytic.ModelsMaxDistanceForProcessNumber"})
        EXPECT_TRUE(keys.contains(key)) << key;
    // Keys of zones, motion, cameras and other pages must stay out of the file when they were
    // absent.
    for (const char* key : {"Analytics_Use_Zone", "Analytics_Use_Motion", "AnalyticsCamera1", "Barrier1InZoneChannel",
                            "DOD3_lpr_location"})
        EXPECT_FALSE(keys.contains(key)) << key;
    // The count pins the list above, so any further default key written on load fails here.
    EXPECT_EQ(keys.count(), 14);
    EXPECT_TRUE(settingsFileLines().contains("Analytics_Avtomoyka_Min_Detection_Count 5"));
    EXPECT_TRUE(settingsFileLines().contains("AnalyticDatabasePlateDistance 2"));
}

TEST_F(AnalyticsTest, StoredValuesSurviveALoadAndSwitchedOffModelsLoseTheirKeys)
{
    // With self-learning and static models both off, the four tuning keys of self-learning are
    // removed from the file. The switch itself is kept.
    start({"AnalyticIgnoreConfidence 1", "Analytics_Avtomoyka_Min_Detection_Count  7",
           "Analytic.ModelsUseSelfLearning 0", "Analytic.ModelsCollectBeforeUseCount 9",
           "Analytic.ModelsUseStaticModels 0"});
    const QStringList lines = settingsFileLines();
    EXPECT_TRUE(lines.contains("AnalyticIgnoreConfidence 1"));
    EXPECT_TRUE(lines.contains("Analytics_Avtomoyka_Min_Detection_Count 7")) << "older spelling with a trailing blank";
    const QStringList keys = keysOf(lines);
    for (const char* key : {"Analytic.ModelsCollectBeforeUseCount", "Analytic.ModelsMinStatisticConfidencePercent",
                            "Analytic.ModelsMincountModelsForRemove", "Analytic.ModelsMaxDistanceForProcessNumber"})
        EXPECT_FALSE(keys.contains(key)) << key;
    EXPECT_TRUE(keys.contains("Analytic.ModelsUseSelfLearning"));

    // AnalyticIgnoreConfidence 1 is in force, so the default confidences of the reading do not
    // reach the event.
    const auto events = frame({{"K123MX"}});
    EXPECT_FALSE(events[0].KeyExists("SumConfidence")) << "confidences are ignored";
    EXPECT_EQ(events[0].GetValue("PlateConfidence"), "0");
}

TEST_F(AnalyticsTest, BarrierZonesGiveCheckPointsAndDirectionsAndSwitchCameraAnglesOff)
{
    // Camera 1 set to 2 maps a downward move on channel 0 to 1 and an upward move to 2. Channel 1
    // has no camera setting and gives 0.
    start({"Analytic.ModelsUseSelfLearning 0", "AnalyticsCamera1 2"});
    EXPECT_EQ(m_analytics->directionByMotion(0, 0, 50), 1);
    EXPECT_EQ(m_analytics->directionByMotion(0, 0, -50), 2);
    EXPECT_EQ(m_analytics->directionByMotion(1, 0, -50), 0);

    // After the reload with barrier zones, motion gives 0. Barrier 1's in-zone 2 gives direction 1
    // and its out-zone 3 gives 2, while an unknown zone gives 0.
    reload({"Barrier1InZoneChannel 0", "Barrier1InZoneIndex 2", "Barrier1OutZoneChannel 0", "Barrier1OutZoneIndex 3"});
    EXPECT_EQ(m_analytics->directionByMotion(0, 0, 50), 0);
    EXPECT_EQ(m_analytics->zoneDirection(2), 1);
    EXPECT_EQ(m_analytics->zoneDirection(3), 2);
    EXPECT_EQ(m_analytics->zoneDirection(1002), 0);
    // A reading in zone 2 is at barrier 1, so KPP is 1. Zone 1 belongs to no barrier and gives 0.
    EXPECT_EQ(frame({{"K123MX", 100, 50, 120, 30, 2}})[0].GetValue("KPP"), "1");
    EXPECT_EQ(frame({{"A555AA", 100, 50, 120, 30, 1}})[0].GetValue("KPP"), "0");
}

TEST(AnalyticsSettings, WithoutStoreEverythingIsOff)
{
    // With no store and no sink, both direction lookups fall back to 0.
    CMarquellAnalytics analytics(nullptr, nullptr, false);
    EXPECT_EQ(analytics.directionByMotion(0, 0, 50), 0);
    EXPECT_EQ(analytics.zoneDirection(0), 0);
    CEventList list;
    list.Append(makeReading({"K123MX"}).release());
    analytics.getAnalyzedResults(&list, nullptr, 0, 0);
    ASSERT_EQ(list.Count(), 1) << "a car is still tracked without a sink";
    EXPECT_EQ(list[0]->GetValue("State"), "Detected");
}
