/*
 * Tests the grey-image helpers: resizing, plain, scaled, subsampled, third-size and rotated cuts,
 * gradient maps, integral images, contrast, sharpness, contrast stretching and plate slant.
 * TestPicture wraps a test-owned pixel vector in a CLprImage whose stride equals its width. Ramp
 * fills such a picture with 10 y + x, so the value of any cut pixel shows its coordinates. Helpers
 * that return a picture must hand back an owned grey image, which ExpectOwnedGray checks, or a
 * false result when the rectangle or size is refused.
 */
#include "image/imagetoolbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>
#include <vector>

namespace Kesto::razovu::math {
namespace {

// A grey picture over test-owned pixels (the image does not free them).
struct TestPicture {
    std::vector<std::uint8_t> pixels;
    // image points into pixels, so a TestPicture must stay with its own vector: moving the vector
    // keeps the buffer, copying it does not.
    CLprImage image;

    TestPicture(int width, int height, std::uint8_t fill = 0)
        : pixels(static_cast<std::size_t>(width) * height, fill),
          image(pixels.data(), nullptr, width, height, width, 0, 0, false, false, 3, 3) {}

    // Pixel (x, y) = value(x, y).
    template <std::invocable<int, int> Value>
    TestPicture(int width, int height, Value value) : TestPicture(width, height) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                At(x, y) = static_cast<std::uint8_t>(value(x, y));
            }
        }
    }

    // Indexes by stride0, which the constructor sets to the width.
    std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * image.stride0 + x]; }
};

std::vector<std::uint8_t> Pixels(const CLprImage& image) {
    // Copies stride0 x height bytes, the whole plane including any row padding.
    return {image.plane0, image.plane0 + static_cast<std::ptrdiff_t>(image.stride0) * image.height};
}

// Pixel (x, y) = 10 y + x.
TestPicture Ramp(int width, int height) {
    return TestPicture(width, height, [](int x, int y) { return 10 * y + x; });
}

void ExpectOwnedGray(const CLprImage& image, int width, int height) {
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.stride0, width);
    EXPECT_EQ(image.plane1, nullptr);
    EXPECT_TRUE(image.ownsPlane0);
    EXPECT_EQ(image.format0, 3);
}

TEST(ImageToolboxTest, ResizeAveragesAreas) {
    TestPicture pair(2, 1);
    pair.At(1, 0) = 255;
    auto one = ResizeGrayImage(pair.image, 1, 1);
    ASSERT_TRUE(one);
    ExpectOwnedGray(*one, 1, 1);
    // 0 and 255 average to 127.5, which the resize rounds up to 128.
    EXPECT_EQ(one->plane0[0], 128);

    TestPicture blocks(4, 2);
    const std::uint8_t values[] = {10, 20, 30, 41, 50, 60, 70, 80};
    std::copy(std::begin(values), std::end(values), blocks.pixels.begin());
    auto halved = ResizeGrayImage(blocks.image, 2, 1);
    ASSERT_TRUE(halved);
    // (10 + 20 + 50 + 60) / 4 = 35 and (30 + 41 + 70 + 80) / 4 = 55.25.
    EXPECT_EQ(Pixels(*halved), (std::vector<std::uint8_t>{35, 55}));
}

TEST(ImageToolboxTest, ResizeKeepsUniformPicturesUniform) {
    TestPicture uniform(37, 11, 173);
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {5, 3}, {48, 18}, {100, 22}, {111, 33}, {36, 11}};
    for (const auto size : sizes) {
        // Sizes smaller and larger than 37 x 11 are tried, and every output pixel must keep the
        // value 173.
        auto resized = ResizeGrayImage(uniform.image, size.width, size.height);
        ASSERT_TRUE(resized);
        const auto pixels = Pixels(*resized);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 173), size.width * size.height)
            << size.width << " x " << size.height;
    }
    EXPECT_FALSE(ResizeGrayImage(uniform.image, 0, 5));
    EXPECT_FALSE(ResizeGrayImage(uniform.image, 5, 0));
    EXPECT_FALSE(ResizeGrayImage(uniform.image, -2, -3));
}

