/*
 * Tests the segmentation helpers on small painted canvases: integral images, the FastBinarization
 * map with its BinarizeMap threshold, the two component finders, duplicate-rectangle removal and
 * cut_1to2 splitting. Both finders are called through the same Find wrapper. Most finder tests run
 * every function in kFinders, so both must agree on the size, shape, edge and capacity rules.
 */
#include "image/segmentation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kesto::razovu::math {
namespace {

// A white picture on which blobs of 0 pixels are painted.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    // Pixels start at background, and Fill paints a w x h block, 0 by default. Callers keep blocks
    // inside the canvas, since At indexes the vector directly.
    Canvas(int w, int h, std::uint8_t background = 255)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, background) {}

    std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    void Fill(int left, int top, int w, int h, std::uint8_t value = 0) {
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                At(x, y) = value;
            }
        }
    }
};

using Finder = int (*)(const std::uint8_t*, int, int, std::span<CLprRect>);
const std::array<Finder, 2> kFinders = {&FindConnectedComponents, &FindBinaryComponents};

std::vector<CLprRect> Find(Finder finder, Canvas& canvas, std::size_t capacity = 64) {
    // The vector is sized to capacity and passed as the output span, then cut to the count the
    // finder returns.
    std::vector<CLprRect> rects(capacity);
    rects.resize(static_cast<std::size_t>(finder(canvas.pixels.data(), canvas.width, canvas.height, rects)));
    return rects;
}

TEST(SegmentationTest, IntegralImagesAreInclusiveSums) {
    const std::uint8_t grey[] = {1, 2, 3, 4, 5, 6};
    float sums[6];
    float squares[6];
    GetIntegralImages(grey, 3, 2, sums, squares);
    // For the 3 x 2 rows {1, 2, 3} and {4, 5, 6}, the cell at (1, 1) is 1 + 2 + 4 + 5 = 12, and
    // its squares sum to 1 + 4 + 16 + 25 = 46.
    EXPECT_EQ(std::vector<float>(sums, sums + 6), (std::vector<float>{1, 3, 6, 5, 12, 21}));
    EXPECT_EQ(std::vector<float>(squares, squares + 6), (std::vector<float>{1, 5, 14, 17, 46, 91}));
}

TEST(SegmentationTest, UniformPictureHasNoSymbols) {
    Canvas canvas(30, 20, 140);
    // The map starts at -1 and the binary image at 7, so the checks prove every cell is written.
    std::vector<float> map(canvas.pixels.size(), -1.0f);
    FastBinarization(canvas.pixels.data(), 30, 20, 6, map.data());
    EXPECT_EQ(map, std::vector<float>(map.size(), 0.0f));
    std::vector<std::uint8_t> binary(map.size(), 7);
    BinarizeMap(binary.data(), 30, 20, 0.5f, map.data());
    EXPECT_EQ(binary, std::vector<std::uint8_t>(map.size(), 255));
    Canvas binarised(30, 20);
    binarised.pixels = binary;
    for (const Finder finder : kFinders) {
        EXPECT_TRUE(Find(finder, binarised).empty());
    }
}

TEST(SegmentationTest, DarkSymbolStandsOutOfItsNeighbourhood) {
    Canvas canvas(30, 20, 200);
    canvas.Fill(12, 6, 4, 8, 40);
    std::vector<float> map(canvas.pixels.size());
    FastBinarization(canvas.pixels.data(), 30, 20, 6, map.data());
    // (13, 10) lies inside the dark block covering x 12 to 15 and y 6 to 13; (20, 10) lies outside
    // it.
    EXPECT_GT(map[10 * 30 + 13], 1.0f);
    EXPECT_LT(map[10 * 30 + 20], 0.0f);
    std::vector<std::uint8_t> binary(map.size());
    BinarizeMap(binary.data(), 30, 20, 0.5f, map.data());
    EXPECT_EQ(binary[10 * 30 + 13], 0);
    EXPECT_EQ(binary[10 * 30 + 20], 255);
}

TEST(SegmentationTest, OnePixelWideOrHighPicturesGiveAZeroMap) {
    const std::uint8_t line[] = {10, 200, 10, 200, 10};
    for (const auto& [w, h] : {std::pair{5, 1}, std::pair{1, 5}}) {
        std::vector<float> map(5, -1.0f);
        FastBinarization(line, w, h, 6, map.data());
        // A picture one pixel thick in either direction gives an all-zero map.
        EXPECT_EQ(map, std::vector<float>(5, 0.0f)) << w << " x " << h;
    }
}

