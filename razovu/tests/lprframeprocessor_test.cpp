/*
 * Drives the synchronous frame processor through scripted engines to pin down how it validates
 * input, which plates it keeps or drops, what it logs and what it leaves in the caller's list. The
 * fixture's Make hands ownership of a whole-zone auto-ROI, a ListedDetector, a ScriptedPreparator,
 * a ScriptedRecognizer and a ScriptedCountryDetector to a new processor. It keeps raw pointers so
 * that, after the move, tests can still script behaviour per plate, keyed by the plate's left
 * edge. Run feeds one shared results list and the 640x480 grey frame. Outcomes are read from the
 * return code, the list, GetInspection and the recorded log lines, and the last test wraps a
 * processor in the analytics stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/lpranalyticsframeprocessor.h"
#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"
#include "core/lprtime.h"
#include "rcfblob.h"
#include "recordingsink.h"
#include "tempfolder.h"
#include "testengines.h"

using namespace Kesto::razovu;
using Kesto::razovu::test::RecordingSink;
using Kesto::razovu::test::ScriptedPreparator;
using Kesto::razovu::test::WholeZoneAutoRoi;

namespace {

// Reports the plates it is told to, in every zone.
class ListedDetector : public ILprDetector {
public:
    explicit ListedDetector(std::vector<CLprRect> plates) : plates_(std::move(plates)) {}
    // Ignores the frame and the candidates and appends, without clearing, one result per listed
    // rectangle, copying the zone and a detection weight of 0.5. The same plates therefore come
    // back for each zone scanned.
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage&, const std::vector<CLprRoiCandidate>&,
                        CLprResultList& results) override {
        for (const CLprRect& rect : plates_) {
            CLprPlateResult plate;
            plate.plateRect = rect;
            plate.zone = zone;
            plate.detectionWeight = 0.5f;
            results.push_back(plate);
        }
        return kLprNoError;
    }

private:
    std::vector<CLprRect> plates_;
};

// Reads the text it is told to for the plate of a given left edge; symbols carry confidence 0.9.
class ScriptedRecognizer : public ILprRecognizer {
public:
    // Text per plate left edge; a plate whose left edge is not listed reads as AB1234CD.
    std::map<int32_t, std::string> textByLeft;
    // Checked before textByLeft: a listed left edge returns that code and leaves the plate
    // untouched, so its text stays as detected.
    std::map<int32_t, LprResult> failureByLeft;

    LprResult RecognizePlate(CLprPlateResult& plate) override {
        if (const auto failure = failureByLeft.find(plate.plateRect.left); failure != failureByLeft.end()) {
            return failure->second;
        }
        const auto text = textByLeft.find(plate.plateRect.left);
        plate.text = text != textByLeft.end() ? text->second : "AB1234CD";
        plate.rawText = plate.text;
        // Each symbol gets its character, confidence 0.9 and a box 8 wide and 20 high, spaced 10
        // pixels apart. Symbol 1 of AB1234CD, 'B', therefore sits at [10, 0, 18, 20].
        plate.symbols.assign(plate.text.size(), CLprSymbol());
        for (size_t i = 0; i < plate.symbols.size(); ++i) {
            plate.symbols[i].symbol = plate.text[i];
            plate.symbols[i].confidence = 0.9f;
            plate.symbols[i].rect = CLprRect(static_cast<int32_t>(i) * 10, 0, static_cast<int32_t>(i) * 10 + 8, 20);
        }
        return kLprNoError;
    }
};

// Marks every plate it reports as a two-row plate.
class SquareDetector : public ListedDetector {
public:
    using ListedDetector::ListedDetector;
    // Lets the base append its plates, then flags every entry in the list as two-row, including
    // any that were already there.
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                        const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results) override {
        ListedDetector::ScanImage(zone, frame, candidates, results);
        for (CLprPlateResult& plate : results) {
            plate.isSquare = true;
        }
        return kLprNoError;
    }
};

class ScriptedCountryDetector : public ILprCountryDetector {
public:
    // By default every plate gets the country UKR, a found chain and success; tests change these
    // through the fixture's country_ pointer.
    std::string countries = "UKR";
    bool found = true;
    LprResult code = kLprNoError;

    // Writes the scripted countries and found flag before returning the scripted code, so a
    // failure still leaves those fields set.
    LprResult DetectCountry(CLprPlateResult& plate, CCountryChains& chains) override {
        plate.countries = countries;
        chains.found = found;
        return code;
    }
};

class FailingColorDetector : public ILprColorDetector {
public:
    // Fails every plate, to show whether a colour error stops the frame.
    LprResult Detect(const CLprImage&, CLprPlateResult&) override { return kLprIncomingImageInvalid; }
};

// An enabled zone whose region is the given rectangle; every other field keeps its default.
CLprZoneSettings Zone(int id, const CLprRect& roi) {
    CLprZoneSettings zone;
    zone.zoneId = id;
    zone.enabled = true;
    zone.roi = CLprPolygon(roi);
    return zone;
}

class FrameProcessorTest : public testing::Test {
protected:
    // The frame is 640x480; goodZone_ stops at 639,479 because a region reaching x 640 is refused.
    FrameProcessorTest() : frame_(CLprImage::CreateGray(640, 480)) {}

    // A processor over the test engines; the pointers stay valid while it lives.
    std::unique_ptr<CLprSyncFrameProcessor> Make(int location = kLocationQstEu,
                                                 std::vector<CLprRect> plates = {CLprRect(100, 100, 250, 130)},
                                                 CRcfFilter plateFilter = CRcfFilter()) {
        // The report is null, so nothing is written out. The default empty plate filter leaves the
        // shape check out.
        CLprEngines engines;
        engines.autoRoi = std::make_unique<WholeZoneAutoRoi>();
        engines.detector = std::make_unique<ListedDetector>(std::move(plates));
        auto preparator = std::make_unique<ScriptedPreparator>();
        // The raw pointers are taken before the move and are owned by the processor. Each Make
        // repoints them at its own engines, so scripting after a second Make does not touch the
        // first processor.
        preparator_ = preparator.get();
        engines.preparator = std::move(preparator);
        auto recognizer = std::make_unique<ScriptedRecognizer>();
        recognizer_ = recognizer.get();
        engines.recognizer = std::move(recognizer);
        auto country = std::make_unique<ScriptedCountryDetector>();
        country_ = country.get();
        engines.countryDetector = std::move(country);
        // switches_ is copied here, so tests must set it before calling Make.
        return std::make_unique<CLprSyncFrameProcessor>(&sink_, nullptr, std::move(engines), location, switches_,
                                                        std::move(plateFilter));
    }

    LprResult Run(CLprSyncFrameProcessor& processor, const std::vector<CLprZoneSettings>& zones,
                  bool detectOnly = false) {
        // Always the fixture's list, so plates accumulate across runs unless a test releases or
        // clears them.
        return processor.ProcessFrame(&results_, detectOnly, &zones, kFrameTime, frame_.get());
    }

    static constexpr uint64_t kFrameTime = 1699963200123ull;
    const CLprZoneSettings goodZone_ = Zone(1, CLprRect(0, 0, 639, 479));
    RecordingSink sink_;
    CLprFrameSwitches switches_;
    std::unique_ptr<CLprImage> frame_;
    CLprResultList results_;
    ScriptedPreparator* preparator_ = nullptr;
    ScriptedRecognizer* recognizer_ = nullptr;
    ScriptedCountryDetector* country_ = nullptr;
};

}  // namespace

// The zone list is checked first, then the results pointer, then the frame.
TEST_F(FrameProcessorTest, PictureAndZoneListChecks) {
    auto processor = Make();
    const std::vector<CLprZoneSettings> none;
    const std::vector<CLprZoneSettings> one{Zone(1, CLprRect(0, 0, 130, 26))};

    frame_ = CLprImage::CreateGray(10, 10);
    EXPECT_EQ(Run(*processor, none), kLprSettingsListEmpty);  // before the picture is looked at
    EXPECT_EQ(processor->ProcessFrame(&results_, false, nullptr, kFrameTime, frame_.get()), kLprSettingsListEmpty);
    EXPECT_EQ(processor->ProcessFrame(nullptr, false, &one, kFrameTime, frame_.get()), kLprIncomingNullPtr);
    EXPECT_EQ(processor->ProcessFrame(&results_, false, &one, kFrameTime, nullptr), kLprIncomingImageInvalid);

    // With the zone [0, 0, 130, 26], a frame 130 wide or 26 high is refused, and 131x27 is the
    // smallest that passes.
    frame_ = CLprImage::CreateGray(130, 480);
    EXPECT_EQ(Run(*processor, one), kLprIncomingImageInvalid);
    // Sizes in the log are zero-padded to four digits, so 130x480 prints as 0130x0480.
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateImage - image 0130x0480 "
                               "rejected - very little image"));
    frame_ = CLprImage::CreateGray(130, 27);
    EXPECT_EQ(Run(*processor, one), kLprIncomingImageInvalid);
    frame_ = CLprImage::CreateGray(131, 26);
    EXPECT_EQ(Run(*processor, one), kLprIncomingImageInvalid);
    frame_ = CLprImage::CreateGray(131, 27);
    EXPECT_EQ(Run(*processor, one), kLprNoError);

    // A picture without pixel data is refused even though its sizes are fine.
    CLprImage noSamples(nullptr, nullptr, 640, 480, 640, 0, 0, false, false, 3, 3);
    EXPECT_EQ(processor->ProcessFrame(&results_, false, &one, kFrameTime, &noSamples), kLprIncomingImageInvalid);
    // Also refused: a 200-column picture laid over the 131-wide frame's buffer.
    CLprImage shortStride(frame_->GetData(), nullptr, 200, 27, 131, 0, 0, false, false, 3, 3);
    EXPECT_EQ(processor->ProcessFrame(&results_, false, &one, kFrameTime, &shortStride), kLprIncomingImageInvalid);
}

// A processor with no engines fails on the detector first; adding only a detector moves the
// failure to the auto-ROI stage.
TEST_F(FrameProcessorTest, MissingEnginesGiveTheirCodes) {
    const std::vector<CLprZoneSettings> zones{goodZone_};
    CLprSyncFrameProcessor noDetector(&sink_, nullptr, CLprEngines(), kLocationQstEu, switches_);
    EXPECT_EQ(noDetector.ProcessFrame(&results_, false, &zones, kFrameTime, frame_.get()), kLprDetectorNotInit);

    CLprEngines detectorOnly;
    detectorOnly.detector = std::make_unique<ListedDetector>(std::vector<CLprRect>{});
    CLprSyncFrameProcessor noAutoRoi(&sink_, nullptr, std::move(detectorOnly), kLocationQstEu, switches_);
    EXPECT_EQ(noAutoRoi.ProcessFrame(&results_, false, &zones, kFrameTime, frame_.get()), kLprPredetectorNotInit);
}

// Each case runs one zone through a fresh processor at the given location and checks the return
// code and, where one is given, the log line.
TEST_F(FrameProcessorTest, ZoneValidationTable) {
    struct Case {
        const char* name;
        int location;
        CLprZoneSettings zone;
        LprResult expected;
        const char* line;
    };
    CLprZoneSettings narrow = goodZone_;
    narrow.minPlateWidth = 100;
    CLprZoneSettings smallMax = goodZone_;
    smallMax.maxPlateWidth = 130;
    CLprZoneSettings negativeMax = goodZone_;
    negativeMax.maxPlateWidth = -5;  // compared as unsigned: huge, passes that check
    // The right edge of 640 equals the frame width, so this region is refused.
    CLprZoneSettings rightEdge = Zone(4, CLprRect(10, 10, 640, 200));
    CLprZoneSettings noRegion = goodZone_;
    noRegion.roi.clear();
    // 25 rows high is refused, while the picture test accepts a 26-row zone, so 26 is the lowest
    // height that passes here.
    CLprZoneSettings lowRegion = Zone(6, CLprRect(10, 10, 300, 35));
    CLprZoneSettings disabled = goodZone_;
    disabled.enabled = false;
    // The same minPlateWidth of 100 is refused at location 0 and accepted at location 2, so the
    // lower limit depends on the location. A sole zone that is disabled gives
    // kLprSettingsNotEnabled rather than a region error.
    const Case cases[] = {
        {"location 0 needs 130", kLocationQstEu, narrow, kLprRoiInvalid,
         "COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings - zone 1 image 0640x0480 rejected - "
         "very little minPlateWidth 100"},
        {"location 2 needs 80", kLocationLprEu, narrow, kLprNoError, nullptr},
        {"max not above min", kLocationQstEu, smallMax, kLprRoiInvalid,
         "COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings - zone 1 image 0640x0480 rejected - "
         "very little maxPlateWidth 130"},
        {"negative max", kLocationQstEu, negativeMax, kLprNoError, nullptr},
        {"touching the right edge", kLocationQstEu, rightEdge, kLprRoiInvalid,
         "COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings - zone 4 image 0640x0480 - ROI [ "
         "629 x 190 at  10  10 ] invalid"},
        {"no region", kLocationQstEu, noRegion, kLprRoiInvalid, nullptr},
        {"region too low", kLocationQstEu, lowRegion, kLprRoiInvalid,
         "COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings - zone 6 image 0640x0480 rejected - "
         "very little roi [ 290 x  25 at  10  10 ]"},
        {"nothing enabled", kLocationQstEu, disabled, kLprSettingsNotEnabled, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the expected line must come from this case; on failure the first
        // recorded line is printed.
        sink_.lines.clear();
        auto processor = Make(c.location);
        EXPECT_EQ(Run(*processor, {c.zone}), c.expected);
        if (c.line != nullptr) {
            EXPECT_TRUE(sink_.Contains(c.line)) << (sink_.lines.empty() ? "" : sink_.lines.front());
        }
        // Emptied so the next case starts with no plates.
        processor->ReleaseResults(&results_);
    }
}

// The processor raises a maximum below the minimum on its own copy: 4 and 2 become 4 and 12. The
// plate carries the corrected limits, and the caller's vector stays as passed.
TEST_F(FrameProcessorTest, SymbolCountsAreCorrectedOnTheProcessorsCopy) {
    CLprZoneSettings zone = goodZone_;
    zone.minSymbols = 4;
    zone.maxSymbols = 2;
    const std::vector<CLprZoneSettings> zones{zone};
    auto processor = Make();
    EXPECT_EQ(Run(*processor, zones), kLprNoError);
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings - filter settings "
                               "1 - symbolsCount = 04, 02  was changed to 04, 12"));
    EXPECT_EQ(zones[0].maxSymbols, 2);  // the caller's record is untouched
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_.front().zone.minSymbols, 4);
    EXPECT_EQ(results_.front().zone.maxSymbols, 12);
}

TEST_F(FrameProcessorTest, RejectedZoneBesideAGoodOneStillGivesThePlate) {
    // A zone starting at x -5 is refused and its code is returned, yet the good zone after it is
    // still processed and yields its plate.
    CLprZoneSettings rejected = Zone(7, CLprRect(-5, 0, 300, 100));
    auto processor = Make();
    EXPECT_EQ(Run(*processor, {rejected, goodZone_}), kLprRoiInvalid);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_.front().text, "AB1234CD");
    EXPECT_EQ(results_.front().zone.zoneId, 1);
    EXPECT_EQ(results_.front().frameTimestampMs, kFrameTime);
    EXPECT_EQ(results_.front().autoRoiTimeMs, 3u);
    // Only the good zone's region reaches the inspection, so the refused zone is skipped before
    // auto-ROI.
    const CLprFrameInspection& seen = processor->GetInspection();
    EXPECT_EQ(seen.regionRects, std::vector<CLprRect>{CLprRect(0, 0, 639, 479)});
    // The whole candidate and its usable two-row part; the absent one is left out.
    EXPECT_EQ(seen.candidateRects, (std::vector<CLprRect>{CLprRect(0, 0, 639, 479), CLprRect(0, -5, 639, 479)}));
    // Plates are numbered from 01. The 0.90 is the symbols' confidence, and the rectangle [100,
    // 100, 250, 130] logs as 150 x 30 at 100 100.
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::LogProcessedPlate - Plate 01 - "
                               "AB1234CD =  0.90, coordinates[ 150 x  30 at 100 100 ] zone 1"));
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::LogProcessedPlate - Plate 01 - "
                               "AB1234CD, font - 0.00, sharpness =  0.0000, contrast = 0.0000, country = <UKR>, "
                               "color = UNKNOWN"));
    // Symbols count from 00, so symbol 01 is 'B' with its 8x20 box at x 10.
    EXPECT_TRUE(sink_.Contains("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::LogProcessedPlate - Plate 01 - "
                               "symbol 01 B =  0.90, Rect [   8 x  20 at  10   0 ]"));
    // Only the start is matched, because the frame's timing figures vary.
    EXPECT_TRUE(sink_.ContainsPart("Kesto::razovu::CLprSyncFrameProcessor::ProcessFrame - Recognized frame {TotalFrame="));
}

TEST_F(FrameProcessorTest, DetectOnlyLeavesPlatesAsDetected) {
    auto processor = Make();
    // With detectOnly the plate is returned unprepared: original rectangle, text NONE, no cut
    // rectangle and no plate picture, though the inspection still lists it.
    EXPECT_EQ(Run(*processor, {goodZone_}, true), kLprNoError);
    ASSERT_EQ(results_.size(), 1u);
    const CLprPlateResult& plate = results_.front();
    EXPECT_EQ(plate.plateRect, CLprRect(100, 100, 250, 130));
    EXPECT_EQ(plate.text, "NONE");
    EXPECT_EQ(plate.cutRect, CLprRect());
    EXPECT_EQ(plate.plateImage, nullptr);
    EXPECT_EQ(processor->GetInspection().plateRects.size(), 1u);
}

TEST_F(FrameProcessorTest, CutChecksDropPlates) {
    // Plates told apart by their left edge; minPlateWidth 130 gives the threshold 97.
    auto processor = Make(kLocationQstEu, {CLprRect(10, 50, 200, 80), CLprRect(11, 50, 200, 80),
                                           CLprRect(12, 50, 200, 80), CLprRect(13, 50, 200, 80),
                                           CLprRect(14, 50, 200, 80), CLprRect(15, 50, 200, 80)});
    // Each entry gives the preparator's code, whether it yields a plate picture, and the cut
    // rectangle it returns.
    preparator_->byLeft[10] = {kLprNoError, true, CLprRect(10, 50, 107, 80)};   // 97 wide: kept
    preparator_->byLeft[11] = {kLprNoError, true, CLprRect(11, 50, 107, 80)};   // 96 wide: too small
    preparator_->byLeft[12] = {kLprNoError, true, CLprRect(500, 50, 640, 80)};  // right = stride: outside
    preparator_->byLeft[13] = {kLprNoError, true, CLprRect(-1, 50, 200, 80)};   // left < 0: outside
    preparator_->byLeft[14] = {kLprNoError, false, CLprRect(14, 50, 200, 80)};  // no picture
    preparator_->byLeft[15] = {kLprNoError, true, CLprRect(500, 50, 639, 80)};  // right = stride - 1: kept
    // Only the plates at left 10 and 15 survive, in detection order; the other four are dropped.
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_.front().plateRect.left, 10);
    EXPECT_EQ(results_.back().plateRect.left, 15);
    const CLprFrameInspection& seen = processor->GetInspection();
    // droppedRects holds the cut rectangles in order, not the detected ones; for the plate without
    // a picture the two are the same.
    EXPECT_EQ(seen.droppedCount, 4);
    EXPECT_EQ(seen.droppedRects, (std::vector<CLprRect>{CLprRect(11, 50, 107, 80), CLprRect(500, 50, 640, 80),
                                                        CLprRect(-1, 50, 200, 80), CLprRect(14, 50, 200, 80)}));
    EXPECT_EQ(seen.plateRects.size(), 6u);
    // This log numbers plates from 1 without padding, so Plate 2 is the one at left 11. The first
    // rectangle is the detector's: 200 - 11 = 189 wide.
    const std::string prefix = "COMMON      - Kesto::razovu::CLprSyncFrameProcessor::DoProcessFrame - Plate ";
    EXPECT_TRUE(sink_.Contains(prefix + "2 coords rect [ 189 x  30 at  11  50 ] cutted to [  96 x  30 at  11  50 ] is "
                                        "too small <  97"));
    EXPECT_TRUE(sink_.Contains(prefix + "3 coords rect [ 188 x  30 at  12  50 ] cutted to [ 140 x  30 at 500  50 ] is "
                                        "out of image "));
    EXPECT_TRUE(sink_.Contains(prefix + "5 coords rect [ 186 x  30 at  14  50 ] cutted to [ 186 x  30 at  14  50 ] can "
                                        "not prepare image due to unknown reason"));
}

// One feature that never votes: the filter scores -stageThreshold on every picture.
CRcfFilter PlateFilter(double stageThreshold) {
    // The blob must load; the filter is then moved into a processor by the caller.
    CRcfFilter filter;
    EXPECT_TRUE(filter.LoadFromBlob(
        test::MakeRcfBlob({{{0, 0, 10, 10}, {10, 0, 20, 10}, 0.0, 1.0, 0.0}}, 100, stageThreshold)));
    return filter;
}

TEST_F(FrameProcessorTest, PlateShapeFilterDropsOneRowPlatesItRefuses) {
    // The result filter is off, so only the plate-shape filter can drop the plate.
    switches_.useFilter = false;
    struct Case {
        const char* name;
        CRcfFilter filter;
        bool square;
        bool kept;
    };
    // A refusing filter drops a one-row plate and records its detected rectangle. An accepting
    // filter or an empty one keeps the plate, and a two-row plate passes even the refusing filter.
    Case cases[] = {
        {"refused", PlateFilter(1.0), false, false},
        {"accepted", PlateFilter(-1.0), false, true},
        {"no filter", CRcfFilter(), false, true},
        {"refused but two-row", PlateFilter(1.0), true, true},
    };
    // Taken by non-const reference because each case's filter is moved into its processor.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLprEngines engines;
        engines.autoRoi = std::make_unique<WholeZoneAutoRoi>();
        const std::vector<CLprRect> plates{CLprRect(100, 100, 250, 130)};
        if (c.square) {
            engines.detector = std::make_unique<SquareDetector>(plates);
        } else {
            engines.detector = std::make_unique<ListedDetector>(plates);
        }
        engines.preparator = std::make_unique<ScriptedPreparator>();
        engines.recognizer = std::make_unique<ScriptedRecognizer>();
        CLprSyncFrameProcessor processor(&sink_, nullptr, std::move(engines), kLocationQstEu, switches_,
                                         std::move(c.filter));
        // Each case builds its own processor but shares results_, so the list is emptied by hand.
        results_.clear();
        EXPECT_EQ(Run(processor, {goodZone_}), kLprNoError);
        EXPECT_EQ(results_.size(), c.kept ? 1u : 0u);
        const CLprFrameInspection& seen = processor.GetInspection();
        EXPECT_EQ(seen.droppedRects, c.kept ? std::vector<CLprRect>{} : std::vector<CLprRect>{plates.front()});
    }
}

TEST_F(FrameProcessorTest, PlateFilterThatDoesNotFitIsReportedAndLeavesTheCheckOut) {
    switches_.useFilter = false;
    // Rows 0..30 reach below the 22 rows of the plate picture.
    CRcfFilter tall;
    ASSERT_TRUE(tall.LoadFromBlob(test::MakeRcfBlob({{{0, 0, 10, 30}, {10, 0, 20, 30}, 0.0, 1.0, 0.0}}, 100, 1.0)));
    const auto processor = Make(kLocationQstEu, {CLprRect(100, 100, 250, 130)}, std::move(tall));
    // The mismatch is logged when the processor is built, before any frame; the plate then passes
    // because the check is left out.
    EXPECT_TRUE(sink_.ContainsPart("filter filterNORMRect250.rcf does not fit a 100x22 window"));
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);
    EXPECT_EQ(results_.size(), 1u);
}

// A 40x40 two-row plate, far under the 97 a one-row plate needs with the default zone, is kept
// with a 40-wide cut.
TEST_F(FrameProcessorTest, SquarePlateSkipsTheSizeCheck) {
    switches_.useFilter = false;
    CLprEngines engines;
    engines.autoRoi = std::make_unique<WholeZoneAutoRoi>();
    engines.detector = std::make_unique<SquareDetector>(std::vector<CLprRect>{CLprRect(20, 50, 60, 90)});
    engines.preparator = std::make_unique<ScriptedPreparator>();
    CLprSyncFrameProcessor processor(&sink_, nullptr, std::move(engines), kLocationQstEu, switches_);
    EXPECT_EQ(Run(processor, {goodZone_}), kLprNoError);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_TRUE(results_.front().isSquare);
    EXPECT_EQ(results_.front().cutRect.Width(), 40);
}

// A preparator error on the first plate drops only that plate; the other two are recognised and
// the frame still returns kLprNoError.
TEST_F(FrameProcessorTest, PreparationFailuresConcernOnlyTheirPlate) {
    auto processor = Make(kLocationQstEu, {CLprRect(10, 50, 200, 80), CLprRect(11, 50, 200, 80),
                                           CLprRect(12, 50, 200, 80)});
    preparator_->byLeft[10] = {kLprPlateNotPrepared, false, CLprRect(10, 50, 200, 80)};
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_.front().plateRect.left, 11);
    EXPECT_EQ(results_.front().text, "AB1234CD");
    EXPECT_EQ(processor->GetInspection().droppedCount, 1);
}

// A bad_alloc thrown while preparing the plate at left 11 ends the frame with
// kLprBadMemoryAllocation. All three detected plates stay in the list, the first recognised and
// the last left as NONE.
TEST_F(FrameProcessorTest, AllocationFailureEndsTheFrameAndKeepsThePlatesFound) {
    auto processor = Make(kLocationQstEu, {CLprRect(10, 50, 200, 80), CLprRect(11, 50, 200, 80),
                                           CLprRect(12, 50, 200, 80)});
    preparator_->byLeft[11].throwBadAlloc = true;
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprBadMemoryAllocation);
    ASSERT_EQ(results_.size(), 3u);
    EXPECT_EQ(results_.front().text, "AB1234CD");
    EXPECT_EQ(results_.back().text, "NONE");
    processor->ReleaseResults(&results_);

    // Replacing the entry turns the throw into a returned kLprBadMemoryAllocation code, which has
    // the same effect on the frame.
    preparator_->byLeft[11] = {kLprBadMemoryAllocation, false, CLprRect()};
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprBadMemoryAllocation);
    EXPECT_EQ(results_.size(), 3u);
}

TEST_F(FrameProcessorTest, RecognitionFailureStopsTheLoopButCountryAndColourFailuresDoNot) {
    // A recogniser error on the first plate is returned and stops the loop, leaving the second
    // plate as NONE.
    auto processor = Make(kLocationQstEu, {CLprRect(10, 50, 200, 80), CLprRect(11, 50, 200, 80)});
    recognizer_->failureByLeft[10] = kLprRecognitionNotInit;
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprRecognitionNotInit);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_.back().text, "NONE");
    processor->ReleaseResults(&results_);

    recognizer_->failureByLeft.clear();
    // A country detector error is returned too, but both plates stay in the list.
    country_->code = kLprCountryDetectorNotInit;
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprCountryDetectorNotInit);
    EXPECT_EQ(results_.size(), 2u);
    processor->ReleaseResults(&results_);

    // This processor has no country detector, and its colour detector fails: the colour code is
    // returned while the plate stays.
    CLprEngines engines;
    engines.autoRoi = std::make_unique<WholeZoneAutoRoi>();
    engines.detector = std::make_unique<ListedDetector>(std::vector<CLprRect>{CLprRect(10, 50, 200, 80)});
    engines.preparator = std::make_unique<ScriptedPreparator>();
    engines.recognizer = std::make_unique<ScriptedRecognizer>();
    engines.colorDetector = std::make_unique<FailingColorDetector>();
    CLprSyncFrameProcessor coloured(&sink_, nullptr, std::move(engines), kLocationQstEu, switches_);
    EXPECT_EQ(Run(coloured, {goodZone_}), kLprIncomingImageInvalid);
    EXPECT_EQ(results_.size(), 1u);
}

// Each case reads the default plate at left 100 with the given text and countries, then checks
// whether the result filter keeps it and, if not, the reason logged.
TEST_F(FrameProcessorTest, ResultFilter) {
    struct Case {
        const char* text;
        const char* countries;
        float minConfidence;
        bool kept;
        const char* line;
    };
    // Digit-only text is dropped with countries XX but kept with UKR, and letter-only text is
    // dropped. A confidence of 0.90 fails a 0.95 minimum, and the default zone limits of 4 to 10
    // symbols drop texts of 3 and 11 characters.
    const Case cases[] = {
        {"AA0584MA", "", 0.0f, true, nullptr},  // a real plate keeps its text
        {"12345678", "XX", 0.0f, false, "12345678, raw 12345678 , is filtered by all digits check"},
        {"12345678", "UKR", 0.0f, true, nullptr},
        {"ABCDEFG", "", 0.0f, false, "ABCDEFG, raw ABCDEFG , is filtered by all letters check"},
        {"AB1234CD", "UKR", 0.95f, false, "AB1234CD, is filtered by confidence  0.90 <  0.95"},
        {"AB1", "UKR", 0.0f, false, "AB1, is filtered by text length 04 < 03 < 10"},
        {"AB12345CDEF", "UKR", 0.0f, false, "AB12345CDEF, is filtered by text length 04 < 11 < 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto processor = Make();
        recognizer_->textByLeft[100] = c.text;
        country_->countries = c.countries;
        CLprZoneSettings zone = goodZone_;
        zone.minConfidence = c.minConfidence;
        // Cleared after Make, so only this run's lines are searched.
        sink_.lines.clear();
        EXPECT_EQ(Run(*processor, {zone}), kLprNoError);
        EXPECT_EQ(results_.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(results_.front().text, c.text);
        } else {
            EXPECT_TRUE(sink_.Contains(
                std::string("COMMON      - Kesto::razovu::CLprSyncFrameProcessor::IsResultBad - Plate 01 - ") + c.line));
        }
        processor->ReleaseResults(&results_);
    }

    // With useFilter off none of these checks run, and a one-digit plate with countries XX is
    // kept.
    switches_.useFilter = false;
    auto unfiltered = Make();
    recognizer_->textByLeft[100] = "1";
    country_->countries = "XX";
    EXPECT_EQ(Run(*unfiltered, {goodZone_}), kLprNoError);
    EXPECT_EQ(results_.size(), 1u);
}

TEST_F(FrameProcessorTest, KillXxRemovesUnmatchedPlatesWithoutDroppedRectangle) {
    // With doKillXx, a plate whose country chain was not found is removed and counted as dropped,
    // but no rectangle is recorded for it.
    switches_.doKillXx = true;
    auto processor = Make();
    country_->found = false;
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(processor->GetInspection().droppedCount, 1);
    EXPECT_TRUE(processor->GetInspection().droppedRects.empty());
}

TEST_F(FrameProcessorTest, PlatesOfAnEarlierFrameAreLeftAlone) {
    // Plates already in the list are kept untouched and left out of the inspection; ReleaseResults
    // clears them along with the new ones.
    auto processor = Make();
    CLprPlateResult earlier;
    earlier.text = "OLD";
    results_.push_back(earlier);
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_.front().text, "OLD");
    EXPECT_EQ(results_.front().frameTimestampMs, 0u);
    EXPECT_EQ(processor->GetInspection().plateRects.size(), 1u);
    processor->ReleaseResults(&results_);
    EXPECT_TRUE(results_.empty());
}

TEST_F(FrameProcessorTest, DebugPicturesGetSafeNames) {
    // With every picture switch on, pictures are named after the frame time and the stage index.
    // The recognition picture also carries the text, with '/' and '.' turned into '_', and the
    // output picture is named after the text alone.
    const test::TempFolder folder("razovu_pictures");
    switches_.saveImageInput = true;
    switches_.saveDebug = true;
    switches_.saveImageOutput = true;
    switches_.saveImagesPath = folder.Directory();
    auto processor = Make();
    recognizer_->textByLeft[100] = "AB/12.CD";
    country_->countries = "UKR";
    EXPECT_EQ(Run(*processor, {goodZone_}), kLprNoError);

    const std::string time = TimeMsToFileName(kFrameTime);
    for (const std::string& name : {time + "_input.png", time + "_0_autoroi.png", time + "_1_rec(AB_12_CD).png",
                                   std::string("AB_12_CD(output).png")}) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    }
}

TEST_F(FrameProcessorTest, AnalyticsStageRunsOnlyAfterASuccessfulFrame) {
    class CountingAnalytics : public ILprAnalytics {
    public:
        explicit CountingAnalytics(int* calls) : calls_(calls) {}
        // Relabels the first plate so the test can see that the stage is able to change the
        // results it is handed.
        LprResult AnalyzeResults(CLprResultList& results) override {
            ++*calls_;
            results.front().text = "ANALYSED";
            return kLprNoError;
        }

    private:
        int* calls_;
    };
    int calls = 0;
    const std::vector<CLprZoneSettings> zones{goodZone_};

    // Without an inner processor the frame returns kLprRecognitionNotInit.
    CLprAnalyticsFrameProcessor withoutInner(&sink_, nullptr, std::make_unique<CountingAnalytics>(&calls));
    EXPECT_EQ(withoutInner.ProcessFrame(&results_, false, &zones, kFrameTime, frame_.get()), kLprRecognitionNotInit);

    CLprAnalyticsFrameProcessor wrapped(&sink_, Make(), std::make_unique<CountingAnalytics>(&calls));
    // The inner processor refuses the null frame, so the analytics stage is not called.
    EXPECT_EQ(wrapped.ProcessFrame(&results_, false, &zones, kFrameTime, nullptr), kLprIncomingImageInvalid);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wrapped.ProcessFrame(&results_, false, &zones, kFrameTime, frame_.get()), kLprNoError);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_.front().text, "ANALYSED");
    // GetInspection passes through to the inner processor, which saw the one plate.
    EXPECT_EQ(wrapped.GetInspection().plateRects.size(), 1u);
}