TEST(ImageToolboxTest, CutChecksTheRectAgainstStrideAndHeight) {
    auto ramp = Ramp(8, 6);
    // Right and bottom are exclusive: (5, 4, 8, 6) takes columns 5..7 and rows 4..5, which end
    // exactly at the picture's edge.
    auto edge = GetRectFromGrayImage(ramp.image, CLprRect(5, 4, 8, 6));
    ASSERT_TRUE(edge);
    ExpectOwnedGray(*edge, 3, 2);
    EXPECT_EQ(Pixels(*edge), (std::vector<std::uint8_t>{45, 46, 47, 55, 56, 57}));
    // Refused in turn: right past the width 8, bottom past the height 6, negative left, negative
    // top, zero width, and left beyond right.
    const CLprRect refused[] = {{5, 4, 9, 6},  {5, 4, 8, 7}, {-1, 0, 3, 3},
                                {0, -1, 3, 3}, {3, 3, 3, 5}, {4, 2, 2, 4}};
    for (const CLprRect& rect : refused) {
        EXPECT_FALSE(GetRectFromGrayImage(ramp.image, rect))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    CLprImage empty;
    EXPECT_FALSE(GetRectFromGrayImage(empty, CLprRect(0, 0, 1, 1)));
}

TEST(ImageToolboxTest, ScaledRectLimitsTheOutputSize) {
    TestPicture wide(19201, 1);
    // At scale 1 an output 19200 wide or 10800 tall is accepted, and one pixel more is refused.
    EXPECT_TRUE(GetScaledRect(wide.image, CLprRect(0, 0, 19200, 1), 1.0f));
    EXPECT_FALSE(GetScaledRect(wide.image, CLprRect(0, 0, 19201, 1), 1.0f));
    TestPicture tall(1, 10801);
    EXPECT_TRUE(GetScaledRect(tall.image, CLprRect(0, 0, 1, 10800), 1.0f));
    EXPECT_FALSE(GetScaledRect(tall.image, CLprRect(0, 0, 1, 10801), 1.0f));

    auto ramp = Ramp(8, 6);
    auto scaled = GetScaledRect(ramp.image, CLprRect(1, 1, 8, 6), 2.5f);
    ASSERT_TRUE(scaled);
    // 7 x 5 / 2.5 = 2 x 2; samples at offsets 0 and trunc(2.5) = 2.
    EXPECT_EQ(Pixels(*scaled), (std::vector<std::uint8_t>{11, 13, 31, 33}));
    // A rectangle past the picture, or a zero scale, returns no image.
    EXPECT_FALSE(GetScaledRect(ramp.image, CLprRect(1, 1, 9, 6), 2.0f));
    EXPECT_FALSE(GetScaledRect(ramp.image, CLprRect(1, 1, 8, 6), 0.0f));
}

TEST(ImageToolboxTest, SubsampledAndThirdRects) {
    auto ramp = Ramp(8, 6);
    // Step 3 over 7 x 5 gives 7 / 3 = 2 columns and 5 / 3 = 1 row, sampling (1, 0) and (4, 0),
    // whose values are 1 and 4.
    auto sampled = GetSubsampledRect(ramp.image, CLprRect(1, 0, 8, 5), 3);
    ASSERT_TRUE(sampled);
    ExpectOwnedGray(*sampled, 2, 1);
    EXPECT_EQ(Pixels(*sampled), (std::vector<std::uint8_t>{1, 4}));
    EXPECT_FALSE(GetSubsampledRect(ramp.image, CLprRect(1, 0, 9, 5), 3));
    EXPECT_FALSE(GetSubsampledRect(ramp.image, CLprRect(1, 0, 8, 5), 0));

    auto third = GetThirdRect(ramp.image, CLprRect(1, 1, 8, 4));
    ASSERT_TRUE(third);
    ExpectOwnedGray(*third, 2, 1);
    // Blocks with centres 22 and 25: sums 198 and 225, divided by 9.
    EXPECT_EQ(Pixels(*third), (std::vector<std::uint8_t>{22, 25}));
    // A rectangle 2 wide is too narrow for one 3 x 3 block, and one that reaches x = 9 passes the
    // width.
    EXPECT_FALSE(GetThirdRect(ramp.image, CLprRect(0, 0, 2, 6)));
    EXPECT_FALSE(GetThirdRect(ramp.image, CLprRect(6, 0, 9, 3)));
}

TEST(ImageToolboxTest, RotateByZeroReproducesTheCut) {
    auto ramp = Ramp(8, 6);
    const CLprRect inner(2, 1, 6, 4);
    auto rotated = GetRotateRectFromGrayImage(ramp.image, inner, 0.0f);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(Pixels(*rotated), Pixels(*GetRectFromGrayImage(ramp.image, inner)));

    // The last column and row of the picture have no right or lower neighbour and stay 0.
    auto corner = GetRotateRectFromGrayImage(ramp.image, CLprRect(6, 4, 8, 6), 0.0f);
    ASSERT_TRUE(corner);
    EXPECT_EQ(Pixels(*corner), (std::vector<std::uint8_t>{46, 0, 0, 0}));
}

TEST(ImageToolboxTest, RotateByHalfTurnMirrorsTheCut) {
    auto ramp = Ramp(8, 6);
    auto turned = GetRotateRectFromGrayImage(ramp.image, CLprRect(2, 1, 6, 3), std::numbers::pi_v<float>);
    ASSERT_TRUE(turned);
    // Output (j, i) samples (cx - t, cy - m) = (6 - j, 3 - i); the float sine of pi is not exactly
    // 0, so a sample may land just below an integer and truncate one step down.
    ASSERT_EQ(turned->width, 4);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int expected = 10 * (3 - i) + 6 - j;
            EXPECT_NEAR(turned->plane0[i * 4 + j], expected, 1) << j << "," << i;
        }
    }
}

