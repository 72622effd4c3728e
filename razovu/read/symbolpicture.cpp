// Cutting, area-average resizing and integral images of symbol candidates.
#include "read/symbolpicture.h"

#include <algorithm>
#include <vector>

#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {
namespace {

// Margins by integer division: a 34 x 58 candidate gets 2 on each side, one narrower than 17 gets
// none across.
constexpr int kMarginDivisorX = 17;
constexpr int kMarginDivisorY = 29;
// A value below kMinDeviation returned by NormalizeContrast marks the candidate flat.
constexpr int kTargetMean = 127;
constexpr int kTargetDeviation = 64;
constexpr float kMinDeviation = 5.0f;

// Value of a running-sum table at fractional position x, held to the last entry `last`, which
// repeated addition of the step may overshoot by a rounding error.
template <typename Value>
float Interpolate(const Value* sums, float x, int last) {
    // The table needs an entry after `last`: when x reaches last, index is last and fraction 0,
    // yet sums[last + 1] is still read.
    const float held = std::min(x, static_cast<float>(last));
    const int index = static_cast<int>(held);
    const float fraction = held - static_cast<float>(index);
    return static_cast<float>(sums[index]) + fraction * static_cast<float>(sums[index + 1] - sums[index]);
}

std::uint8_t ToByte(float value) {
    // Rounds half up and clamps: 254.6 gives 255, -3 gives 0.
    const int rounded = static_cast<int>(value + 0.5f);
    return static_cast<std::uint8_t>(std::clamp(rounded, 0, 255));
}

}  // namespace

CLprRect SymbolCutRect(const CLprRect& candidate, int width, int height) {
    // Left 10, right 44 (width 34, ex 2) give cut columns 8 to 47 before clipping.
    const int ex = candidate.Width() / kMarginDivisorX;
    const int ey = candidate.Height() / kMarginDivisorY;
    return CLprRect(std::max(candidate.left - ex, 0), std::max(candidate.top - ey, 0),
                    std::min(candidate.right + ex + 1, width), std::min(candidate.bottom + ey + 1, height));
}

void ResampleSymbol(const std::uint8_t* grey, int width, const CLprRect& cut, bool wholeColumnAreas, SymbolPicture& out) {
    const int w = cut.Width();
    const int h = cut.Height();
    // Source pixels per output cell: a 24 x 42 cut gives fx = fy = 2, so each cell averages a 2 x
    // 2 block and norm = 1/4 turns its sum into a mean.
    const float fx = static_cast<float>(w) / kSymbolWidth;
    const float fy = static_cast<float>(h) / kSymbolHeight;
    const float norm = 1.0f / fx / fy;

    // Column areas: row 0 is 0, rows 1..h the horizontal pass, row h + 1 repeats row h.
    std::vector<float> areas(static_cast<std::size_t>(h + 2) * kSymbolWidth, 0.0f);
    std::vector<std::int32_t> rowSums(static_cast<std::size_t>(w) + 2);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* pixels = grey + static_cast<std::ptrdiff_t>(cut.top + y) * width + cut.left;
        // Prefix sums of the row, with a repeated last entry for Interpolate.
        rowSums[0] = 0;
        for (int k = 0; k < w; ++k) {
            rowSums[k + 1] = rowSums[k] + pixels[k];
        }
        rowSums[w + 1] = rowSums[w];
        float* row = areas.data() + static_cast<std::ptrdiff_t>(y + 1) * kSymbolWidth;
        float x = 0.0f;
        float start = 0.0f;
        // Column c is the difference of the interpolated prefix sums at c·fx and (c+1)·fx, so a
        // boundary inside a pixel splits that pixel by the fraction.
        for (int c = 0; c < kSymbolWidth; ++c) {
            x += fx;
            const float end = Interpolate(rowSums.data(), x, w);
            const float area = end - start;
            row[c] = wholeColumnAreas ? static_cast<float>(static_cast<std::int32_t>(area)) : area;
            start = end;
        }
    }
    // Running sums down each column turn row y into the column areas of source rows 0..y-1, so the
    // vertical pass interpolates them like the horizontal one.
    for (int y = 1; y <= h; ++y) {
        for (int c = 0; c < kSymbolWidth; ++c) {
            areas[static_cast<std::size_t>(y * kSymbolWidth + c)] += areas[static_cast<std::size_t>((y - 1) * kSymbolWidth + c)];
        }
    }
    // The repeated last row lets `high` be read when y reaches h exactly.
    std::copy_n(areas.begin() + static_cast<std::ptrdiff_t>(h) * kSymbolWidth, kSymbolWidth,
                areas.begin() + static_cast<std::ptrdiff_t>(h + 1) * kSymbolWidth);

    std::array<float, kSymbolWidth> start{};
    float y = 0.0f;
    for (int i = 0; i < kSymbolHeight; ++i) {
        y += fy;
        const float held = std::min(y, static_cast<float>(h));
        const int index = static_cast<int>(held);
        const float fraction = held - static_cast<float>(index);
        const float* low = areas.data() + static_cast<std::ptrdiff_t>(index) * kSymbolWidth;
        const float* high = low + kSymbolWidth;
        for (int c = 0; c < kSymbolWidth; ++c) {
            const float end = low[c] + fraction * (high[c] - low[c]);
            // The area sum between i·fy and (i+1)·fy, scaled by norm to a mean.
            out[static_cast<std::size_t>(i * kSymbolWidth + c)] = ToByte((end - start[c]) * norm);
            start[c] = end;
        }
    }
}

