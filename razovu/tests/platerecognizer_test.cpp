// The plate recognisers on drawn plates, how the factory makes them, and a frame read end to end.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/htmlreport.h"
#include "core/lprlocation.h"
#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"
#include "image/imagetoolbox.h"
#include "read/fakerecognition.h"
#include "read/slantcorrection.h"
#include "read/vdrecognition19.h"
#include "read/vdrecognition29.h"
#include "tests/recordingsink.h"
#include "tests/symbolglyphs.h"
#include "tests/tempfolder.h"
#include "tests/testengines.h"

namespace Kesto::razovu::math {
namespace {

using test::DrawPlate;
using test::GlyphModels;

// Wraps a picture in an otherwise default plate result. A null picture gives a plate that was
// never prepared.
CLprPlateResult PlateOf(std::unique_ptr<CLprImage> picture) {
    CLprPlateResult plate;
    plate.plateImage = std::move(picture);
    return plate;
}

// Returns a new grey image of the same size with the symbols sheared by angle. The straight image
// is only read.
std::unique_ptr<CLprImage> Slanted(const CLprImage& straight, int angle = 12) {
    auto slanted = CLprImage::CreateGray(straight.width, straight.height);
    ShearImage(slanted->plane0, straight.plane0, straight.width, straight.height, angle);
    return slanted;
}

// The rectangle must equal one of the entries exactly.
bool Contains(const std::vector<CLprRect>& rects, const CLprRect& rect) {
    return std::find(rects.begin(), rects.end(), rect) != rects.end();
}

// Each test gets fresh glyph models, whose Table() feeds the recognisers. It also gets a sink that
// records log lines for the ContainsPart checks.
class PlateRecognizerTest : public ::testing::Test {
protected:
    GlyphModels models_;
    test::RecordingSink sink_;
};

// On an upright plate drawn from exact glyphs, every symbol scores 1. Each symbol has 36
// alternatives sorted by falling score, with the read symbol first. Its rectangle is one of the
// segment rectangles, and the segmentation value stays at 0 with the flag clear.
TEST_F(PlateRecognizerTest, Recognition29FillsTextSymbolsAndAlternatives) {
    CVDRecognition29 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), models_.Table());
    CLprPlateResult plate = PlateOf(DrawPlate("AB123CDE"));
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "AB123CDE");
    EXPECT_EQ(plate.rawText, plate.text);
    ASSERT_EQ(plate.symbols.size(), plate.text.size());
    for (std::size_t i = 0; i < plate.symbols.size(); ++i) {
        const CLprSymbol& symbol = plate.symbols[i];
        EXPECT_EQ(symbol.symbol, plate.text[i]);
        EXPECT_FLOAT_EQ(symbol.confidence, 1.0f);
        // With this reader, the second and third symbol fields keep '!' and the second confidence
        // keeps -1000000 for every symbol.
        EXPECT_EQ(symbol.secondSymbol, '!');
        EXPECT_EQ(symbol.thirdSymbol, '!');
        EXPECT_EQ(symbol.secondConfidence, -1000000.0f);
        ASSERT_EQ(symbol.alternatives.size(), 36u);
        EXPECT_EQ(symbol.alternatives.front().symbol, symbol.symbol);
        EXPECT_TRUE(std::is_sorted(symbol.alternatives.begin(), symbol.alternatives.end(),
                                   [](const auto& a, const auto& b) { return a.score > b.score; }));
        EXPECT_TRUE(Contains(plate.segmentRects, symbol.rect));
    }
    EXPECT_EQ(plate.segmentationValue, 0);
    EXPECT_FALSE(plate.segmentationFlag);
    // The log line names the method and the text read, followed by the totals.
    EXPECT_TRUE(sink_.ContainsPart("Kesto::razovu::math::CVDRecognition29::RecognizePlate - Recognized plate <AB123CDE> {TotalRecognition="));
}

TEST_F(PlateRecognizerTest, Recognition29ReportsTheSlantOfTheRunKept) {
    CVDRecognition29 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), models_.Table());
    CLprPlateResult plate = PlateOf(Slanted(*DrawPlate("AB123CDE")));
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "AB123CDE");
    // A plate sheared by 12 is still read, but the segmentation value drops below -8 and the flag
    // is set. The symbol rectangles still come from the run that was kept.
    EXPECT_LT(plate.segmentationValue, -8);
    EXPECT_TRUE(plate.segmentationFlag);
    for (const CLprSymbol& symbol : plate.symbols) {
        EXPECT_TRUE(Contains(plate.segmentRects, symbol.rect));
    }
}

