/*
 * Checks that a Qt RGB picture becomes the library's planar 4:2:0 YUV image under both rounding
 * modes: layout and sample values on a 4 x 2 picture, agreement within one level on a larger one,
 * odd sizes cropped to even, and ScaleToEvenSize keeping dimensions even.
 */
#include <gtest/gtest.h>

#include "lpreval/yuvpicture.h"

namespace Kesto::tools {
namespace {

TEST(YuvPicture, PlanesAsTheServiceHandsThem)
{
    // Two 2 x 2 blocks: the left one black and white only, so its chroma stays neutral; the right
    // one all red.
    QImage rgb(4, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(255, 255, 255));
    rgb.setPixel(0, 0, qRgb(0, 0, 0));
    rgb.setPixel(2, 0, qRgb(255, 0, 0));
    rgb.setPixel(3, 0, qRgb(255, 0, 0));
    rgb.setPixel(2, 1, qRgb(255, 0, 0));
    rgb.setPixel(3, 1, qRgb(255, 0, 0));
    for (const auto rounding : {CYuvPicture::ERounding::kLibyuv, CYuvPicture::ERounding::kPerPixel}) {
        SCOPED_TRACE(static_cast<int>(rounding));
        const CYuvPicture picture(rgb, rounding);
        const razovu::CLprImage& image = picture.Image();
        EXPECT_EQ(image.width, 4);
        EXPECT_EQ(image.height, 2);
        // Luma rows are four samples long, chroma rows half that; plane1 holds U at indices 0 and
        // 1, then V at 2 and 3.
        EXPECT_EQ(image.stride0, 4);
        EXPECT_EQ(image.stride1, 2);
        EXPECT_EQ(image.format0, razovu::CLprImage::kYuv420Format);
        EXPECT_EQ(image.format1, razovu::CLprImage::kLibraryFormat);
        EXPECT_FALSE(image.ownsPlane0);
        // The black pixel gives luma 0, the white one 255.
        EXPECT_EQ(image.plane0[0], 0);
        EXPECT_EQ(image.plane0[1], 255);
        // Pure red: 0.299 * 255, rounded exactly per pixel, to within one by libyuv's fixed point.
        EXPECT_NEAR(image.plane0[2], 76, rounding == CYuvPicture::ERounding::kPerPixel ? 0 : 1);
        // U plane then V plane, one sample per 2 x 2 block: grey blocks sit at 128, red pulls V up.
        EXPECT_EQ(image.plane1[0], 128);
        EXPECT_EQ(image.plane1[2], 128);
        // The red block's U sample sits below neutral, its V sample at the top of the range.
        EXPECT_LT(image.plane1[1], 128);
        EXPECT_EQ(image.plane1[3], 255);
    }
}

// Both conversions give the same picture but for rounding.
TEST(YuvPicture, LibyuvAndPerPixelRoundingAgreeWithinOneLevel)
{
    QImage rgb(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * 113 + y * 3) % 256));
    }
    const CYuvPicture fast(rgb);
    const CYuvPicture exact(rgb, CYuvPicture::ERounding::kPerPixel);
    // 2048 luma plus 512 U and 512 V samples, 3072 in all, read as one run starting at plane0.
    const int samples = 64 * 32 * 3 / 2;
    for (int i = 0; i < samples; ++i)
        ASSERT_NEAR(fast.Image().plane0[i], exact.Image().plane0[i], 1) << i;
}

TEST(YuvPicture, OddSizesLoseTheirLastRowAndColumn)
{
    // 7 x 5 crops to 6 x 4, so chroma is 3 x 2 per plane: six U samples, the last at index 5.
    QImage rgb(7, 5, QImage::Format_RGB32);
    rgb.fill(qRgb(255, 255, 255));
    for (const auto rounding : {CYuvPicture::ERounding::kLibyuv, CYuvPicture::ERounding::kPerPixel}) {
        const CYuvPicture picture(rgb, rounding);
        EXPECT_EQ(picture.Image().width, 6);
        EXPECT_EQ(picture.Image().height, 4);
        EXPECT_EQ(picture.Image().plane1[2 * 3 - 1], 128);  // the last U sample
    }
}

TEST(YuvPicture, ScalingKeepsEvenSizes)
{
    const QImage picture(641, 479, QImage::Format_RGB32);
    // 641 x 479 drops one column and one row at scale 1; at scale 2 the doubled sizes are already
    // even.
    EXPECT_EQ(ScaleToEvenSize(picture, 1.0).size(), QSize(640, 478));
    EXPECT_EQ(ScaleToEvenSize(picture, 2.0).size(), QSize(1282, 958));
    const QImage even(640, 480, QImage::Format_RGB32);
    EXPECT_EQ(ScaleToEvenSize(even, 1.0).size(), QSize(640, 480));
}

}  // namespace
}  // namespace Kesto::tools
