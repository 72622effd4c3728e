// Filters and orderings of the Recognition29 symbol list.
#include "read/symbolfilters.h"

#include <limits>

namespace Kesto::razovu::math::Recognition29 {
namespace {

// Bounds of the filters below, all exclusive: width above 4, summed top and bottom offset below 5,
// thin and plain ratio ranges, 0.6 of the mean deviation, and 0.4 of the mean height as the
// same-row distance.
constexpr int kMinSymbolWidth = 4;
constexpr float kMaxLineDistance = 5.0f;
constexpr double kMinThinRatio = 0.14;
constexpr double kMaxThinRatio = 0.95;
constexpr double kMinRatio = 0.24;
constexpr double kMaxRatio = 1.45;
constexpr double kMidContrastShare = 0.6;
constexpr double kSameRowShare = 0.4;

// 'I' and '1' are narrow by shape, so the width and ratio filters judge them by their own bounds.
bool IsThinSymbol(char symbol) { return symbol == 'I' || symbol == '1'; }

struct Line {
    float slope;
    float intercept;

    float At(float x) const { return x * slope + intercept; }
};

// When valid is false both lines are zero and must not be used.
struct SymbolLines {
    Line top;
    Line bottom;
    bool valid;
};

// Weighted least-squares lines through the top and the bottom corners of the symbols.
SymbolLines FitSymbolLines(const std::vector<SegmSymbol>& list) {
    // The horizontal span of all symbols centres and scales the weights; the only caller passes a
    // non-empty list.
    int leftmost = std::numeric_limits<int>::max();
    int rightmost = std::numeric_limits<int>::min();
    for (const SegmSymbol& s : list) {
        leftmost = std::min(leftmost, s.rect.left);
        rightmost = std::max(rightmost, s.rect.right);
    }
    // Gaussian weight exp(-offset² / spread) with spread = halfSpan² / 2: for symbols spanning
    // columns 0..100 (middle 50, spread 1250), one centred at 90 gets exp(-1.28) ≈ 0.28 and one at
    // an edge exp(-2) ≈ 0.14. A zero span gives spread 0 and NaN weights, which the determinant
    // test rejects.
    const float halfSpan = static_cast<float>(rightmost - leftmost) * 0.5f;
    const float spread = halfSpan * halfSpan * 0.5f;
    const float middle = static_cast<float>(leftmost + rightmost) * 0.5f;
    float sw = 0, sx = 0, sxx = 0, st = 0, sxt = 0, sb = 0, sxb = 0;
    for (const SegmSymbol& s : list) {
        const float left = static_cast<float>(s.rect.left);
        const float right = static_cast<float>(s.rect.right);
        const float top = static_cast<float>(s.rect.top);
        const float bottom = static_cast<float>(s.rect.bottom);
        const float offset = (left + right) * 0.5f - middle;
        const float w = std::exp(-offset * offset / spread);
        // Each symbol adds two points to each line, its left and right corners at the top (and at
        // the bottom), so its weight counts twice.
        sw += 2 * w;
        sx += w * (left + right);
        sxx += w * (left * left + right * right);
        st += 2 * w * top;
        sxt += w * (left + right) * top;
        sb += 2 * w * bottom;
        sxb += w * (left + right) * bottom;
    }
    // Weighted normal equations solved by Cramer's rule; d vanishes when every corner lies in one
    // column.
    const float d = sw * sxx - sx * sx;
    if (!(d != 0.0f) || !std::isfinite(d)) {
        return {{}, {}, false};
    }
    return {{(sxt * sw - st * sx) / d, (st * sxx - sxt * sx) / d},
            {(sxb * sw - sb * sx) / d, (sb * sxx - sxb * sx) / d},
            true};
}

// Population standard deviation of the grey values in rect, which must have a positive area; the
// max with 0 keeps rounding from making the variance negative.
double Deviation(const std::uint8_t* grey, int width, const CLprRect& rect) {
    double sum = 0.0;
    double squares = 0.0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::uint8_t* row = grey + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = rect.left; x < rect.right; ++x) {
            sum += row[x];
            squares += static_cast<double>(row[x]) * row[x];
        }
    }
    const double count = static_cast<double>(rect.Area());
    const double mean = sum / count;
    return std::sqrt(std::max(squares / count - mean * mean, 0.0));
}

// An 'I' is measured with half its width of plate beside it on each side, inside the picture;
// every rectangle is held to the picture.
CLprRect ContrastRect(const SegmSymbol& s, int width, int height) {
    CLprRect rect = s.rect;
    if (s.symbol == 'I') {
        // Truncation of the widened edges: width 5 gives half 2.5, so left 10 becomes 7 and right
        // 15 becomes 17.
        const double half = 0.5 * rect.Width();
        rect.left = static_cast<int>(rect.left - half);
        rect.right = static_cast<int>(rect.right + half);
    }
    // Clipping may leave an empty rect for a symbol off the picture; the caller scores such a
    // symbol 0.
    rect.Set(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width), std::min(rect.bottom, height));
    return rect;
}

}  // namespace

int RemoveNarrowSymbols(std::vector<SegmSymbol>& list) {
    // Strictly wider than 4: a 4-pixel '7' goes, a 2-pixel '1' stays.
    return KeepSymbols(list, [](const SegmSymbol& s) { return s.rect.Width() > kMinSymbolWidth || IsThinSymbol(s.symbol); });
}

