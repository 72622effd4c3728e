#include <gtest/gtest.h>

#include <vector>

#include "detect/autoroi.h"
#include "detect/autoroifullhd.h"
#include "detectionsetup.h"
#include "syntheticplates.h"

using namespace Kesto::razovu;
using namespace Kesto::razovu::test;
using math::CAutoRoi;
using math::autoroi::AutoRoiBoxScale;
using math::autoroi::CAutoROIfullHD;

namespace {

struct Scan {
    std::vector<CLprRect> regions;
    std::vector<CLprRoiCandidate> candidates;
};

Scan RunAutoRoi(ILprAutoRoi& autoRoi, const CLprZoneSettings& zone, const CLprImage& frame) {
    Scan scan;
    uint64_t elapsedMs = 0;
    EXPECT_EQ(autoRoi.ScanImage(zone, frame, scan.regions, scan.candidates, elapsedMs), kLprNoError);
    return scan;
}

bool AnyNear(const std::vector<CLprRect>& rects, const DrawnPlate& plate) {
    return std::any_of(rects.begin(), rects.end(), [&](const CLprRect& rect) { return NearPlate(rect, plate); });
}

// Runs a finder set up as the frame-size tests need it (halved frame, 30 % plate share) over a
// whole picture; gives the number of plates found.
int RunHalvingFinder(CAutoROIfullHD& finder, const CLprImage& image) {
    finder.scaleX = 2.0f;
    finder.platePOR = 30;
    int windows = 0;
    int plates = 0;
    uint64_t fineMs = 0, scanMs = 0, integralMs = 0;
    finder.GetAutoROIfromFullHDnormUINT(image.GetData(), image.GetWidth(), image.GetHeight(), windows, plates,
                                        fineMs, scanMs, integralMs);
    return plates;
}

std::vector<CLprRect> Wholes(const std::vector<CLprRoiCandidate>& candidates) {
    std::vector<CLprRect> rects;
    for (const CLprRoiCandidate& candidate : candidates) {
        rects.push_back(candidate.whole);
    }
    return rects;
}

}  // namespace

TEST(AutoRoiFullHdTest, BoxScheduleOfADefaultZone) {
    // A zone of plates 130..300 under the default "global.conf" scans heights 13 .. 36.
    CAutoROIfullHD finder(nullptr, nullptr);
    finder.minY = 13;
    finder.maxY = 30;
    finder.scaleX = 2.0f;
    finder.stepX = 0.4f;
    finder.stepY = 0.2f;
    finder.stepScale = 0.2f;
    finder.dxdy = 0.05f;
    const std::vector<AutoRoiBoxScale> expected = {
        {13, 26, 1, 10, 2}, {15, 30, 1, 12, 3}, {18, 36, 1, 14, 3}, {21, 42, 2, 16, 4},
        {25, 50, 2, 20, 5}, {30, 60, 3, 24, 6}, {36, 72, 3, 28, 7},
    };
    EXPECT_EQ(finder.BoxSchedule(), expected);
}

TEST(AutoRoiFullHdTest, PictureSmallerThanTheSmallestBoxGivesNothing) {
    CAutoROIfullHD finder(nullptr, nullptr);
    for (const auto& [width, height] : {std::pair{400, 14}, std::pair{39, 200}}) {
        const std::vector<uint8_t> picture(static_cast<size_t>(width * height), 128);
        int windows = -1;
        int plates = -1;
        uint64_t fineMs = 0, scanMs = 0, integralMs = 0;
        finder.GetAutoROIfromFullHDnormUINT(picture.data(), width, height, windows, plates, fineMs, scanMs,
                                            integralMs);
        EXPECT_EQ(windows, 0) << width << "x" << height;
        EXPECT_EQ(plates, 0);
    }
}

TEST(AutoRoiFullHdTest, ParabolaNeedsThreePointsAndAPeak) {
    using math::autoroi::FitProfileParabola;
    using math::autoroi::Parabola;
    const double n = -1000000.0;
    Parabola fit{};
    // Runs of one and two points above a tenth of the peak, and a profile with nothing above 0.
    EXPECT_FALSE(FitProfileParabola({n, 0.0, 5.0, 0.0, 0.0, n}, fit));
    EXPECT_FALSE(FitProfileParabola({n, 0.0, 5.0, 6.0, 0.0, n}, fit));
    EXPECT_FALSE(FitProfileParabola({n, -1.0, -2.0, -1.0, n}, fit));
    // Index 0 takes no part; a sampled parabola is found again.
    std::vector<double> profile = {100.0};
    for (int x = 1; x < 20; ++x) {
        profile.push_back(50.0 - 0.5 * (x - 10) * (x - 10));
    }
    ASSERT_TRUE(FitProfileParabola(profile, fit));
    EXPECT_NEAR(fit.a, -0.5, 1e-9);
    EXPECT_NEAR(-fit.b / (2.0 * fit.a), 10.0, 1e-9);
}

