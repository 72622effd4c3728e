/*
 * Checks the private factory and the exported create and destroy entry points against a settings
 * file that each test writes beforehand. The factory is built from a log sink and a pointer to a
 * directory string, and it reads "<directory>global.conf" in its constructor. SetLocation then
 * steers it before engines are chosen or created, and the location in force at each Create call
 * decides what gets built. Results are read back from the RecordingSink's lines, from the types of
 * the created engines, or from files left in the temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"
#include "core/razovu.h"
#include "detect/fakedetector.h"
#include "read/fakerecognition.h"
#include "recordingsink.h"
#include "tempfolder.h"
#include "testengines.h"

using namespace Kesto::razovu;
using Kesto::razovu::service::CLprPrivateFactory;
using Kesto::razovu::test::RecordingSink;

namespace {

// Each test gets a folder of its own holding its "global.conf".
class FactoryTest : public testing::Test {
protected:
    // The file is written through a temporary stream that closes at the end of the statement, so
    // its text is flushed before any factory built afterwards reads it. The prefix goes in front
    // of the file name, which lets a test place the settings in a file such as cam1_global.conf.
    void WriteConf(const std::string& text, const std::string& prefix = "") const {
        std::ofstream(folder_.Path() / (prefix + "global.conf")) << text;
    }

    // Must stay above directory_: members are initialised in declaration order, so directory_ can
    // copy folder_.Directory() only because the folder already exists.
    const test::TempFolder folder_{"razovu_factory"};
    const std::string directory_ = folder_.Directory();
    RecordingSink sink_;
};

}  // namespace

// SetLocation stores any int, even -1, and logs a fixed-width name. Indices 0 to 4 have names;
// every other value prints as UNKNOWN followed by the number.
TEST_F(FactoryTest, LocationNamesInTheLog) {
    const struct {
        int index;
        const char* line;
    } cases[] = {
        {0, "QST_EU  0"}, {1, "QST_RUS 1"}, {2, "LPR_EU  2"}, {3, "LPR_UA  3"}, {4, "LPR_RU  4"},
        {5, "UNKNOWN 5"}, {6, "UNKNOWN 6"}, {7, "UNKNOWN 7"}, {-1, "UNKNOWN -1"},
    };
    CLprPrivateFactory factory(&sink_, &directory_);
    // Before any SetLocation the factory sits at kLocationFake, which the entry-point test shows
    // is logged as UNKNOWN 7.
    EXPECT_EQ(factory.GetLocation(), kLocationFake);
    for (const auto& c : cases) {
        factory.SetLocation(c.index);
        EXPECT_EQ(factory.GetLocation(), c.index);
        EXPECT_TRUE(sink_.Contains(
            std::string("COMMON      - Kesto::razovu::service::CLprPrivateFactory::SetLocation - Location ") + c.line));
    }
}

TEST_F(FactoryTest, EngineChoicePerLocationAndKeys) {
    using Detector = CLprPrivateFactory::DetectorKind;
    using Recognizer = CLprPrivateFactory::RecognizerKind;
    using Country = CLprPrivateFactory::CountryDetectorKind;
    // With no keys, location 0 gets the defaults. At location 1, DoVDFilter 0 swaps in the simple
    // detector and DoVDRecognition19 1 picks the 19 recogniser. At location 5, switching both
    // recognisers off still yields VdRecognition29. At location 7 the fake engines and a null
    // country detector win over every key.
    const struct {
        const char* conf;
        int location;
        Detector detector;
        Recognizer recognizer;
        Country country;
    } cases[] = {
        {"", 0, Detector::kVdFilter, Recognizer::kVdRecognition29, Country::kMarkov},
        {"DoVDFilter 0\nDoVDRecognition19 1\n", 1, Detector::kSimple, Recognizer::kVdRecognition19, Country::kMarkov},
        {"DoVDRecognition29 0\nDoVDRecognition19 0\n", 5, Detector::kVdFilter, Recognizer::kVdRecognition29,
         Country::kMarkov},
        {"DoVDFilter 0\nDoVDRecognition19 1\nCountryDetector.IsTrainingEnabled 1\n", 7, Detector::kFake,
         Recognizer::kFake, Country::kNull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conf);
        // Rewritten before each factory is built, since each factory reads the file when it is
        // constructed.
        WriteConf(c.conf);
        CLprPrivateFactory factory(&sink_, &directory_);
        factory.SetLocation(c.location);
        EXPECT_EQ(factory.ChooseDetector(), c.detector);
        EXPECT_EQ(factory.ChooseRecognizer(), c.recognizer);
        EXPECT_EQ(factory.ChooseCountryDetector(), c.country);
    }
}

// These keys pick the simple detector and the 19 recogniser elsewhere, but they are ignored while
// the location is fake.
TEST_F(FactoryTest, FakeLocationMakesTheFakeEngines) {
    WriteConf("DoVDFilter 0\nDoVDRecognition19 1\n");
    CLprPrivateFactory factory(&sink_, &directory_);
    factory.SetLocation(kLocationFake);
    const auto detector = factory.CreateDetector();
    const auto recognizer = factory.CreateRecognition();
    EXPECT_NE(dynamic_cast<CFakeDetector*>(detector.get()), nullptr);
    EXPECT_NE(dynamic_cast<CFakeRecognition*>(recognizer.get()), nullptr);
    // No analytics engine exists for the fake location, so a null pointer comes back rather than a
    // fake.
    EXPECT_EQ(factory.CreateAnalytics(), nullptr);
    EXPECT_TRUE(sink_.Contains("COMMON      - Created fake detection engine"));
    EXPECT_TRUE(sink_.Contains("COMMON      - Created fake recognition engine"));

    // Create calls use the location current at the time of the call, not the one at construction.
    // The real engines made here are destroyed at the end of each statement; only their type is
    // checked.
    factory.SetLocation(kLocationQstEu);
    EXPECT_EQ(dynamic_cast<CFakeDetector*>(factory.CreateDetector().get()), nullptr);
    EXPECT_EQ(dynamic_cast<CFakeRecognition*>(factory.CreateRecognition().get()), nullptr);
}

// The directory string is a plain prefix: directory_ plus "cam1_" plus "global.conf" names
// cam1_global.conf in the temporary folder, and its MaxSlant of 33 reaches the settings.
TEST_F(FactoryTest, DirectoryIsJoinedAsGiven) {
    WriteConf("MaxSlant 33\n", "cam1_");
    const std::string prefix = directory_ + "cam1_";
    CLprPrivateFactory factory(&sink_, &prefix);
    EXPECT_EQ(factory.GetSettings().maxSlant, 33);
}

// UseLogging 0 turns the shared sink off while the factory is built, after one line announcing it.
// SaveHTML with a path still opens a report page.
TEST_F(FactoryTest, UseLoggingOffSilencesObjectsMadeAfterwardsAndReportStillOpens) {
    WriteConf("UseLogging 0\nSaveHTML 1\nSaveHTMLPath " + folder_.Path().string() + "\n");
    {
        CLprPrivateFactory factory(&sink_, &directory_);
        EXPECT_FALSE(sink_.IsEnabled());
        EXPECT_TRUE(sink_.Contains("COMMON      - Logging                      DISABLED"));
        // Any loggable made afterwards on the same sink, even at error level, adds no line.
        const size_t before = sink_.lines.size();
        CLprLoggable later(&sink_);
        later.LogMessage(kLevelError, kModuleCommon, "silent");
        EXPECT_EQ(sink_.lines.size(), before);
        // The page is finished when the factory leaves scope at the closing brace, so the folder
        // is searched only after that.
        ASSERT_NE(factory.GetReport(), nullptr);
    }
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        if (entry.path().extension() == ".html") {
            pages.push_back(entry.path());
        }
    }
    // Exactly one page, named by the pattern yyyyMMdd_hhmmss_zzz.html: 24 characters with no
    // space, colon or newline.
    ASSERT_EQ(pages.size(), 1u);
    const std::string name = pages[0].filename().string();
    EXPECT_EQ(name.size(), std::string("yyyyMMdd_hhmmss_zzz.html").size());
    EXPECT_EQ(name.find_first_of(" :\n"), std::string::npos);
    std::stringstream page;
    page << std::ifstream(pages[0]).rdbuf();
    // The closing tag shows the page was completed, not just opened.
    EXPECT_NE(page.str().find("</HTML>"), std::string::npos);
}

TEST_F(FactoryTest, FakeLocationRunsTheWholeFrameLoop) {
    // The colour stage refuses a grey frame without chroma.
    WriteConf("UseFilter 0\nDoColor 0\n");
    CLprPrivateFactory factory(&sink_, &directory_);
    factory.SetLocation(kLocationFake);
    // Made after SetLocation, so the engines are those of the fake location.
    CLprEngines engines = CLprEngines::FromFactory(factory);
    // The stages around the fake ones: the whole zone as region, the plate rectangle as its cut.
    engines.autoRoi = std::make_unique<test::WholeZoneAutoRoi>();
    engines.preparator = std::make_unique<test::ScriptedPreparator>();
    // TakeReport moves the factory's report into the processor, and the switches come from the
    // settings read out of the conf written above.
    CLprSyncFrameProcessor processor(&sink_, factory.TakeReport(), std::move(engines), factory.GetLocation(),
                                     CLprFrameSwitches::FromSettings(factory.GetSettings()));

    const auto frame = CLprImage::CreateGray(1280, 720);
    std::vector<CLprZoneSettings> zones(2);
    zones[0].zoneId = 10;
    zones[0].enabled = true;
    zones[0].roi = CLprPolygon(CLprRect(0, 0, 600, 400));
    zones[0].minPlateWidth = 80;
    zones[0].maxPlateWidth = 300;  // fake plates of 110 x 22
    // The second zone copies the first, then gets its own id, a region in the lower right of the
    // frame and a fixed symbol count of 8.
    zones[1] = zones[0];
    zones[1].zoneId = 11;
    zones[1].roi = CLprPolygon(CLprRect(640, 300, 1200, 700));
    zones[1].minSymbols = 8;
    zones[1].maxSymbols = 8;

    CLprResultList results;
    // The timestamp is in milliseconds; the call yields one plate per zone.
    ASSERT_EQ(processor.ProcessFrame(&results, false, &zones, 1699963200123ull, frame.get()), kLprNoError);
    ASSERT_EQ(results.size(), 2u);
    // Results come back in zone order, so the zone iterator advances with each plate.
    auto zone = zones.begin();
    for (const CLprPlateResult& plate : results) {
        EXPECT_EQ(plate.text, CFakeRecognition::kFakeText);
        EXPECT_EQ(plate.zone.zoneId, zone->zoneId);
        EXPECT_EQ(plate.plateRect.Width(), 110);
        EXPECT_EQ(plate.plateRect.Height(), 22);
        CLprRect inside;
        // Intersect writes the overlap into inside; equality with the plate rectangle proves the
        // plate lies wholly within the zone's bounding box.
        inside.Intersect(plate.plateRect, zone->roi.GetBoundingRect());
        EXPECT_EQ(inside, plate.plateRect);
        EXPECT_EQ(plate.detectionWeight, 1.0f);
        ++zone;
    }
    processor.ReleaseResults(&results);
    EXPECT_TRUE(results.empty());
}

TEST_F(FactoryTest, EntryPoints) {
    WriteConf("UseFilter 0\n");
    // A null out-pointer is refused before anything is logged.
    EXPECT_EQ(CreateLprProcessor(nullptr, kLocationFake, &sink_, false, &directory_), kLprIncomingNullPtr);
    EXPECT_TRUE(sink_.lines.empty());  // no settings file was read

    ILprFrameProcessor* processor = nullptr;
    // A valid call at the fake location builds the synchronous processor, loads the plate filter
    // file and logs the location as UNKNOWN 7.
    ASSERT_EQ(CreateLprProcessor(&processor, kLocationFake, &sink_, false, &directory_), kLprNoError);
    ASSERT_NE(processor, nullptr);
    EXPECT_NE(dynamic_cast<CLprSyncFrameProcessor*>(processor), nullptr);
    EXPECT_TRUE(sink_.Contains("DETECT      - Kesto::razovu::CLprSyncFrameProcessor::CLprSyncFrameProcessor - "
                               "filter read from file filterNORMRect250.rcf"));
    EXPECT_TRUE(sink_.Contains("COMMON      - Created fake detection engine"));
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::service::CLprPrivateFactory::SetLocation - Location "
                               "UNKNOWN 7"));
    // Destroy nulls the caller's pointer, so the second call sees null, and a null address is
    // accepted as well.
    DestroyLprProcessor(&processor);
    EXPECT_EQ(processor, nullptr);
    DestroyLprProcessor(&processor);
    DestroyLprProcessor(nullptr);

    ILprFrameProcessor* wrapped = nullptr;
    // With the fourth argument true and no sink or directory, the processor comes back wrapped. At
    // this location it has no analytics, so ProcessFrame reports kLprAnalyticsNotInit before the
    // null zone list or frame is looked at, and the list keeps its one entry.
    ASSERT_EQ(CreateLprProcessor(&wrapped, kLocationQstEu, nullptr, true, nullptr), kLprNoError);
    CLprResultList results;
    results.emplace_back();
    EXPECT_EQ(wrapped->ProcessFrame(&results, false, nullptr, 0, nullptr), kLprAnalyticsNotInit);
    EXPECT_EQ(results.size(), 1u);
    // ReleaseResults still clears the list, including the entry the test put there.
    wrapped->ReleaseResults(&results);
    EXPECT_TRUE(results.empty());
    DestroyLprProcessor(&wrapped);
}