int RemoveSymbSoFarGeometricLines(std::vector<SegmSymbol>& list) {
    if (list.empty()) {
        return 0;
    }
    const SymbolLines lines = FitSymbolLines(list);
    if (!lines.valid) {
        return static_cast<int>(list.size());
    }
    return KeepSymbols(list, [&](const SegmSymbol& s) {
        const float centre = static_cast<float>(s.rect.left + s.rect.right) * 0.5f;
        const float offBottom = std::abs(lines.bottom.At(centre) - static_cast<float>(s.rect.bottom));
        const float offTop = std::abs(lines.top.At(centre) - static_cast<float>(s.rect.top));
        // Offsets 2 and 2.5 sum to 4.5 and keep the symbol; 3 and 2 sum to 5 and drop it.
        return offBottom + offTop < kMaxLineDistance;
    });
}

int RemoveSymbFalseWHratio(std::vector<SegmSymbol>& list) {
    return KeepSymbols(list, [](const SegmSymbol& s) {
        // A 4 x 21 symbol has ratio 0.19: as 'I' it stays, as 'A' it goes.
        const double ratio = static_cast<double>(s.rect.Width()) / s.rect.Height();
        return IsThinSymbol(s.symbol) ? kMinThinRatio < ratio && ratio < kMaxThinRatio
                                      : kMinRatio < ratio && ratio < kMaxRatio;
    });
}

int RemoveSymbSoFarFromMidContrast4(const std::uint8_t* grey, int width, int height, std::vector<SegmSymbol>& list) {
    if (list.empty()) {
        return 0;
    }
    std::vector<double> deviations;
    double total = 0.0;
    for (const SegmSymbol& s : list) {
        const CLprRect rect = ContrastRect(s, width, height);
        // A symbol whose clipped rect is empty counts as deviation 0; it lowers the mean and can
        // never pass.
        deviations.push_back(rect.IsValid() ? Deviation(grey, width, rect) : 0.0);
        total += deviations.back();
    }
    // Deviations 30, 30 and 6 give mean 22 and threshold 13.2, so the 6 goes; with all deviations
    // 0 nothing passes.
    const double threshold = kMidContrastShare * total / static_cast<double>(list.size());
    std::size_t index = 0;
    return KeepSymbols(list, [&](const SegmSymbol&) { return deviations[index++] > threshold; });
}

void SortSymbolsIntoRows(std::vector<SegmSymbol>& list) {
    std::vector<SegmSymbol> unplaced = std::move(list);
    list.clear();
    while (!unplaced.empty()) {
        // The symbol with the smallest top, the first on ties, opens a row; every remaining symbol
        // whose top lies above its bottom joins it.
        const auto highest = std::min_element(unplaced.begin(), unplaced.end(), [](const SegmSymbol& a, const SegmSymbol& b) {
            return a.rect.top < b.rect.top;
        });
        const int rowBottom = highest->rect.bottom;
        // The row moves to the front in list order, is cut off and sorted by left. Tops 5 (bottom
        // 25), 8 and 30 give rows {5, 8} and {30}.
        const auto rowEnd = std::stable_partition(unplaced.begin(), unplaced.end(),
                                                  [rowBottom](const SegmSymbol& s) { return s.rect.top < rowBottom; });
        std::vector<SegmSymbol> row(unplaced.begin(), rowEnd);
        SortSymbolsByLeft(row);
        list.insert(list.end(), row.begin(), row.end());
        unplaced.erase(unplaced.begin(), rowEnd);
    }
}

void SortSymbolsReadingOrder(std::vector<SegmSymbol>& list) {
    if (list.empty()) {
        return;
    }
    int heights = 0;
    for (const SegmSymbol& s : list) {
        heights += s.rect.Height();
    }
    // The mean height is taken by integer division: heights 20, 20 and 21 give 61 / 3 = 20 and
    // nearTop 8.
    const double nearTop = kSameRowShare * (heights / static_cast<int>(list.size()));
    std::vector<SegmSymbol> unplaced = std::move(list);
    list.clear();
    while (!unplaced.empty()) {
        int highest = std::numeric_limits<int>::max();
        for (const SegmSymbol& s : unplaced) {
            highest = std::min(highest, s.rect.top);
        }
        auto next = unplaced.end();
        for (auto it = unplaced.begin(); it != unplaced.end(); ++it) {
            // Among symbols less than nearTop below the highest top, the smallest left wins. With
            // nearTop 8 and tops 5, 6, 7 and 30, the upper three go by their lefts before the 30.
            if (std::abs(it->rect.top - highest) < nearTop && (next == unplaced.end() || it->rect.left < next->rect.left)) {
                next = it;
            }
        }
        // With nearTop 0 no symbol qualifies and the first one at the highest top is taken.
        if (next == unplaced.end()) {
            next = std::find_if(unplaced.begin(), unplaced.end(), [highest](const SegmSymbol& s) { return s.rect.top == highest; });
        }
        list.push_back(*next);
        unplaced.erase(next);
    }
}

}  // namespace Kesto::razovu::math::Recognition29