TEST(AutoRoiFullHdTest, HighContrastZoneKeepsItsSums) {
    // Edges of 510 everywhere: the squared edge sums of a 960 x 540 picture pass 2^31.
    const int width = 960;
    const int height = 540;
    SyntheticFrame frame(width, height);
    CLprImage& image = frame.Image();
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width; ++x) {
            image.plane0[y * width + x] = (x + y) % 2 == 0 ? 0 : 255;
        }
    }
    const DrawnPlate plate{600, 420, 90, 19};
    frame.Draw(plate);
    CAutoROIfullHD finder(nullptr, nullptr);
    RunHalvingFinder(finder, image);
    std::vector<CLprRect> found;
    for (const auto& candidate : finder.Plates()) {
        found.push_back(candidate.whole);
        EXPECT_EQ(candidate.lines, 1);
        EXPECT_FALSE(candidate.upper.IsValid());
    }
    EXPECT_TRUE(AnyNear(found, plate));
}

TEST(AutoRoiFullHdTest, TunedWindowsBecomeTheirWidenedBands) {
    // The regions handed out are the windows as fine-tuning left them: each window that yields a
    // plate now spans the rows of that plate's band, no longer the taller merged boxes.
    const DrawnPlate plates[] = {{160, 90, 110, 24}, {420, 250, 140, 30, 0.05}};
    SyntheticFrame frame(640, 360, 3);
    for (const DrawnPlate& plate : plates) {
        frame.Draw(plate);
    }
    CAutoROIfullHD finder(nullptr, nullptr);
    ASSERT_GE(RunHalvingFinder(finder, frame.Image()), 2);
    for (const auto& plate : finder.Plates()) {
        EXPECT_TRUE(std::any_of(finder.Windows().begin(), finder.Windows().end(), [&](const auto& window) {
            return window.rect.top == plate.whole.top && window.rect.bottom == plate.whole.bottom &&
                   window.rect.left <= plate.whole.right && window.rect.right >= plate.whole.left;
        })) << "plate at " << plate.whole.left << "," << plate.whole.top;
    }
}

TEST(AutoRoiFullHdTest, HalvingAveragesBlocksInPlace) {
    std::vector<uint8_t> bytes = {0, 4, 8, 9, 100, 101,  //
                                  4, 8, 9, 9, 102, 103,  //
                                  1, 1, 1, 1, 1, 1};
    int width = 6;
    int height = 3;
    math::autoroi::ResizeFullHD_2(bytes.data(), width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<uint8_t>{4, 8, 101}));
}

TEST(AutoRoiTest, ReductionFollowsTheNarrowestPlate) {
    const struct {
        uint32_t minWidth;
        int32_t maxWidth;
        float k;
        int32_t minY;
        int32_t maxY;
    } cases[] = {{130, 300, 2.0f, 13, 30}, {80, 300, 1.25f, 12, 48}, {300, 600, 4.75f, 12, 25}};
    SyntheticFrame frame(640, 360);
    DetectionSetup setup;
    const auto autoRoi = setup.Factory().CreateAutoRoi();
    auto& engine = dynamic_cast<CAutoRoi&>(*autoRoi);
    for (const auto& c : cases) {
        EXPECT_EQ(CAutoRoi::AutoScaleFactor(c.minWidth), c.k);
        RunAutoRoi(engine, WholeFrameZone(frame.Image(), c.minWidth, c.maxWidth), frame.Image());
        EXPECT_EQ(engine.LastScale(), c.k);
        EXPECT_EQ(engine.Finder().minY, c.minY) << c.minWidth;
        EXPECT_EQ(engine.Finder().maxY, c.maxY) << c.minWidth;
    }
}

TEST(AutoRoiTest, FindsDrawnOneRowPlates) {
    const DrawnPlate plates[] = {
        {300, 200, 150, 32},        {900, 180, 220, 47, 0.06}, {500, 480, 280, 60, -0.1},
        {1100, 520, 170, 36, 0.09}, {250, 620, 300, 64, 0.03},
    };
    SyntheticFrame frame(1280, 720, 11);
    for (const DrawnPlate& plate : plates) {
        frame.Draw(plate);
    }
    DetectionSetup setup;
    const auto autoRoi = setup.Factory().CreateAutoRoi();
    const Scan scan = RunAutoRoi(*autoRoi, WholeFrameZone(frame.Image()), frame.Image());
    const std::vector<CLprRect> found = Wholes(scan.candidates);
    for (const DrawnPlate& plate : plates) {
        EXPECT_TRUE(AnyNear(found, plate)) << "plate at " << plate.centreX << "," << plate.centreY;
    }
    EXPECT_FALSE(scan.regions.empty());
    for (const CLprRoiCandidate& candidate : scan.candidates) {
        EXPECT_FALSE(candidate.squareTop.IsValid());
        EXPECT_FALSE(candidate.squareBottom.IsValid());
    }
}

