/*
 * Loads boosted rectangle-feature filters from blobs, fits them to an integral-image layout, and
 * scores one window as a weighted vote less a stage threshold. Loading fills the raw features;
 * SetWindowSize must then scale them to a window and turn each rectangle into cell offsets, and
 * must run again whenever the window or layout changes. Each feature compares the mean of
 * rectangle b outside a∩b with the mean of a. Any failure in loading or fitting clears the whole
 * filter.
 */
#include "core/rcffilter.h"

#include <algorithm>
#include <cmath>

#include "core/blobreader.h"
#include "core/rcffilestorage.h"

namespace Kesto::razovu {
namespace {

// Scaled coordinates beyond this cannot address any integral image; refusing them keeps the
// float-to-int conversion defined.
constexpr float kMaxCoordinate = 1 << 24;

bool ScaleCoordinate(std::int32_t coordinate, float scale, std::int32_t& scaled) {
    // The +0.5 followed by truncation rounds non-negative values to nearest: coordinate 7 at scale
    // 1.5 gives 11.0, so 11.
    const float value = static_cast<float>(coordinate) * scale + 0.5f;
    // Written as a negated < so that a NaN also fails.
    if (!(std::fabs(value) < kMaxCoordinate)) {
        return false;
    }
    scaled = static_cast<std::int32_t>(value);
    return true;
}

// Corner cells (top-left, top-right, bottom-left, bottom-right) of an inclusive integral image;
// corners left of column 0 or above row 0 read the zero cell. False for a rectangle that does
// not lie inside the rows and columns the layout describes.
bool CornerCells(const std::array<std::int32_t, 4>& rect, int stride, int zeroCellOffset,
                 std::int32_t* cells) {
    const auto [left, top, right, bottom] = rect;
    // The picture's cells end where its zero cell begins.
    if (left < 0 || top < 0 || right > stride || std::int64_t{bottom} * stride > zeroCellOffset) {
        return false;
    }
    // Right and bottom are exclusive, so each corner sits one cell up and left of the edge: rect
    // {0,0,2,3} at stride 100 uses cell 201 bottom-right and the zero cell for the other three.
    const std::int64_t topRow = (std::int64_t{top} - 1) * stride;
    const std::int64_t bottomRow = (std::int64_t{bottom} - 1) * stride;
    std::int64_t corners[4] = {topRow + left - 1, topRow + right - 1, bottomRow + left - 1,
                               bottomRow + right - 1};
    if (left == 0) {
        corners[0] = corners[2] = zeroCellOffset;
    }
    if (top == 0) {
        corners[0] = corners[1] = zeroCellOffset;
    }
    for (int i = 0; i < 4; ++i) {
        // Rechecked after the zero-cell substitution, so every offset lies between 0 and the zero
        // cell.
        if (corners[i] < 0 || corners[i] > zeroCellOffset) {
            return false;
        }
        cells[i] = static_cast<std::int32_t>(corners[i]);
    }
    return true;
}

// A stage or feature number that is not finite once in single precision makes every score NaN,
// which no comparison refuses.
bool IsFiniteFloat(double value) {
    return std::isfinite(static_cast<float>(value));
}

std::int64_t Area(const std::array<std::int32_t, 4>& rect) {
    return (std::int64_t{rect[2]} - rect[0]) * (std::int64_t{rect[3]} - rect[1]);
}

inline std::int32_t RectSum(const std::int32_t* integral, const std::int32_t* cells) {
    // Four-corner sum of the rectangle; corners that are the zero cell add nothing as long as that
    // cell holds 0.
    return integral[cells[3]] - integral[cells[1]] - integral[cells[2]] + integral[cells[0]];
}

}  // namespace

bool CRcfFilter::LoadFromStorage(std::string_view name) {
    Clear();
    const StorageEntry* entry = FindRcfModel(name);
    return entry != nullptr && LoadFromBlob(BlobBytes(*entry));
}

bool CRcfFilter::LoadFromBlob(std::span<const std::uint8_t> blob) {
    // Cleared first, so any early return leaves an empty filter.
    Clear();
    CBlobReader reader(blob);
    std::int32_t kind = 0;
    std::int32_t count = 0;
    std::int32_t window = 0;
    double stageThreshold = 0.0;
    if (!reader.Read(kind) || !reader.Read(count) || !reader.Read(window)) {
        return false;
    }
    // A window of 0 would make every scale infinite.
    if (kind != kRcfKind || count < 0 || window <= 0 || !reader.Read(stageThreshold) ||
        !IsFiniteFloat(stageThreshold)) {
        return false;
    }
    const std::span<const std::uint8_t> records =
        reader.Take(static_cast<std::size_t>(count) * kFeatureRecordSize);
    if (records.size() != static_cast<std::size_t>(count) * kFeatureRecordSize) {
        return false;
    }

    std::vector<FeatureRects> rectangles(static_cast<std::size_t>(count));
    std::vector<WeakParams> weakParams(static_cast<std::size_t>(count));
    CBlobReader recordReader(records);
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        double threshold = 0.0;
        double polarity = 0.0;
        double weight = 0.0;
        // These reads are left unchecked because records' length was already checked against count
        // records above.
        recordReader.Read(rectangles[i].a);
        recordReader.Read(rectangles[i].b);
        recordReader.Read(threshold);
        recordReader.Read(polarity);
        recordReader.Read(weight);
        if (!IsFiniteFloat(threshold) || !IsFiniteFloat(polarity) || !IsFiniteFloat(weight)) {
            return false;
        }
        weakParams[i] = {static_cast<float>(threshold), static_cast<float>(polarity),
                         static_cast<float>(weight)};
    }
    rectangles_ = std::move(rectangles);
    weakParams_ = std::move(weakParams);
    kind_ = kind;
    baseWindow_ = window;
    stageThreshold_ = static_cast<float>(stageThreshold);
    return true;
}

