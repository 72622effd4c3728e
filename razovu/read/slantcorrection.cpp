// Local contrast, shear and the slant search shared by both plate readers.
#include "read/slantcorrection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace Kesto::razovu::math {
namespace {

constexpr int kKernelRadius = 2;
// Weights sum to 32 (rows 3, 6, 14, 6, 3), so total / 32 is a weighted local mean.
constexpr std::array<std::array<int, 5>, 5> kContrastKernel = {{
    {0, 1, 1, 1, 0},
    {1, 1, 2, 1, 1},
    {1, 2, 8, 2, 1},
    {1, 1, 2, 1, 1},
    {0, 1, 1, 1, 0},
}};
constexpr float kKernelSum = 32.0f;
constexpr float kMidGrey = 128.0f;
constexpr std::uint8_t kFrameValue = 128;
// Marks pixels no source column reached; a real 255 pixel is skipped the same way in the column
// means.
constexpr std::uint8_t kUncovered = 255;
constexpr float kPi = 3.1415927f;

// Index computed in size_t so y x width is not formed in int.
std::size_t At(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Spread of the mean values of the columns every row covers (more than height - 2 pixels that
// are not 255); 0 when no column is covered.
float ColumnMeanVariance(const std::uint8_t* picture, int width, int height) {
    float meanSum = 0.0f;
    float squareSum = 0.0f;
    int counted = 0;
    for (int x = 0; x < width; ++x) {
        float sum = 0.0f;
        int covered = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t p = picture[At(x, y, width)];
            if (p != kUncovered) {
                sum += p;
                ++covered;
            }
        }
        // At most one pixel of the column may be skipped; e.g. height 30 needs 29 counted.
        if (covered > height - 2) {
            const float m = sum / static_cast<float>(covered);
            meanSum += m;
            squareSum += m * m;
            ++counted;
        }
    }
    if (counted == 0) {
        return 0.0f;
    }
    const float mean = meanSum / static_cast<float>(counted);
    // Variance as the mean of squares minus the squared mean.
    return squareSum / static_cast<float>(counted) - mean * mean;
}

}  // namespace

void LocalContrast(std::uint8_t* picture, int width, int height) {
    // Too small for any inner pixel: the whole picture becomes 128.
    if (width <= 2 * kKernelRadius || height <= 2 * kKernelRadius) {
        std::memset(picture, kFrameValue, static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0));
        return;
    }
    // A separate result keeps every window reading original pixels; it is copied back at the end.
    std::vector<std::uint8_t> result(static_cast<std::size_t>(width) * height, kFrameValue);
    for (int y = kKernelRadius; y < height - kKernelRadius; ++y) {
        for (int x = kKernelRadius; x < width - kKernelRadius; ++x) {
            float total = 0.0f;
            for (int ky = 0; ky < 5; ++ky) {
                for (int kx = 0; kx < 5; ++kx) {
                    total += static_cast<float>(kContrastKernel[ky][kx] *
                                                picture[At(x + kx - kKernelRadius, y + ky - kKernelRadius, width)]);
                }
            }
            float value = 0.0f;
            if (total != 0.0f) {
                // e.g. a pixel 60 whose weighted mean is 120 becomes 64; pixels brighter than
                // their surroundings rise above 128. A zero total leaves 0.
                value = std::clamp(static_cast<float>(picture[At(x, y, width)]) * kMidGrey / (total / kKernelSum), 0.0f, 255.0f);
            }
            result[At(x, y, width)] = static_cast<std::uint8_t>(value);
        }
    }
    std::copy(result.begin(), result.end(), picture);
}

void ShearImage(std::uint8_t* destination, const std::uint8_t* source, int width, int height, int angle) {
    const float t = std::tan(static_cast<float>(angle) * kPi / 180.0f);
    std::memset(destination, kUncovered, static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Row y shifts by y x |tan|, split into whole columns k and fraction f; rows with k of
        // width - 1 or more stay 255, and the bound on x keeps x + k + 1 inside the row.
        const float s = static_cast<float>(y) * std::abs(t);
        const int k = static_cast<int>(s);
        const float f = s - static_cast<float>(k);
        if (k >= width - 1) {
            continue;
        }
        const std::uint8_t* in = source + At(0, y, width);
        std::uint8_t* out = destination + At(0, y, width);
        for (int x = 0; x <= width - k - 2; ++x) {
            if (t > 0.0f) {
                out[x] = static_cast<std::uint8_t>(in[x + k] * (1.0f - f) + in[x + k + 1] * f);
            } else {
                out[x + k] = static_cast<std::uint8_t>(in[x] * f + in[x + 1] * (1.0f - f));
            }
        }
    }
}

int FindBestShearAngle(const std::uint8_t* contrast, int width, int height, int maxAngle) {
    std::vector<std::uint8_t> sheared(static_cast<std::size_t>(width) * height);
    // best starts at 0 and must be strictly beaten, so ties keep the lower angle and pictures with
    // no covered column give 0; maxAngle 15 tries 31 shears.
    float best = 0.0f;
    int bestAngle = 0;
    for (int angle = -maxAngle; angle <= maxAngle; ++angle) {
        ShearImage(sheared.data(), contrast, width, height, angle);
        const float variance = ColumnMeanVariance(sheared.data(), width, height);
        if (variance > best) {
            best = variance;
            bestAngle = angle;
        }
    }
    return bestAngle;
}

void ShearInPlace(std::uint8_t* picture, int width, int height, int angle) {
    // ShearImage writes a separate buffer, so the result is copied back.
    std::vector<std::uint8_t> sheared(static_cast<std::size_t>(width) * height);
    ShearImage(sheared.data(), picture, width, height, angle);
    std::copy(sheared.begin(), sheared.end(), picture);
}

int GetBestNaklonPic1(std::uint8_t* contrast, int width, int height, int maxAngle, std::uint8_t* picture) {
    const int angle = FindBestShearAngle(contrast, width, height, maxAngle);
    // Both pictures are sheared, keeping the contrast copy aligned with the picture.
    ShearInPlace(contrast, width, height, angle);
    ShearInPlace(picture, width, height, angle);
    return angle;
}

}  // namespace Kesto::razovu::math