void BuildSymbolIntegral(const SymbolPicture& picture, SymbolIntegral& integral) {
    // Entry (y, x) sums rows 0..y and columns 0..x: the row's running sum plus the entry above;
    // the largest, 252 × 255 = 64260, fits.
    for (int y = 0; y < kSymbolHeight; ++y) {
        std::int32_t row = 0;
        for (int x = 0; x < kSymbolWidth; ++x) {
            const int i = y * kSymbolWidth + x;
            row += picture[static_cast<std::size_t>(i)];
            integral[static_cast<std::size_t>(i)] = row + (y > 0 ? integral[static_cast<std::size_t>(i - kSymbolWidth)] : 0);
        }
    }
    // LoadSymbolFilter points the filters at the first of these two zero cells.
    integral[kSymbolCells] = 0;
    integral[kSymbolCells + 1] = 0;
}

SymbolPrepared PrepareSymbolCandidate(const CLprRect& candidate, const std::uint8_t* grey, int width, int height,
                                      SymbolPicture& picture, SymbolIntegral& integral) {
    const CLprRect cut = SymbolCutRect(candidate, width, height);
    // Nothing is written to picture or integral when skipped.
    if (candidate.Height() < kMinSymbolHeight || candidate.Width() <= 0 || !cut.IsValid()) {
        return SymbolPrepared::kSkipped;
    }
    ResampleSymbol(grey, width, cut, false, picture);
    // The integral is built only for a ready candidate; after kFlat it keeps its earlier contents.
    if (NormalizeContrast(picture.data(), kSymbolWidth, kSymbolHeight, kTargetMean, kTargetDeviation) < kMinDeviation) {
        return SymbolPrepared::kFlat;
    }
    BuildSymbolIntegral(picture, integral);
    return SymbolPrepared::kReady;
}

std::string SymbolFilterName(char symbol, std::string_view region) {
    return symbol + std::string("filter_") + std::string(region) + ".rcf";
}

bool LoadSymbolFilter(CRcfFilter& filter, const std::string& name, std::span<const StorageEntry> models) {
    const StorageEntry* entry = FindStorageEntry(models, name);
    // Short-circuit order: the window is set only on a filter that loaded.
    return entry != nullptr && filter.LoadFromBlob(BlobBytes(*entry)) &&
           filter.SetWindowSize(kSymbolWidth, kSymbolWidth, kSymbolZeroCell);
}

}  // namespace Kesto::razovu::math