bool CRcfFilter::FitFeature(const FeatureRects& feature, float scale, int stride, int zeroCellOffset,
                            FittedFeature& fitted) {
    Rect a;
    Rect b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!ScaleCoordinate(feature.a[i], scale, a[i]) || !ScaleCoordinate(feature.b[i], scale, b[i])) {
            return false;
        }
    }
    const Rect intersection = {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]),
                               std::min(a[3], b[3])};
    const bool overlap = intersection[0] < intersection[2] && intersection[1] < intersection[3];
    // Without overlap the ring is all of b; with overlap it is b less a∩b.
    const std::int64_t ringArea = overlap ? Area(b) - Area(intersection) : Area(b);

    std::int32_t* cells = fitted.cells.data();
    if (!CornerCells(a, stride, zeroCellOffset, cells) ||
        !CornerCells(b, stride, zeroCellOffset, cells + 4)) {
        return false;
    }
    if (overlap) {
        if (!CornerCells(intersection, stride, zeroCellOffset, cells + 8)) {
            return false;
        }
    } else {
        // All four corners of the third set point at the zero cell, so the subtracted intersection
        // sum is 0.
        std::fill(cells + 8, cells + 12, zeroCellOffset);
    }
    fitted.normA = 1.0f / static_cast<float>(Area(a)) / 255.0f;
    fitted.normB = 1.0f / static_cast<float>(ringArea) / 255.0f;
    return true;
}

bool CRcfFilter::SetWindowSize(int window, int stride, int zeroCellOffset) {
    if (rectangles_.empty()) {
        // An empty filter has nothing to fit and counts as success; it later scores as minus
        // stageThreshold_.
        return true;
    }
    if (window <= 0 || stride <= 0 || zeroCellOffset < 0) {
        // A bad layout throws away the loaded features too, so the filter must be loaded again.
        Clear();
        return false;
    }
    // Feature coordinates are relative to baseWindow_: a base of 20 and a window of 100 give scale
    // 5.
    const float scale = static_cast<float>(window) / static_cast<float>(baseWindow_);
    std::vector<FittedFeature> fitted(rectangles_.size());
    for (std::size_t i = 0; i < rectangles_.size(); ++i) {
        if (!FitFeature(rectangles_[i], scale, stride, zeroCellOffset, fitted[i])) {
            Clear();
            return false;
        }
        fitted[i].weak = weakParams_[i];
    }
    fitted_ = std::move(fitted);
    return true;
}

float CRcfFilter::Vote(int first, int end, const std::int32_t* integral, float sum) const {
    for (int i = first; i < end; ++i) {
        const FittedFeature& f = fitted_[static_cast<std::size_t>(i)];
        const std::int32_t* cells = f.cells.data();
        const std::int32_t sumA = RectSum(integral, cells);
        const std::int32_t ringSum = RectSum(integral, cells + 4) - RectSum(integral, cells + 8);
        // With threshold 0.2 and polarity -1, a value of 0.1 gives (0.1 - 0.2) * -1 = 0.1 > 0, so
        // the feature votes; the sign of polarity picks which side of the threshold counts.
        const float value = f.normB * static_cast<float>(ringSum) - f.normA * static_cast<float>(sumA);
        // Adding 0 for a feature that does not vote leaves the sum unchanged and, unlike a
        // branch, costs nothing when votes are unpredictable.
        sum += (value - f.weak.threshold) * f.weak.polarity > 0.0f ? f.weak.weight : 0.0f;
    }
    return sum;
}

float CRcfFilter::GetWeight(const std::int32_t* integral) const {
    // Before SetWindowSize nothing is fitted and the filter scores like an empty one.
    const int fittedCount = static_cast<int>(fitted_.size());
    // min keeps an early count set for a larger fit from reading past the features fitted now.
    const int early = std::min(earlyCount_, fittedCount);
    const float earlySum = Vote(0, early, integral, 0.0f);
    // A window whose first features already score below the level skips the rest; the partial sum
    // still has the stage threshold taken off.
    if (earlySum < earlyRejectLevel_) {
        return earlySum - stageThreshold_;
    }
    return Vote(early, fittedCount, integral, earlySum) - stageThreshold_;
}

bool CRcfFilter::SetEarlyReject(int count, float level) {
    if (count < 0 || count > Count()) {
        return false;
    }
    earlyCount_ = count;
    earlyRejectLevel_ = level;
    return true;
}

// Assigning a default object resets every member, early-reject settings included.
void CRcfFilter::Clear() { *this = CRcfFilter(); }

}  // namespace Kesto::razovu
