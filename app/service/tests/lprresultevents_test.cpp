/*
 * Tests how BuildResultEvent turns one CLprPlateResult into a key/value CEvent, and how
 * BuildResultEventList does so for a list. readPlate fills every field that has a key, so the
 * first test can pin down each key, the exact number formats and the total key count. The other
 * tests cover the country key being left out, test-frame events, and the order of events in a
 * list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lprresultevents.h"

using namespace Kesto::razovu;

namespace {

// A recognised plate with every reported field set to a distinct value, so each key can be told
// apart.
CLprPlateResult readPlate()
{
    CLprPlateResult plate;
    plate.text = "A123BC77";
    plate.rawText = "A123BC777";
    plate.countries = "RUS";
    plate.standard = "RUS_X_000_XX_00";
    plate.zone.zoneId = 2;
    plate.zone.plateTtl = 5;
    // The rect's corners are inclusive: 110 - 10 + 1 gives CoordsWidth 101 and 45 - 20 + 1 gives
    // CoordsHeight 26.
    plate.cutRect = CLprRect(10, 20, 110, 45);
    plate.frameTimestampMs = 1765000000123ull;
    plate.sharpness = 0.0075f;
    plate.contrast = 12.5f;
    plate.detectTimeMs = 3;
    plate.prepareTimeMs = 4;
    plate.recognitionTimeMs = 5;
    plate.autoRoiTimeMs = 6;
    plate.detectionWeight = 5.0f / 6.0f;
    // Confidences 1, 0.5 and 0.00001 average to 0.500003 in six significant digits; the smallest
    // is printed as "1e-05".
    for (float confidence : {1.0f, 0.5f, 0.00001f}) {
        CLprSymbol symbol;
        symbol.confidence = confidence;
        plate.symbols.push_back(symbol);
    }
    return plate;
}

}  // namespace

TEST(ResultEvents, KeysAndNumberFormatsOfAReadPlate)
{
    // Port 1 becomes ChannelIndex; 42 becomes ProcessTimeMs. PlateConfidence shows the detection
    // weight, 5/6 printed as 0.833333.
    std::unique_ptr<CEvent> event(BuildResultEvent(readPlate(), 1, 42, false));
    const std::pair<const char*, const char*> expected[] = {
        {"Class", "Status"},           {"Type", "DARavedov.LPR"},      {"State", "Detected"},
        {"ChannelIndex", "1"},         {"ZoneIndex", "2"},              {"CoordsX", "10"},
        {"CoordsY", "20"},             {"CoordsWidth", "101"},          {"CoordsHeight", "26"},
        {"FrameTimeStampMs", "1765000000123"}, {"ProcessTimeMs", "42"}, {"PlateTTL", "5"},
        {"Text", "A123BC77"},          {"PlateRawText", "A123BC777"},   {"PlateCountry", "RUS"},
        {"PlateStandart", "RUS_X_000_XX_00"}, {"PlateColor", "7"},      {"PlateColorConfidence", "0"},
        {"PlateSharpness", "0.0075"},  {"PlateContrast", "12.5"},       {"DetectTimeMs", "3"},
        {"PrepareTimeMs", "4"},        {"RecognTimeMs", "5"},           {"AutoroiTimeMs", "6"},
        {"MovementType", "Undefined"}, {"SymbolsCount", "3"},           {"SymbolConfidence_0", "1"},
        {"SymbolConfidence_1", "0.5"}, {"SymbolConfidence_2", "1e-05"}, {"PlateConfidence", "0.833333"},
        {"PlateAvgConfidence", "0.500003"}, {"isAlive", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(event->GetValue(key), value) << key;
    // The count must equal the table, so the event carries no keys beyond those listed.
    EXPECT_EQ(event->Count(), static_cast<int>(std::size(expected)));
    EXPECT_TRUE(event->Attachment().isEmpty());
}

TEST(ResultEvents, CountryKeyLeftOutForUnknownCountry)
{
    // An empty country and "XX" both drop the PlateCountry key, while "XX UKR" is kept whole.
    for (const char* countries : {"", "XX"}) {
        CLprPlateResult plate = readPlate();
        plate.countries = countries;
        std::unique_ptr<CEvent> event(BuildResultEvent(plate, 0, 1, false));
        EXPECT_FALSE(event->KeyExists("PlateCountry")) << countries;
    }
    CLprPlateResult plate = readPlate();
    plate.countries = "XX UKR";
    std::unique_ptr<CEvent> event(BuildResultEvent(plate, 0, 1, false));
    EXPECT_EQ(event->GetValue("PlateCountry"), "XX UKR");
}

TEST(ResultEvents, TestFrameCarriesOnlyTestMode)
{
    CLprPlateResult detectedOnly;
    // A default result sent as a test frame carries TestMode but none of the recognised-plate
    // keys. With the default rect the coordinates still appear, and the width and height come out
    // as 1.
    std::unique_ptr<CEvent> event(BuildResultEvent(detectedOnly, 0, 9, true));
    EXPECT_EQ(event->GetValue("TestMode"), "1");
    EXPECT_FALSE(event->KeyExists("Text"));
    EXPECT_FALSE(event->KeyExists("isAlive"));
    EXPECT_EQ(event->GetValue("CoordsX"), "-1");
    EXPECT_EQ(event->GetValue("CoordsWidth"), "1");
    EXPECT_EQ(event->GetValue("CoordsHeight"), "1");
}

TEST(ResultEvents, ListHasOneEventPerPlateInOrder)
{
    // Two copies of the same plate, with the second one's text changed, show that the list keeps
    // the input order.
    CLprResultList plates(2, readPlate());
    plates.back().text = "SECOND";
    std::unique_ptr<CEventList> list(BuildResultEventList(plates, 3, 17, false));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[0]->GetValue("Text"), "A123BC77");
    EXPECT_EQ((*list)[1]->GetValue("Text"), "SECOND");
    // Each event in the list gets the shared processing time.
    EXPECT_EQ((*list)[1]->GetValue("ProcessTimeMs"), "17");
}
