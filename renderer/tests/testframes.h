#pragma once
// Test pictures in I420 with their expected RGB from libyuv.

#include <QImage>

#include <cstdint>
#include <vector>

namespace Kesto::vistrel::test {

struct Yuv {
    uint8_t y, u, v;
};

// BT.601 limited-range colours.
inline constexpr Yuv kRed{81, 90, 240};
inline constexpr Yuv kGreen{145, 54, 34};
inline constexpr Yuv kBlue{41, 240, 110};
inline constexpr Yuv kWhite{235, 128, 128};

// Top-left, top-right, bottom-left, bottom-right quadrants (sizes even).
std::vector<uint8_t> MakeQuadrantFrame(int width, int height, const Yuv (&quadrants)[4]);
// Luma flat grey; chroma row k red when k is even, blue when odd.
std::vector<uint8_t> MakeChromaRowFrame(int width, int height);

struct Rgb {
    int r, g, b;
};
// libyuv's conversion of one pixel of an I420 picture.
Rgb ReferencePixel(const std::vector<uint8_t>& frame, int width, int height, int x, int y);
// Each channel of the image's pixel within 3 of the expected colour.
void ExpectColour(const QImage& image, int x, int y, const Rgb& expected);

}  // namespace Kesto::vistrel::test
