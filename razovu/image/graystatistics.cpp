// Contrast, sharpness and contrast normalisation of grey pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "image/graypixels.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {
namespace {

constexpr int kGreyLevels = 256;
// Share of the interior pixels cut off at each end of the grey range by GetSharpness.
constexpr float kSharpnessTail = 0.1f;

struct GreyRange {
    int low;
    int high;
};

// The levels at which the cumulative share from the dark end, and from the bright end, first
// exceeds the tail; 0 and 1 when it never does.
GreyRange TailLevels(const std::array<float, kGreyLevels>& shares) {
    GreyRange range{0, 1};
    float cumulative = 0.0f;
    for (int level = 0; level < kGreyLevels; ++level) {
        cumulative += shares[level];
        if (cumulative > kSharpnessTail) {
            range.low = level;
            break;
        }
    }
    cumulative = 0.0f;
    for (int level = kGreyLevels - 1; level >= 0; --level) {
        cumulative += shares[level];
        if (cumulative > kSharpnessTail) {
            range.high = level;
            break;
        }
    }
    return range;
}

}  // namespace

float GetContrast(const CLprImage& image) {
    if (!HasPixels(image)) {
        return 0.0f;
    }
    const std::uint64_t count = static_cast<std::uint64_t>(image.stride0) * image.height;
    std::uint64_t sum = 0;
    std::uint64_t squares = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t p = image.plane0[i];
        sum += p;
        squares += p * p;
    }
    const std::uint64_t mean = sum / count;
    // The truncated mean of squares is never below the squared truncated mean.
    return std::sqrt(static_cast<float>(squares / count - mean * mean));
}

float GetSharpness(const CLprImage& image) {
    const int width = image.stride0;
    const int height = image.height;
    if (!HasPixels(image) || width < 3 || height < 3) {
        return 0.0f;
    }
    std::array<float, kGreyLevels> shares{};
    float differences = 0.0f;
    for (int y = 1; y < height - 1; ++y) {
        const std::uint8_t* row = GrayRow(image, y);
        const std::uint8_t* up = row - width;
        const std::uint8_t* down = row + width;
        for (int x = 1; x < width - 1; ++x) {
            shares[row[x]] += 1.0f;
            const float neighbours = static_cast<float>(up[x] + down[x] + row[x - 1] + row[x + 1]);
            differences += std::fabs(neighbours * 0.25f - static_cast<float>(row[x]));
        }
    }
    differences /= static_cast<float>(width) * static_cast<float>(height);
    const float interior = static_cast<float>(width - 2) * static_cast<float>(height - 2);
    for (float& share : shares) {
        share /= interior;
    }
    const GreyRange range = TailLevels(shares);
    // A flat picture has no grey range to measure against: it is not sharp at all.
    if (range.high <= range.low) {
        return 0.0f;
    }
    return differences / static_cast<float>(range.high - range.low);
}

float NormalizeContrast(std::uint8_t* bytes, int width, int height, int targetMean, int targetDeviation) {
    if (bytes == nullptr || width <= 0 || height <= 0) {
        return 0.0f;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    float sum = 0.0f;
    float squares = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float p = bytes[i];
        sum += p;
        squares += p * p;
    }
    const float mean = sum / static_cast<float>(count);
    const float variance = squares / static_cast<float>(count) - mean * mean;
    // Single-precision sums of a (nearly) flat picture can leave a variance just below 0.
    if (!(variance > 0.0f)) {
        std::fill(bytes, bytes + count, std::uint8_t{0});
        return 0.0f;
    }
    const float deviation = std::sqrt(variance);
    const float gain = static_cast<float>(targetDeviation) / deviation;
    for (std::size_t i = 0; i < count; ++i) {
        const float value = (static_cast<float>(bytes[i]) - mean) * gain + static_cast<float>(targetMean);
        bytes[i] = value <= 0.0f ? 0 : (value >= 255.0f ? 255 : static_cast<std::uint8_t>(value));
    }
    return deviation;
}

}  // namespace Kesto::razovu::math