TEST(SegmentationTest, ComponentSizeLimits) {
    const struct {
        int w;
        int h;
        bool kept;
    } cases[] = {{2, 7, false}, {3, 5, true}, {25, 40, true}, {7, 143, false}};
    for (const auto c : cases) {
        for (const Finder finder : kFinders) {
            Canvas canvas(40, 150);
            canvas.Fill(5, 3, c.w, c.h);
            const auto rects = Find(finder, canvas);
            ASSERT_EQ(rects.size(), c.kept ? 1u : 0u) << c.w * c.h << " pixels";
            if (c.kept) {
                // The rectangle starts one pixel left of and above the ink and ends one past its
                // last column and row. A 3 x 5 block at (5, 3) gives (4, 2, 8, 8).
                EXPECT_EQ(rects[0], CLprRect(4, 2, 5 + c.w, 3 + c.h));
            }
        }
    }
}

TEST(SegmentationTest, ComponentShapeLimit) {
    // x extent 40 against y extent 12 is too flat; 36 passes.
    for (const auto& [w, kept] : {std::pair{41, false}, std::pair{37, true}}) {
        for (const Finder finder : kFinders) {
            Canvas canvas(60, 20);
            canvas.Fill(2, 2, w, 13);
            EXPECT_EQ(Find(finder, canvas).size(), kept ? 1u : 0u) << "width " << w;
        }
    }
}

TEST(SegmentationTest, RectanglesStopAtThePictureEdges) {
    for (const Finder finder : kFinders) {
        Canvas canvas(30, 20);
        canvas.Fill(0, 0, 4, 6);
        canvas.Fill(26, 14, 4, 6);
        const auto rects = Find(finder, canvas);
        ASSERT_EQ(rects.size(), 2u);
        // At the top-left corner the one-pixel margin cannot go below 0. At the bottom-right, one
        // past the ink is already the picture size.
        EXPECT_EQ(rects[0], CLprRect(0, 0, 4, 6));
        EXPECT_EQ(rects[1], CLprRect(25, 13, 30, 20));
    }
}

TEST(SegmentationTest, FindersAgreeOnBlobsButOrderThemDifferently) {
    Canvas canvas(40, 30);
    canvas.Fill(25, 2, 4, 6);  // high on the right
    canvas.Fill(5, 15, 4, 6);  // low on the left
    // A U joined only at the bottom, and two bars touching diagonally only.
    canvas.Fill(12, 4, 2, 10);
    canvas.Fill(18, 4, 2, 10);
    canvas.Fill(12, 12, 8, 2);
    canvas.Fill(32, 10, 3, 6);
    canvas.Fill(35, 16, 3, 6);
    // In the expected lists, FindConnectedComponents orders blobs by their top row (1, 3, 9, 14)
    // and FindBinaryComponents by their left column (4, 11, 24, 31).
    const auto scanOrder = Find(&FindConnectedComponents, canvas);
    const auto columnOrder = Find(&FindBinaryComponents, canvas);
    const std::vector<CLprRect> expectedScan = {
        {24, 1, 29, 8}, {11, 3, 20, 14}, {31, 9, 38, 22}, {4, 14, 9, 21}};
    const std::vector<CLprRect> expectedColumns = {
        {4, 14, 9, 21}, {11, 3, 20, 14}, {24, 1, 29, 8}, {31, 9, 38, 22}};
    EXPECT_EQ(scanOrder, expectedScan);
    EXPECT_EQ(columnOrder, expectedColumns);
}

TEST(SegmentationTest, FloodFillFollowsSmallGreySteps) {
    // From a 0 seed, a column-wise ramp of steps 10 joins; steps of 20 stop the fill at once.
    for (const auto& [step, kept] : {std::pair{10, true}, std::pair{20, false}}) {
        Canvas canvas(20, 12);
        for (int x = 0; x < 5; ++x) {
            // Columns x = 3 to 7 get grey 0, 10, 20, 30, 40 for step 10, or 0, 20, 40, 60, 80 for
            // step 20.
            canvas.Fill(3 + x, 2, 1, 6, static_cast<std::uint8_t>(x * step));
        }
        // Joined, the five columns make 30 pixels and are kept. The 6-pixel seed column alone is
        // under the 15 pixels seen as the smallest kept size.
        EXPECT_EQ(Find(&FindConnectedComponents, canvas).size(), kept ? 1u : 0u) << "step " << step;
    }
}