TEST_F(PlateRecognizerTest, TwoRowPlatesAreReadRowByRow) {
    // Rows 33 to 57 of the 90-wide buffer are copied from a second drawing that holds "123".
    // Copying by flat index lines up only because both drawings use the same 90 and 58 arguments.
    auto picture = DrawPlate("AB", 90, 58, 20, 4);
    const auto lower = DrawPlate("123", 90, 58, 8, 33);
    for (int i = 33 * 90; i < 58 * 90; ++i) {
        picture->plane0[i] = lower->plane0[i];
    }
    CVDRecognition29 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), models_.Table());
    CLprPlateResult plate = PlateOf(std::move(picture));
    // Marking the plate square makes the reader join the two rows, upper row first, into "AB123".
    plate.isSquare = true;
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "AB123");
}

TEST_F(PlateRecognizerTest, RefusedPlatesAreLeftUntouched) {
    GlyphModels noModels(nullptr, "Afilter_eu.rcf");
    CVDRecognition29 reader29(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), models_.Table());
    CVDRecognition19 reader19(kLocationQstEu, &sink_, nullptr, nullptr, true, models_.Table());
    CVDRecognition29 unloaded29(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), noModels.Table());
    CVDRecognition19 unloaded19(kLocationQstEu, &sink_, nullptr, nullptr, true, noModels.Table());
    // A plate with no picture is refused as not prepared. A reader built on the unloaded model
    // table is refused as not initialised, even though its plate has a picture. In each case the
    // text set beforehand survives and no symbols are added.
    const struct {
        ILprRecognizer* recognizer;
        bool withPicture;
        LprResult code;
    } cases[] = {
        {&reader29, false, kLprPlateNotPrepared},
        {&reader19, false, kLprPlateNotPrepared},
        {&unloaded29, true, kLprRecognitionNotInit},
        {&unloaded19, true, kLprRecognitionNotInit},
    };
    for (const auto& c : cases) {
        CLprPlateResult plate = PlateOf(c.withPicture ? DrawPlate("AB123") : nullptr);
        plate.text = "BEFORE";
        EXPECT_EQ(c.recognizer->RecognizePlate(plate), c.code);
        EXPECT_EQ(plate.text, "BEFORE");
        EXPECT_TRUE(plate.symbols.empty());
    }
    // The error text is compared character for character.
    EXPECT_EQ(GetLprErrorText(kLprPlateNotPrepared), std::string("PLATE CAN NOT BE PREPARATED FOR RECOGNITION"));
}

TEST_F(PlateRecognizerTest, BlankPlateReadsEmptyWithSuccess) {
    CVDRecognition29 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, CVDRecognition29Settings(), models_.Table());
    CLprPlateResult plate = PlateOf(DrawPlate(""));
    // A plate with no symbols still succeeds. It gives empty text and raw text, and the log line
    // shows empty brackets.
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "");
    EXPECT_EQ(plate.rawText, "");
    EXPECT_TRUE(plate.symbols.empty());
    EXPECT_TRUE(sink_.ContainsPart("Recognized plate <> {TotalRecognition="));
}

TEST_F(PlateRecognizerTest, Recognition19KeepsTheBestLetterAndTheBestDigit) {
    CVDRecognition19 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, true, models_.Table());
    // 'O' and '0' differ in three cells, so each is also accepted by the other's filter.
    CLprPlateResult plate = PlateOf(DrawPlate("KO0123EP"));
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    // For each symbol, the second field holds the best letter and the third holds the best digit,
    // each with its own confidence. The exact match scores 0.8 and its look-alike scores 0.768, so
    // 'O' and '0' swap roles between positions 1 and 2.
    ASSERT_EQ(plate.text, "KO0123EP");
    const struct {
        std::size_t index;
        char letter;
        float letterConfidence;
        char digit;
        float digitConfidence;
    } cases[] = {
        {0, 'K', 0.8f, 0, 0.768f},
        {1, 'O', 0.8f, '0', 0.768f},
        {2, 'O', 0.768f, '0', 0.8f},
        {3, 'I', 0.768f, '1', 0.8f},
    };
    for (const auto& c : cases) {
        const CLprSymbol& symbol = plate.symbols[c.index];
        EXPECT_EQ(symbol.secondSymbol, c.letter) << c.index;
        EXPECT_FLOAT_EQ(symbol.secondConfidence, c.letterConfidence) << c.index;
        EXPECT_EQ(symbol.thirdSymbol, c.digit) << c.index;
        EXPECT_FLOAT_EQ(symbol.thirdConfidence, c.digitConfidence) << c.index;
        // The main confidence is kExactScore, and this reader leaves the alternatives list empty.
        EXPECT_FLOAT_EQ(symbol.confidence, static_cast<float>(test::kExactScore));
        EXPECT_TRUE(symbol.alternatives.empty());
    }
}