TEST(AutoRoiTest, TwoRowPlatesComeWithTheirSecondRow) {
    const DrawnPlate plates[] = {{400, 300, 150, 110, 0.0, true, "AB12CE34"},
                                 {900, 420, 160, 115, 0.05, true, "0A12BC34"}};
    SyntheticFrame frame(1280, 720, 5);
    for (const DrawnPlate& plate : plates) {
        frame.Draw(plate);
    }
    DetectionSetup setup("DoSquare 1\n");
    const auto autoRoi = setup.Factory().CreateAutoRoi();
    const Scan scan = RunAutoRoi(*autoRoi, WholeFrameZone(frame.Image()), frame.Image());
    for (const DrawnPlate& plate : plates) {
        // One of the rows is the candidate; its hypothesis reaching to the other row covers the plate.
        std::vector<CLprRect> hypotheses;
        for (const CLprRoiCandidate& candidate : scan.candidates) {
            CLprRect covered;
            if (covered.Intersect(candidate.whole, plate.Bounds())) {
                hypotheses.push_back(candidate.squareTop);
                hypotheses.push_back(candidate.squareBottom);
            }
        }
        const CLprRect bounds = plate.Bounds();
        const bool covered = std::any_of(hypotheses.begin(), hypotheses.end(), [&](const CLprRect& rect) {
            return rect.top <= bounds.top + bounds.Height() / 8 && rect.bottom >= bounds.bottom - bounds.Height() / 8 &&
                   NearPlate(CLprRect(rect.left, bounds.top, rect.right, bounds.bottom), plate);
        });
        EXPECT_TRUE(covered) << "plate at " << plate.centreX << "," << plate.centreY;
    }
}

TEST(AutoRoiTest, HalvingModeCutsToEvenSizes) {
    SyntheticFrame frame(1280, 720);
    DetectionSetup setup("AutoROI_scaleDiminishAuto 0\n");
    const auto autoRoi = setup.Factory().CreateAutoRoi();
    CLprZoneSettings zone = WholeFrameZone(frame.Image());
    zone.roi = CLprPolygon(CLprRect(10, 20, 1011, 521));
    RunAutoRoi(*autoRoi, zone, frame.Image());
    EXPECT_TRUE(setup.sink.ContainsPart("get ResizeFullHD_2 image with k = 2.000000 result 500x250"));
}

TEST(AutoRoiTest, RegionThatCannotBeReducedYieldsNothing) {
    SyntheticFrame frame(640, 360);
    DetectionSetup setup;
    const auto autoRoi = setup.Factory().CreateAutoRoi();
    CLprZoneSettings zone = WholeFrameZone(frame.Image());
    zone.roi = CLprPolygon(CLprRect(10, 20, 10, 300));
    const Scan scan = RunAutoRoi(*autoRoi, zone, frame.Image());
    EXPECT_TRUE(scan.regions.empty());
    EXPECT_TRUE(scan.candidates.empty());
    EXPECT_TRUE(setup.sink.ContainsPart("roi [  10  20 -  10 300 ] for zone 1 can not be achieved"));
}

TEST(AutoRoiTest, OldModeMergesWindowsIntoGrownRegionsWithoutCandidates) {
    const DrawnPlate plate{640, 360, 200, 43};
    SyntheticFrame frame(1280, 720, 11);
    frame.Draw(plate);
    const CLprZoneSettings zone = WholeFrameZone(frame.Image());
    DetectionSetup plain("DoNewAutoROI 0\n");
    const Scan merged = RunAutoRoi(*plain.Factory().CreateAutoRoi(), zone, frame.Image());
    DetectionSetup grown("DoNewAutoROI 0\nAutoROI_extension_left 0.5\nAutoROI_extension_bottom 0.25\n");
    const Scan extended = RunAutoRoi(*grown.Factory().CreateAutoRoi(), zone, frame.Image());

    EXPECT_TRUE(merged.candidates.empty());
    ASSERT_EQ(merged.regions.size(), extended.regions.size());
    const CLprRect bounds = plate.Bounds();
    EXPECT_TRUE(std::any_of(merged.regions.begin(), merged.regions.end(), [&](const CLprRect& region) {
        CLprRect common;
        return common.Intersect(region, bounds) && common.Width() > bounds.Width() / 2;
    }));
    for (size_t i = 0; i < merged.regions.size(); ++i) {
        const CLprRect& before = merged.regions[i];
        const CLprRect expected(std::max(0, before.left - before.Width() / 2), before.top, before.right,
                                std::min(frame.Image().GetHeight(), before.bottom + before.Height() / 4));
        EXPECT_EQ(extended.regions[i], expected);
        // Intersecting windows were merged: no two regions meet.
        for (size_t j = i + 1; j < merged.regions.size(); ++j) {
            CLprRect common;
            EXPECT_FALSE(common.Intersect(before, merged.regions[j]));
        }
    }
}