TEST(SegmentationTest, ComponentOutputStopsAtCapacity) {
    for (const Finder finder : kFinders) {
        Canvas canvas(40, 20);
        canvas.Fill(2, 2, 4, 6);
        canvas.Fill(20, 2, 4, 6);
        // Capacity 1 returns one of the two blobs, and capacity 0 returns none.
        EXPECT_EQ(Find(finder, canvas, 1).size(), 1u);
        EXPECT_EQ(Find(finder, canvas, 0).size(), 0u);
        // Null pixels and zero width both return 0.
        EXPECT_EQ(finder(nullptr, 40, 20, std::span<CLprRect>()), 0);
        std::vector<CLprRect> room(4);
        EXPECT_EQ(finder(canvas.pixels.data(), 0, 20, room), 0);
    }
}

TEST(SegmentationTest, RemoveDuplicateRectsKeepsFirstCopies) {
    // {2, 2, 6, 6} overlaps {1, 1, 5, 5} but differs from it, so it stays; the two later copies of
    // {1, 1, 5, 5} are removed.
    std::vector<CLprRect> rects = {{1, 1, 5, 5}, {2, 2, 6, 6},  {1, 1, 5, 5},
                                   {1, 1, 5, 5}, {9, 9, 9, 12}, {9, 9, 9, 12}};
    // The count is returned and the vector keeps its size, so the test trims it.
    const int count = RemoveDuplicateRects(rects);
    rects.resize(static_cast<std::size_t>(count));
    // Equal rectangles of no area do not overlap, so both stay.
    const std::vector<CLprRect> expected = {{1, 1, 5, 5}, {2, 2, 6, 6}, {9, 9, 9, 12}, {9, 9, 9, 12}};
    EXPECT_EQ(rects, expected);
}

TEST(SegmentationTest, CutSplitsOnlyBlobsWiderThanOneAndAHalfSymbols) {
    Canvas canvas(40, 10, 30);
    // The brightest column near the middle of (10..26) lies at 19.
    canvas.Fill(19, 0, 1, 10, 220);
    canvas.Fill(17, 0, 1, 10, 200);
    // With symbol width 10, the 15-wide blob is not cut and gives no output, while the 16-wide one
    // is split.
    const std::vector<CLprRect> blobs = {{10, 1, 25, 9}, {10, 1, 26, 9}};
    std::vector<CLprRect> halves(4);
    const int count = cut_1to2(canvas.pixels.data(), 40, 10, blobs, 10, halves);
    ASSERT_EQ(count, 2);
    // The cut falls at column 19 (grey 220), not at column 17 (grey 200).
    EXPECT_EQ(halves[0], CLprRect(10, 1, 19, 9));
    EXPECT_EQ(halves[1], CLprRect(19, 1, 26, 9));
}

TEST(SegmentationTest, CutRespectsCapacityAndPicture) {
    Canvas canvas(40, 10, 0);
    const std::vector<CLprRect> blobs = {{0, 0, 20, 10}, {20, 0, 40, 10}, {30, 0, 50, 10}};
    std::vector<CLprRect> halves(3);
    // Every sum is 0: each blob is cut in its middle; the third leaves the picture.
    EXPECT_EQ(cut_1to2(canvas.pixels.data(), 40, 10, blobs, 10, halves), 2);
    EXPECT_EQ(halves[0], CLprRect(0, 0, 10, 10));
    EXPECT_EQ(halves[1], CLprRect(10, 0, 20, 10));
    std::vector<CLprRect> room(4);
    // With room 4 the second blob fits. The third reaches x 50 in a 40-wide picture and is
    // skipped.
    EXPECT_EQ(cut_1to2(canvas.pixels.data(), 40, 10, blobs, 10, room), 4);
    EXPECT_EQ(room[2], CLprRect(20, 0, 30, 10));
}

}  // namespace
}  // namespace Kesto::razovu::math