TEST_F(PlateRecognizerTest, Recognition19KeepsTheRectanglesOfTheWinningRun) {
    CVDRecognition19 recognizer(kLocationQstEu, &sink_, nullptr, nullptr, true, models_.Table());
    CLprPlateResult plate = PlateOf(Slanted(*DrawPlate("AB123CDE"), 10));
    // At a shear of 10, the branch that corrects the slant beats the main branch. The log says so,
    // and the segment rectangles come from that branch's run.
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_TRUE(sink_.ContainsPart("VD_19 rec - Second branch is better then main"));
    EXPECT_TRUE(sink_.ContainsPart("CSymbSegmVarek::GetBestNaklonPic1 - VD_19 rec - Second branch Do naklon took"));
    EXPECT_EQ(plate.text, "AB123CDE");
    for (const CLprSymbol& symbol : plate.symbols) {
        EXPECT_TRUE(Contains(plate.segmentRects, symbol.rect));
    }

    // A main run that read nothing is not replaced.
    CLprPlateResult unread = PlateOf(Slanted(*DrawPlate("AB123CDE"), 12));
    // Only the shear angle differs from the case above, yet the text stays empty while the call
    // still returns success.
    ASSERT_EQ(recognizer.RecognizePlate(unread), kLprNoError);
    EXPECT_EQ(unread.text, "");
}

TEST_F(PlateRecognizerTest, Recognition19AtLocationOneReadsTheLocationOneSymbols) {
    CVDRecognition19 recognizer(kLocationQstRus, &sink_, nullptr, nullptr, false, models_.Table());
    // At this location the reader loads 22 templates, the 12 listed letters plus the ten digits.
    // The plate uses only symbols from that list.
    EXPECT_TRUE(sink_.ContainsPart("Symbol cascades were read, 022 templates = ABCEHIKMOPTX0123456789"));
    CLprPlateResult plate = PlateOf(DrawPlate("KM0123TX"));
    ASSERT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "KM0123TX");
}

