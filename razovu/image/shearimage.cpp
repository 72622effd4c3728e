/*
 * Shears a grey picture row by row: after filling the destination with 255, each row is resampled
 * from the source shifted by y times the angle's tangent, blending two neighbouring columns
 * linearly.
 */
#include "image/shearimage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Kesto::razovu::math {

namespace {
constexpr float kPi = 3.1415927f;
}

void ShearImage(std::uint8_t* destination, const std::uint8_t* source, int width, int height, int angle) {
    std::fill_n(destination, static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(height, 0)), 255);
    const float slope = std::tan(static_cast<float>(angle) * kPi / 180.0f);
    const float magnitude = std::fabs(slope);
    for (int y = 0; y < height; ++y) {
        const float shift = static_cast<float>(y) * magnitude;
        // Example: 10 degrees gives tan 0.176, so row 20 shifts 3.53: whole 3, fraction 0.53.
        const int whole = static_cast<int>(shift);
        const float fraction = shift - static_cast<float>(whole);
        if (whole >= width - 1) {
            continue;
        }
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y) * width;
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(y) * width;
        // The bound keeps x + whole + 1 inside the row; rows shifted past it stay 255.
        for (int x = 0; x <= width - whole - 2; ++x) {
            if (slope > 0.0f) {
                out[x] = static_cast<std::uint8_t>(in[x + whole] * (1.0f - fraction) + in[x + whole + 1] * fraction);
            } else {
                out[x + whole] = static_cast<std::uint8_t>(in[x] * fraction + in[x + 1] * (1.0f - fraction));
            }
        }
    }
}

}  // namespace Kesto::razovu::math