TEST(ImageToolboxTest, GradientMapHoldsRatioAndVerticalStrength) {
    auto ramp = Ramp(4, 3);
    const auto map = GetGradientMap(ramp.image);
    // Two floats per pixel: the ratio Gx / Gy in the even slot and the vertical strength in the
    // odd slot.
    ASSERT_EQ(map.size(), 2u * 4 * 3);
    // Interior pixels: Gx = 3 x 2 = 6, Gy = 3 x 20 = 60.
    for (const int x : {1, 2}) {
        EXPECT_FLOAT_EQ(map[2 * (4 + x)], 0.1f);
        EXPECT_FLOAT_EQ(map[2 * (4 + x) + 1], 60.0f);
    }
    // Cells 0, 3, 7, 8 and 11 are border pixels of the 4 x 3 picture and hold 0 in both slots.
    for (const int border : {0, 3, 7, 8, 11}) {
        EXPECT_EQ(map[2 * border], 0.0f);
        EXPECT_EQ(map[2 * border + 1], 0.0f);
    }
    TestPicture columns(3, 3);
    columns.At(2, 0) = columns.At(2, 1) = columns.At(2, 2) = 90;
    const auto flat = GetGradientMap(columns.image);
    // Here only Gx is nonzero, so the ratio slot holds kNoVerticalGradient instead of a division
    // by zero.
    EXPECT_EQ(flat[2 * 4], kNoVerticalGradient);
    EXPECT_EQ(flat[2 * 4 + 1], 0.0f);
    // A picture 2 wide has no interior pixel, so all 2 x 2 x 5 = 20 values are 0.
    EXPECT_EQ(GetGradientMap(TestPicture(2, 5).image), std::vector<float>(20, 0.0f));
}

TEST(ImageToolboxTest, IntegralImageSumsUpAndLeftThenHoldsZeroCells) {
    const TestPicture picture = Ramp(3, 2);  // rows 0 1 2 and 10 11 12
    std::vector<std::int32_t> cells(1, 99);  // stale contents are replaced
    // Each cell holds the sum of the pixels above and to the left of it, inclusive, e.g. 36 = 0 +
    // 1 + 2 + 10 + 11 + 12; the 2 passed in appears as two zero cells after the 3 x 2 sums.
    BuildIntegralImage(picture.image, 2, cells);
    EXPECT_EQ(cells, (std::vector<std::int32_t>{0, 1, 3, 10, 22, 36, 0, 0}));
}

TEST(ImageToolboxTest, ContrastTruncatesLikeIntegerArithmetic) {
    TestPicture picture(4, 1);
    const std::uint8_t values[] = {1, 2, 3, 4};
    std::copy(std::begin(values), std::end(values), picture.pixels.begin());
    // mean 10 / 4 = 2, squares 30 / 4 = 7: sqrt(7 - 4).
    EXPECT_FLOAT_EQ(GetContrast(picture.image), std::sqrt(3.0f));
    EXPECT_EQ(GetContrast(TestPicture(5, 5, 77).image), 0.0f);
    EXPECT_EQ(GetContrast(CLprImage()), 0.0f);
}