TEST_F(PlateRecognizerTest, DebugReportShowsEveryStageInClosedSections) {
    test::TempFolder folder("razovu_reading_report");
    std::string page;
    {
        // Both readers write into one report. Close() comes before the file is read back, so the
        // page is complete when it is checked.
        CHtmlReport report(folder.Directory(), "page.html");
        CVDRecognition29 reader29(kLocationQstEu, &sink_, &report, nullptr, CVDRecognition29Settings(), models_.Table());
        CVDRecognition19 reader19(kLocationQstEu, &sink_, &report, nullptr, true, models_.Table());
        for (ILprRecognizer* recognizer : {static_cast<ILprRecognizer*>(&reader29), static_cast<ILprRecognizer*>(&reader19)}) {
            CLprPlateResult plate = PlateOf(Slanted(*DrawPlate("AB123CDE"), 10));
            ASSERT_EQ(recognizer->RecognizePlate(plate), kLprNoError);
        }
        report.Close();
        std::ifstream file(folder.Path() / "page.html");
        page.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Each stage of both readers must leave its marker text on the page.
    for (const char* part : {"bin = 0.050000", "VD_29 rec - Main branch result", "VD_29 rec - Second branch result",
                             "read - AB123CDE", "after filters", "added by CutBedSegment", "input final result image",
                             "AB123CDE = 1.00", "VD_19 rec - Second branch result"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
    // The search resumes one character after each hit, so every occurrence of tag is counted.
    // Equal counts of opening and closing div tags show that every section opened is closed.
    const auto count = [&page](const std::string& tag) {
        std::size_t n = 0;
        for (std::size_t at = page.find(tag); at != std::string::npos; at = page.find(tag, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("<div>"), count("</div>"));
}

TEST(FakeRecognition, EveryPlateReadsFake) {
    CFakeRecognition recognizer(nullptr);
    CLprPlateResult plate;
    // The plate has no picture, yet this reader still succeeds and fills in the fixed texts.
    EXPECT_EQ(recognizer.RecognizePlate(plate), kLprNoError);
    EXPECT_EQ(plate.text, "FAKE_REC");
    EXPECT_EQ(plate.rawText, "NONE");
}

class RecognizerFactoryTest : public ::testing::Test {
protected:
    // Each call rewrites global.conf in the temporary folder. The ofstream is a temporary, so it
    // is closed at the end of the statement, and the file is complete before the factory is built.
    std::unique_ptr<ILprRecognizer> Make(const std::string& conf, int location) {
        std::ofstream(folder_.Path() / "global.conf") << conf;
        const std::string directory = folder_.Directory();
        service::CLprPrivateFactory factory(&sink_, &directory);
        factory.SetLocation(location);
        return factory.CreateRecognition();
    }

    test::TempFolder folder_{"razovu_recognizers"};
    test::RecordingSink sink_;
};

TEST_F(RecognizerFactoryTest, SettingsChooseTheRecognizer) {
    // With an empty configuration, the factory makes the VD_29 reader.
    const auto default29 = Make("", kLocationQstEu);
    EXPECT_NE(dynamic_cast<CVDRecognition29*>(default29.get()), nullptr);
    EXPECT_TRUE(sink_.ContainsPart("Created VD_29 recognition engine"));
    // The setting selects VD_19 at the Russian location, but the fake location gives the fake
    // reader even with that setting.
    const auto chosen19 = Make("DoVDRecognition19 1\n", kLocationQstRus);
    EXPECT_NE(dynamic_cast<CVDRecognition19*>(chosen19.get()), nullptr);
    EXPECT_TRUE(sink_.ContainsPart("Created VD_19 recognition engine"));
    EXPECT_NE(dynamic_cast<CFakeRecognition*>(Make("DoVDRecognition19 1\n", kLocationFake).get()), nullptr);
    // The built-in symbol models let the default reader take plates.
    ASSERT_NE(FindRcfModel("Afilter_eu.rcf"), nullptr);
    CLprPlateResult plate = PlateOf(DrawPlate("AB123"));
    // The reader made by the factory reads a drawn plate using the built-in models rather than the
    // test's glyph table.
    EXPECT_EQ(default29->RecognizePlate(plate), kLprNoError);
}

// Reports one plate where the test drew it.
class DrawnPlateDetector : public ILprDetector {
public:
    explicit DrawnPlateDetector(CLprRect where) : where_(where) {}
    // The zone and frame settings are ignored except for the zone copied into the result. The
    // result is appended, so any results already in the list stay.
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage&, const std::vector<CLprRoiCandidate>&,
                        CLprResultList& results) override {
        CLprPlateResult plate;
        plate.plateRect = where_;
        plate.zone = zone;
        results.push_back(std::move(plate));
        return kLprNoError;
    }

private:
    CLprRect where_;
};

// Cuts the plate rectangle out of the frame.
class CuttingPreparator : public ILprPreparator {
public:
    LprResult PreparePlate(CLprPlateResult& plate, const CLprImage& frame) override {
        // The cut rectangle is the detected rectangle, with no margin added.
        plate.cutRect = plate.plateRect;
        plate.plateImage = GetRectFromGrayImage(frame, plate.plateRect);
        return kLprNoError;
    }
};

TEST_F(PlateRecognizerTest, FramesAreReadEndToEnd) {
    auto frame = CLprImage::CreateGray(640, 480);
    // The frame is filled with the plate grey, so outside the pasted plate there is nothing to
    // read.
    std::memset(frame->plane0, test::kPlateGrey, 640 * 480);
    const auto plate = DrawPlate("AB123CDE");
    // Right and bottom are left plus width and top plus height, so the rectangle starts at (200,
    // 240).
    const CLprRect where(200, 240, 200 + plate->width, 240 + plate->height);
    for (int y = 0; y < plate->height; ++y) {
        // Rows are copied one at a time because the frame's stride is 640 while the plate's is its
        // own width.
        std::memcpy(frame->plane0 + (where.top + y) * 640 + where.left, plate->plane0 + y * plate->width,
                    static_cast<std::size_t>(plate->width));
    }
    // The pipeline runs an auto ROI over the whole zone, the fixed detector, the cutting
    // preparator and the VD_29 reader, in that order.
    CLprEngines engines;
    engines.autoRoi = std::make_unique<test::WholeZoneAutoRoi>();
    engines.detector = std::make_unique<DrawnPlateDetector>(where);
    engines.preparator = std::make_unique<CuttingPreparator>();
    engines.recognizer = std::make_unique<CVDRecognition29>(kLocationQstEu, &sink_, nullptr, nullptr,
                                                            CVDRecognition29Settings(), models_.Table());
    CLprSyncFrameProcessor processor(&sink_, nullptr, std::move(engines), kLocationQstEu, CLprFrameSwitches());

    CLprZoneSettings zone;
    zone.zoneId = 1;
    zone.enabled = true;
    // A single enabled zone covers the whole frame.
    zone.roi = CLprPolygon(CLprRect(0, 0, 639, 479));
    const std::vector<CLprZoneSettings> zones = {zone};
    CLprResultList results;
    ASSERT_EQ(processor.ProcessFrame(&results, false, &zones, 1000, frame.get()), kLprNoError);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().text, "AB123CDE");
    EXPECT_EQ(results.front().rawText, "AB123CDE");
    EXPECT_EQ(results.front().symbols.size(), 8u);
    // The frame result carries the reader's full output, including 36 alternatives for each
    // symbol.
    EXPECT_EQ(results.front().symbols.front().alternatives.size(), 36u);
    // The result list is handed back to the processor once the checks are done.
    processor.ReleaseResults(&results);
}

}  // namespace
}  // namespace Kesto::razovu::math
