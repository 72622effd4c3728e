#pragma once
// A boosted filter of two-rectangle features scored on an integral image (".rcf" models): the
// plate cascades, the plate-shape check and the per-symbol filters all use it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Kesto::razovu {

class CRcfFilter {
public:
    static constexpr std::int32_t kRcfKind = 3;
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kFeatureRecordSize = 56;
    static constexpr float kNoEarlyReject = -1000000.0f;

    CRcfFilter() = default;
    CRcfFilter(const CRcfFilter&) = delete;
    CRcfFilter& operator=(const CRcfFilter&) = delete;
    CRcfFilter(CRcfFilter&&) = default;
    CRcfFilter& operator=(CRcfFilter&&) = default;

    // Looks the name up in the built-in model table (exact bytes) and parses the blob. Does not log:
    // the callers report the outcome. A failed load leaves the filter empty.
    bool LoadFromStorage(std::string_view name);
    // Parses an ".rcf" blob (20 + 56 x count bytes; trailing bytes are ignored).
    bool LoadFromBlob(std::span<const std::uint8_t> blob);

    // Fits the features to an integral image with `stride` cells per row whose cell
    // `zeroCellOffset` holds 0 and stands in for every corner left of column 0 or above row 0.
    // Needed after a load and whenever the layout changes; does nothing on an empty filter.
    // False when a feature does not lie inside the picture's columns (stride) and rows (up to the
    // zero cell), or would read outside cells 0..zeroCellOffset: the filter is then emptied.
    bool SetWindowSize(int window, int stride, int zeroCellOffset);

    // Score of the picture whose integral image is `integral` (laid out as given to
    // SetWindowSize): above 0 accepted, below 0 rejected. An empty filter scores -stageThreshold.
    float GetWeight(const std::int32_t* integral) const;

    // The first `count` features are voted before the sum is tested against `level`; a sum below
    // it ends the evaluation early. False (nothing changed) when count is outside 0..Count().
    bool SetEarlyReject(int count, float level);

    void Clear();

    int Count() const { return static_cast<int>(rectangles_.size()); }
    int Kind() const { return kind_; }
    int BaseWindow() const { return baseWindow_; }
    float StageThreshold() const { return stageThreshold_; }
    int EarlyCount() const { return earlyCount_; }
    float EarlyRejectLevel() const { return earlyRejectLevel_; }

private:
    // left, top, right, bottom; right and bottom exclusive.
    using Rect = std::array<std::int32_t, 4>;
    struct FeatureRects {
        Rect a;
        Rect b;
    };
    struct WeakParams {
        float threshold;
        float polarity;
        float weight;
    };
    // Everything GetWeight needs for one feature, side by side: twelve integral cells (corners of
    // A, B and their intersection, which reads the zero cell four times when they do not overlap).
    struct FittedFeature {
        std::array<std::int32_t, 12> cells;
        float normA;
        float normB;
        WeakParams weak;
    };

    static bool FitFeature(const FeatureRects& feature, float scale, int stride, int zeroCellOffset,
                           FittedFeature& fitted);
    // Adds to `sum`, in feature order, the weight of every feature in first..end-1 that votes.
    float Vote(int first, int end, const std::int32_t* integral, float sum) const;

    std::vector<FeatureRects> rectangles_;
    std::vector<WeakParams> weakParams_;
    std::vector<FittedFeature> fitted_;
    std::int32_t kind_ = 0;
    std::int32_t baseWindow_ = 0;
    float stageThreshold_ = 0.0f;
    int earlyCount_ = 0;
    float earlyRejectLevel_ = kNoEarlyReject;
};

}  // namespace Kesto::razovu
