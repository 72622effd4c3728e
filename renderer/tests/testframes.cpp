/*
 * Builds small I420 pictures for the renderer tests and gives their expected colours from libyuv.
 * MakeQuadrantFrame paints each quarter of the picture in its own colour, and MakeChromaRowFrame
 * alternates the chroma rows. ReferencePixel converts the whole frame to RGB24 and reads one
 * pixel, and ExpectColour compares an image pixel with it.
 */
#include "testframes.h"

#include <gtest/gtest.h>

#include "yuvimage.h"

namespace Kesto::vistrel::test {

std::vector<uint8_t> MakeQuadrantFrame(int width, int height, const Yuv (&quadrants)[4])
{
    const I420Layout layout(width, height);
    std::vector<uint8_t> frame(layout.frameBytes());
    uint8_t* u = frame.data() + layout.lumaBytes();
    uint8_t* v = u + layout.chromaBytes();
    // The bottom half adds 2 and the right half adds 1, giving the order top-left, top-right,
    // bottom-left, bottom-right. For example, (100, 20) in a 160 x 120 picture picks entry 1.
    const auto quadrantOf = [&](int x, int y) { return quadrants[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame[size_t(y) * size_t(width) + size_t(x)] = quadrantOf(x, y).y;
    for (int y = 0; y < layout.chromaHeight; ++y) {
        for (int x = 0; x < layout.chromaWidth; ++x) {
            // Each chroma sample takes the colour of the top-left luma pixel it covers.
            const Yuv c = quadrantOf(2 * x, 2 * y);
            u[size_t(y) * size_t(layout.chromaWidth) + size_t(x)] = c.u;
            v[size_t(y) * size_t(layout.chromaWidth) + size_t(x)] = c.v;
        }
    }
    return frame;
}

std::vector<uint8_t> MakeChromaRowFrame(int width, int height)
{
    const I420Layout layout(width, height);
    // Every byte starts at 128, so the luma stays flat grey and only the chroma is overwritten.
    std::vector<uint8_t> frame(layout.frameBytes(), 128);
    uint8_t* u = frame.data() + layout.lumaBytes();
    uint8_t* v = u + layout.chromaBytes();
    for (int y = 0; y < layout.chromaHeight; ++y) {
        const Yuv c = y % 2 == 0 ? kRed : kBlue;
        for (int x = 0; x < layout.chromaWidth; ++x) {
            u[size_t(y) * size_t(layout.chromaWidth) + size_t(x)] = c.u;
            v[size_t(y) * size_t(layout.chromaWidth) + size_t(x)] = c.v;
        }
    }
    return frame;
}

Rgb ReferencePixel(const std::vector<uint8_t>& frame, int width, int height, int x, int y)
{
    // The whole frame is converted on each call, so every probe costs a full width x height
    // conversion.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    ConvertI420ToRgb24(frame.data(), width, height, rgb.data());
    const uint8_t* p = rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

void ExpectColour(const QImage& image, int x, int y, const Rgb& expected)
{
    const QColor c = image.pixelColor(x, y);
    // Each channel may differ by up to 3 either way, and the failure message names the pixel.
    EXPECT_NEAR(c.red(), expected.r, 3) << "at " << x << "," << y;
    EXPECT_NEAR(c.green(), expected.g, 3) << "at " << x << "," << y;
    EXPECT_NEAR(c.blue(), expected.b, 3) << "at " << x << "," << y;
}

}  // namespace Kesto::vistrel::test
