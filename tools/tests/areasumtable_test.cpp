/*
 * Checks CAreaSumTable::Resample against the library's cut-then-resize: a noisy ramp frame is
 * summed once, then each of five windows is brought to 48 by 18 both ways and compared pixel by
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "core/lprimage.h"
#include "image/imagetoolbox.h"
#include "trainer/areasumtable.h"

namespace Kesto::tools {
namespace {

// The quick windows must be the library's resized cuts but for rare rounding steps, or mining
// would skip windows the detector's stages would pass.
TEST(AreaSumTable, WindowsMatchTheLibrarysCutAndResize)
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 180;
    auto frame = razovu::CLprImage::CreateGray(kWidth, kHeight);
    std::mt19937 random(7);
    // Each pixel is its column halved plus noise below 64, so the brightest is 159 + 63 = 222 and
    // fits a byte.
    for (int i = 0; i < kWidth * kHeight; ++i)
        frame->plane0[i] = static_cast<std::uint8_t>((i % kWidth) / 2 + random() % 64);
    const CAreaSumTable sums(*frame);

    const std::vector<razovu::CLprRect> windows = {
        {0, 0, 48, 18}, {10, 20, 130, 65}, {3, 7, 319, 179}, {100, 50, 131, 63}, {200, 100, 301, 141}};
    int differing = 0;
    int total = 0;
    for (const razovu::CLprRect& window : windows) {
        const auto cut = razovu::math::GetRectFromGrayImage(*frame, window);
        const auto library = razovu::math::ResizeGrayImage(*cut, 48, 18);
        std::vector<std::uint8_t> quick(48 * 18);
        sums.Resample(window, 48, 18, quick.data());
        for (int i = 0; i < 48 * 18; ++i) {
            EXPECT_LE(std::abs(quick[i] - library->plane0[i]), 1) << window.left << "," << window.top;
            differing += quick[i] != library->plane0[i];
            ++total;
        }
    }
    // Five windows of 864 pixels make 4320, so at most 43 pixels may differ.
    EXPECT_LT(differing, total / 100);
}

}  // namespace
}  // namespace Kesto::tools
