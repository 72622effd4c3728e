#include "imageconvert.h"

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Odd on both axes, so the chroma planes round up.
constexpr int kWidth = 37;
constexpr int kHeight = 23;
constexpr int kChromaWidth = (kWidth + 1) / 2;
constexpr int kChromaHeight = (kHeight + 1) / 2;

std::vector<uint8_t> GradientRgba(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(40 + 4 * x);
            p[1] = static_cast<uint8_t>(30 + 6 * y);
            p[2] = static_cast<uint8_t>(200 - 2 * x - 2 * y);
            p[3] = 255;
        }
    return rgba;
}

int MaxDifference(const uint8_t* a, const uint8_t* b, size_t size)
{
    int worst = 0;
    for (size_t i = 0; i < size; ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

TEST(ImageConvert, I420BufferSizeRoundsChromaUpAndRefusesNonPositiveSides)
{
    EXPECT_EQ(I420BufferSize(kWidth, kHeight), size_t(kWidth * kHeight + 2 * kChromaWidth * kChromaHeight));
    EXPECT_EQ(I420BufferSize(2, 2), 6u);
    EXPECT_EQ(I420BufferSize(1, 1), 3u);
    EXPECT_EQ(I420BufferSize(0, 10), 0u);
    EXPECT_EQ(I420BufferSize(10, -1), 0u);
}

// Our plane split and byte orders against libyuv called directly with explicit planes.
TEST(ImageConvert, OddFrameMatchesLibyuvWithExplicitPlanes)
{
    const std::vector<uint8_t> source = GradientRgba(kWidth, kHeight);
    std::vector<uint8_t> i420(I420BufferSize(kWidth, kHeight));
    ASSERT_TRUE(ConvertRgbaToI420(source.data(), kWidth, kHeight, i420.data(), i420.size()));

    std::vector<uint8_t> y(kWidth * kHeight), u(kChromaWidth * kChromaHeight), v(kChromaWidth * kChromaHeight);
    ASSERT_EQ(libyuv::ABGRToI420(source.data(), kWidth * 4, y.data(), kWidth, u.data(), kChromaWidth, v.data(),
                                 kChromaWidth, kWidth, kHeight),
              0);
    std::vector<uint8_t> expectedI420 = y;
    expectedI420.insert(expectedI420.end(), u.begin(), u.end());
    expectedI420.insert(expectedI420.end(), v.begin(), v.end());
    EXPECT_EQ(i420, expectedI420);

    std::vector<uint8_t> rgb(kWidth * kHeight * 3), expectedRgb(rgb.size());
    ASSERT_TRUE(ConvertI420ToRgb(i420.data(), i420.size(), kWidth, kHeight, rgb.data()));
    ASSERT_EQ(libyuv::I420ToRAW(y.data(), kWidth, u.data(), kChromaWidth, v.data(), kChromaWidth,
                                expectedRgb.data(), kWidth * 3, kWidth, kHeight),
              0);
    EXPECT_EQ(rgb, expectedRgb);

    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    ASSERT_TRUE(ConvertI420ToRgba(i420.data(), i420.size(), kWidth, kHeight, rgba.data()));
    for (size_t i = 0; i < size_t(kWidth * kHeight); ++i) {
        ASSERT_EQ(rgba[i * 4 + 0], rgb[i * 3 + 0]);
        ASSERT_EQ(rgba[i * 4 + 1], rgb[i * 3 + 1]);
        ASSERT_EQ(rgba[i * 4 + 2], rgb[i * 3 + 2]);
        ASSERT_EQ(rgba[i * 4 + 3], 255);
    }
    // The round trip through 4:2:0 keeps a smooth picture close to the original.
    EXPECT_LE(MaxDifference(rgba.data(), source.data(), rgba.size()), 12);
}

TEST(ImageConvert, PrimaryColoursKeepTheirChannelOrder)
{
    const uint8_t colours[][3] = {{230, 20, 20}, {20, 230, 20}, {20, 20, 230}};
    for (const auto& colour : colours) {
        std::vector<uint8_t> rgba(kWidth * kHeight * 4);
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = colour[0], rgba[i + 1] = colour[1], rgba[i + 2] = colour[2], rgba[i + 3] = 255;
        std::vector<uint8_t> i420(I420BufferSize(kWidth, kHeight));
        std::vector<uint8_t> rgb(kWidth * kHeight * 3);
        ASSERT_TRUE(ConvertRgbaToI420(rgba.data(), kWidth, kHeight, i420.data(), i420.size()));
        ASSERT_TRUE(ConvertI420ToRgb(i420.data(), i420.size(), kWidth, kHeight, rgb.data()));
        const size_t last = rgb.size() - 3;
        EXPECT_LE(MaxDifference(&rgb[last], colour, 3), 12) << int(colour[0]) << "," << int(colour[1]);
    }
}

TEST(ImageConvert, RefusesBadArguments)
{
    std::vector<uint8_t> i420(I420BufferSize(kWidth, kHeight));
    std::vector<uint8_t> out(kWidth * kHeight * 4);
    std::vector<uint8_t> bytes;
    const size_t shortBy1 = i420.size() - 1;
    EXPECT_FALSE(ConvertI420ToRgb(i420.data(), shortBy1, kWidth, kHeight, out.data()));
    EXPECT_FALSE(ConvertI420ToRgba(i420.data(), shortBy1, kWidth, kHeight, out.data()));
    EXPECT_FALSE(ConvertRgbaToI420(out.data(), kWidth, kHeight, i420.data(), shortBy1));
    EXPECT_FALSE(ConvertI420ToRgb(nullptr, i420.size(), kWidth, kHeight, out.data()));
    EXPECT_FALSE(ConvertI420ToRgb(i420.data(), i420.size(), kWidth, kHeight, nullptr));
    EXPECT_FALSE(ConvertI420ToRgba(i420.data(), i420.size(), 0, kHeight, out.data()));
    EXPECT_FALSE(ConvertRgbaToI420(nullptr, kWidth, kHeight, i420.data(), i420.size()));
    EXPECT_FALSE(EncodeRgbToJpeg(nullptr, kWidth, kHeight, 50, bytes));
    EXPECT_FALSE(EncodeRgbToJpeg(out.data(), -kWidth, kHeight, 50, bytes));
    EXPECT_FALSE(EncodeRgbToBmp(out.data(), kWidth, 0, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(ImageConvert, JpegDecodesBackToThePicture)
{
    const std::vector<uint8_t> rgba = GradientRgba(kWidth, kHeight);
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeRgbToJpeg(rgb.data(), kWidth, kHeight, 95, jpeg));
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    ASSERT_EQ(tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace), 0);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    std::vector<uint8_t> decoded(rgb.size());
    ASSERT_EQ(tjDecompress2(decoder, jpeg.data(), jpeg.size(), decoded.data(), kWidth, 0, kHeight, TJPF_RGB, 0), 0);
    tjDestroy(decoder);
    EXPECT_LE(MaxDifference(decoded.data(), rgb.data(), rgb.size()), 24);
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(ImageConvert, BmpIsBottomUpBgrWithPaddedRows)
{
    // 3 x 2: rows of 9 bytes padded to 12.
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(EncodeRgbToBmp(rgb, 3, 2, bmp));
    ASSERT_EQ(bmp.size(), 54u + 24u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 18), 3u);
    EXPECT_EQ(Le32(bmp, 22), 2u);
    EXPECT_EQ(bmp[28], 24);
    const std::vector<uint8_t> pixels(bmp.begin() + 54, bmp.end());
    const std::vector<uint8_t> expected = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,
                                           3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0};
    EXPECT_EQ(pixels, expected);
}

}  // namespace
