/*
 * Builds two-rectangle features over an inclusive integral image with `width` cells per row and a
 * zero cell at width*height. MakeFeaturePool lists rectangle pairs on a grid and keeps a seeded
 * random subset. Each CPoolFeature works out its twelve cell offsets and two normalisers once, so
 * Value needs only three four-corner sums.
 */
#include "featurepool.h"

#include <algorithm>

namespace Kesto::tools {

namespace {

int64_t Area(const CPoolFeature::Rect& r)
{
    return (int64_t{r[2]} - r[0]) * (int64_t{r[3]} - r[1]);
}

// Rects are half-open {x0, y0, x1, y1}, so the sum reads the inclusive cells at rows y0-1 and y1-1
// and columns x0-1 and x1-1; a row or column of -1 reads the zero cell instead. For {0, 0, 2, 3}
// at stride 10, only out[3] = 2*10+1 = 21 is a real cell.
void Corners(const CPoolFeature::Rect& r, int stride, int zeroCell, int32_t* out)
{
    const int32_t topRow = (r[1] - 1) * stride;
    const int32_t bottomRow = (r[3] - 1) * stride;
    out[0] = topRow + r[0] - 1;
    out[1] = topRow + r[2] - 1;
    out[2] = bottomRow + r[0] - 1;
    out[3] = bottomRow + r[2] - 1;
    if (r[0] == 0)
        out[0] = out[2] = zeroCell;
    if (r[1] == 0)
        out[0] = out[1] = zeroCell;
}

inline int32_t RectSum(const int32_t* cells, const int32_t* corners)
{
    return cells[corners[3]] - cells[corners[1]] - cells[corners[2]] + cells[corners[0]];
}

}  // namespace

CPoolFeature::CPoolFeature(const Rect& a, const Rect& b, int stride, int zeroCell) : a_(a), b_(b)
{
    const Rect common = {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
    const bool overlap = common[0] < common[2] && common[1] < common[3];
    Corners(a, stride, zeroCell, corners_.data());
    Corners(b, stride, zeroCell, corners_.data() + 4);
    // With no overlap, all four corners of the common part read the zero cell, so its sum is 0.
    if (overlap)
        Corners(common, stride, zeroCell, corners_.data() + 8);
    else
        std::fill(corners_.begin() + 8, corners_.end(), zeroCell);
    normA_ = 1.0f / static_cast<float>(Area(a)) / 255.0f;
    // The overlap is subtracted so normB divides by the area of B outside A; dividing by 255 puts
    // both means on a 0..1 scale.
    normB_ = 1.0f / static_cast<float>(overlap ? Area(b) - Area(common) : Area(b)) / 255.0f;
}

float CPoolFeature::Value(const int32_t* cells) const
{
    const int32_t sumA = RectSum(cells, corners_.data());
    const int32_t ring = RectSum(cells, corners_.data() + 4) - RectSum(cells, corners_.data() + 8);
    return normB_ * static_cast<float>(ring) - normA_ * static_cast<float>(sumA);
}

std::vector<CPoolFeature> MakeFeaturePool(int width, int height, int count, CSeededRandom& random)
{
    using Rect = CPoolFeature::Rect;
    std::vector<std::pair<Rect, Rect>> all;
    // The grid step is 1 when the short side is under 24 pixels and 2 for a 24 x 42 window.
    const int step = std::max(1, std::min(width, height) / 12);
    for (int w = 1; w <= width; w += step) {
        for (int h = 1; h <= height; h += step) {
            for (int x = 0; x + w <= width; x += step) {
                for (int y = 0; y + h <= height; y += step) {
                    const Rect a = {x, y, x + w, y + h};
                    if (x + 2 * w <= width)
                        all.push_back({a, {x + w, y, x + 2 * w, y + h}});
                    if (y + 2 * h <= height)
                        all.push_back({a, {x, y + h, x + w, y + 2 * h}});
                    // Centre-surround: B is A grown by half its size on every side that fits.
                    const Rect around = {std::max(0, x - w / 2), std::max(0, y - h / 2), std::min(width, x + w + w / 2),
                                         std::min(height, y + h + h / 2)};
                    // Skips a surround that clipping leaves no larger than A, such as when A
                    // covers the whole window, because its ring would be empty.
                    if (Area(around) > Area(a))
                        all.push_back({a, around});
                }
            }
        }
    }
    // A seeded partial shuffle picks the pool.
    const std::size_t keep = std::min(all.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < keep; ++i) {
        // Partial Fisher-Yates: slot i swaps with a draw from the not yet chosen tail [i, size).
        const std::size_t pick = i + static_cast<std::size_t>(random.Unit() * static_cast<double>(all.size() - i));
        std::swap(all[i], all[pick]);
    }
    std::vector<CPoolFeature> pool;
    pool.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i)
        pool.emplace_back(all[i].first, all[i].second, width, width * height);
    return pool;
}

}  // namespace Kesto::tools
