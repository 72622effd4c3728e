/*
 * Tests the plate preparator: finding the left and right ends of the symbols in a plate picture,
 * and cutting and straightening drawn plates out of synthetic frames. It also checks the size of
 * the cut for a two-row plate when aspect is kept, and how plates outside the frame or of zero
 * size are handled. The helpers build a preparator with fixed offsets and base size, draw striped
 * pictures, and turn a drawn plate's centre and size back into an upright rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "detect/preparator.h"
#include "recordingsink.h"
#include "syntheticplates.h"

using namespace Kesto::razovu;
using namespace Kesto::razovu::test;
using math::CPreparator;

namespace {

// The preparator as the default "global.conf" sets it up.
std::unique_ptr<CPreparator> MakePreparator(CLprLogSink* sink, bool keepAspect) {
    auto preparator = std::make_unique<CPreparator>(sink, true, keepAspect);
    preparator->SetOffsets(0.1f, 0.1f, 0.2f, 0.2f);
    preparator->SetBaseSize(102, 22);
    return preparator;
}

// A light 163 x 43 picture with dark 4-pixel strokes every 10 columns over [first, last).
std::vector<uint8_t> StrokePicture(int width, int height, int first, int last) {
    // The background is 210 and the strokes are 40, with an 8-row margin above and below. For
    // example, first 40 and last 120 give dark columns 40–43, 50–53 and so on, up to 110–113.
    std::vector<uint8_t> picture(static_cast<size_t>(width * height), 210);
    for (int y = 8; y < height - 8; ++y) {
        for (int x = first; x < last; ++x) {
            if ((x - first) % 10 < 4) {
                picture[static_cast<size_t>(y * width + x)] = 40;
            }
        }
    }
    return picture;
}

CLprPlateResult PlateAt(const CLprRect& rect) {
    CLprPlateResult plate;
    plate.plateRect = rect;
    return plate;
}

// The drawn plate's rectangle before it was turned.
CLprRect Upright(const DrawnPlate& plate) {
    // Sizes are halved with integer division, so an odd size loses one pixel. For example, height
    // 39 about centre 200 gives rows 181 to 219.
    return CLprRect(plate.centreX - plate.width / 2, plate.centreY - plate.height / 2,
                    plate.centreX + plate.width / 2, plate.centreY + plate.height / 2);
}

}  // namespace

TEST(PreparatorTest, SymbolColumnsAreFound) {
    const int width = 163;
    const int height = 43;
    // The settings are not applied here, because only DoLeftRightTune is called.
    CPreparator preparator(nullptr, true, false);
    const struct {
        int first;
        int last;
        int minLeft, maxLeft, minRight, maxRight;
    } cases[] = {
        {40, 120, 25, 40, 115, 135},
        // Symbols reaching the right edge keep the plate's width instead of a few columns.
        {30, width, 15, 30, width - 1, width + 10},
        {0, width, 0, 0, width - 1, width + 10},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> picture = StrokePicture(width, height, c.first, c.last);
        // Every expected minimum is at least 0. Starting from -2 therefore makes the range checks
        // fail if the call leaves either value unset.
        int left = -2;
        int right = -2;
        EXPECT_TRUE(preparator.DoLeftRightTune(picture.data(), width, height, left, right));
        EXPECT_GE(left, c.minLeft) << c.first << ".." << c.last;
        EXPECT_LE(left, c.maxLeft) << c.first << ".." << c.last;
        EXPECT_GE(right, c.minRight) << c.first << ".." << c.last;
        EXPECT_LE(right, c.maxRight) << c.first << ".." << c.last;
    }
}

TEST(PreparatorTest, StraightenedCutCoversTheDrawnPlate) {
    // Each plate is drawn alone on a fresh 1280 by 720 frame and cut from its upright rectangle.
    const DrawnPlate plates[] = {{300, 200, 180, 39, 0.0}, {800, 300, 240, 52, 0.07}, {500, 500, 150, 32, -0.07}};
    for (const DrawnPlate& drawn : plates) {
        SyntheticFrame frame(1280, 720, 9);
        frame.Draw(drawn);
        RecordingSink sink;
        const auto preparator = MakePreparator(&sink, false);
        CLprPlateResult plate = PlateAt(Upright(drawn));
        ASSERT_EQ(preparator->PreparePlate(plate, frame.Image()), kLprNoError);
        ASSERT_NE(plate.plateImage, nullptr);
        // The cut is always 43 high and at most 20 columns wider than 163. It covers the drawn
        // plate horizontally to within a twentieth of its width and reaches beyond it vertically.
        EXPECT_EQ(plate.plateImage->GetHeight(), 43);
        EXPECT_LE(plate.plateImage->GetWidth(), 163 + 20);
        EXPECT_LE(std::abs(plate.slant), 0.2f);
        const CLprRect bounds = Upright(drawn);
        EXPECT_LE(plate.cutRect.left, bounds.left + bounds.Width() / 20);
        EXPECT_GE(plate.cutRect.right, bounds.right - bounds.Width() / 20);
        EXPECT_LT(plate.cutRect.top, bounds.top);
        EXPECT_GT(plate.cutRect.bottom, bounds.bottom);
        EXPECT_GT(plate.sharpness, 0.0f);
        EXPECT_GT(plate.contrast, 20.0f);
        EXPECT_TRUE(sink.ContainsPart("CPreparator::PreparePlate CUT 163x43"));
    }
}

TEST(PreparatorTest, KeepAspectFollowsTheCutAndTheSecondRow) {
    SyntheticFrame frame(640, 480);
    // Upright gives 225 to 375 across and 145 to 255 down for this plate.
    const DrawnPlate drawn{300, 200, 150, 110, 0.0, true, "AB12CE34"};
    frame.Draw(drawn);
    const auto preparator = MakePreparator(nullptr, true);
    // The whole two-row plate with its lower row as the one-row part.
    CLprPlateResult plate = PlateAt(Upright(drawn));
    plate.isSquare = true;
    // The lower row runs from the plate's centre line at 200 down to its bottom at 255, which
    // makes it 55 high.
    plate.squarePartRect = CLprRect(225, 200, 375, 255);
    ASSERT_EQ(preparator->PreparePlate(plate, frame.Image()), kLprNoError);
    ASSERT_NE(plate.plateImage, nullptr);
    // 43 x cut height (154) / (55 x 1.4) rows; the cut's proportions give the width.
    EXPECT_NEAR(plate.plateImage->GetHeight(), 86, 1);
    EXPECT_LE(plate.cutRect.left, 225);
    EXPECT_GE(plate.cutRect.right, 375);
}

TEST(PreparatorTest, PlateThatCannotBeCutIsLeftWithoutPicture) {
    SyntheticFrame frame(640, 480);
    RecordingSink sink;
    const auto preparator = MakePreparator(&sink, false);
    // The first rectangle lies wholly to the right of the 640-wide frame, and the second has zero
    // size. Both calls still return success, so only the missing picture shows that no cut was
    // made.
    for (const CLprRect& rect : {CLprRect(700, 100, 800, 130), CLprRect(100, 100, 100, 100)}) {
        CLprPlateResult plate = PlateAt(rect);
        EXPECT_EQ(preparator->PreparePlate(plate, frame.Image()), kLprNoError);
        EXPECT_EQ(plate.plateImage, nullptr);
    }
    EXPECT_TRUE(sink.ContainsPart("can not be cutted"));

    // At the frame's corner the cut starts at 0.
    CLprPlateResult corner = PlateAt(CLprRect(2, 1, 150, 33));
    EXPECT_EQ(preparator->PreparePlate(corner, frame.Image()), kLprNoError);
    ASSERT_NE(corner.plateImage, nullptr);
    EXPECT_EQ(corner.cutRect.top, 0);
}