TEST(ImageToolboxTest, SharpnessOfFlatOrTinyPicturesIsZero) {
    EXPECT_EQ(GetSharpness(TestPicture(20, 10, 90).image), 0.0f);
    // Only 2 columns leave no interior pixel, so the sharpness is 0.
    EXPECT_EQ(GetSharpness(TestPicture(2, 10, 90).image), 0.0f);

    // Vertical stripes 0 / 200: every interior pixel differs from its 4-neighbour mean by 100,
    // and the grey range spans 0..200.
    TestPicture stripes(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; x += 2) {
            stripes.At(x, y) = 200;
        }
    }
    // 8 interior pixels, each 100 from its neighbour mean, are summed and divided by all 24 pixels
    // and by the grey range 200.
    EXPECT_FLOAT_EQ(GetSharpness(stripes.image), 100.0f * 8 / 24 / 200);
}

TEST(ImageToolboxTest, NormalizeContrastStretchesAndClamps) {
    std::vector<std::uint8_t> flat(30, 140);
    // A flat buffer has no deviation: the call returns 0 and sets every byte to 0.
    EXPECT_EQ(NormalizeContrast(flat.data(), 6, 5, 127, 64), 0.0f);
    EXPECT_EQ(flat, std::vector<std::uint8_t>(30, 0));

    std::vector<std::uint8_t> two = {100, 120, 100, 120};
    // Mean 110 and deviation 10, and 10 is returned; each value then lands one step of 64 from
    // 127, so 100 becomes 63 and 120 becomes 191.
    EXPECT_FLOAT_EQ(NormalizeContrast(two.data(), 2, 2, 127, 64), 10.0f);
    EXPECT_EQ(two, (std::vector<std::uint8_t>{63, 191, 63, 191}));

    std::vector<std::uint8_t> wide = {0, 255};
    // Gain 200 pushes 0 and 255 past the byte range, and they are clamped back to 0 and 255.
    NormalizeContrast(wide.data(), 2, 1, 127, 200);
    EXPECT_EQ(wide, (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(NormalizeContrast(nullptr, 2, 2, 127, 64), 0.0f);
}

// An edge through (100, 40) with the given slope (rows downwards), dark above and light below,
// blurred over 8 rows so that the 3 x 3 gradients see a straight ramp.
TestPicture EdgePicture(float slope) {
    return TestPicture(200, 80, [slope](int x, int y) {
        // Row of the edge at column x; pixel values rise by 25 per row through 100 at the edge and
        // are clamped to 0..200.
        const float line = 40.0f + slope * static_cast<float>(x - 100);
        return std::clamp((static_cast<float>(y) - line) * 25.0f + 100.0f, 0.0f, 200.0f);
    });
}

TEST(ImageToolboxTest, PlateSlantFollowsTheEdge) {
    const CLprRect plate(20, 25, 180, 55);
    // 160 columns: 32 slope bins of 0.0125.
    const float bin = 0.4f / 32;
    for (const float slope : {0.0f, 0.1f, -0.1f}) {
        auto picture = EdgePicture(slope);
        const float fi = GetPlateFi(picture.image, plate);
        // Rows grow downwards, so the returned angle has the opposite sign of the slope; one slope
        // bin is the allowed error.
        EXPECT_NEAR(std::tan(-fi), slope, bin) << "slope " << slope;
    }
}

TEST(ImageToolboxTest, PlateSlantWithoutAnySlopeCellIsZero) {
    auto picture = EdgePicture(0.1f);
    // A 14-column rectangle, a flat picture, a rectangle outside the picture and an empty
    // rectangle each give slant 0.
    EXPECT_EQ(GetPlateFi(picture.image, CLprRect(100, 25, 114, 55)), 0.0f);
    EXPECT_EQ(GetPlateFi(TestPicture(200, 80, 50).image, CLprRect(20, 25, 180, 55)), 0.0f);
    EXPECT_EQ(GetPlateFi(picture.image, CLprRect(250, 25, 300, 55)), 0.0f);
    EXPECT_EQ(GetPlateFi(picture.image, CLprRect()), 0.0f);
}

}  // namespace
}  // namespace Kesto::razovu::math
