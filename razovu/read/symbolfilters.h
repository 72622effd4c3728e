#pragma once
// Filters and orderings of a list of read symbols. Each filter compacts the list in place, keeps
// the order of what stays and returns the new count. The generic ones serve both plate readers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "core/lprrect.h"
#include "read/segmsymbol.h"

namespace Kesto::razovu::math {

// Share of the two areas above which two overlapping symbols are one too many.
inline constexpr double kOverlapShare = 0.1;

template <typename Symbol, typename Keep>
int KeepSymbols(std::vector<Symbol>& list, Keep keep) {
    const auto end = std::stable_partition(list.begin(), list.end(), keep);
    list.erase(end, list.end());
    return static_cast<int>(list.size());
}

// Ascending left edge, earlier first among equal lefts, whatever the picture width.
inline void SortRectsByLeft(std::span<CLprRect> rects) {
    std::stable_sort(rects.begin(), rects.end(),
                     [](const CLprRect& a, const CLprRect& b) { return a.left < b.left; });
}

template <typename Symbol>
void SortSymbolsByLeft(std::vector<Symbol>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Symbol& a, const Symbol& b) { return a.rect.left < b.rect.left; });
}

// The height most symbols share (within tolerance x height of a reference symbol) wins; the
// symbols not of that height go.
template <typename Symbol>
int KeepConsistentHeights(std::vector<Symbol>& list, double tolerance) {
    if (list.empty()) {
        return 0;
    }
    const auto agrees = [tolerance](const Symbol& reference, const Symbol& other) {
        const int height = reference.rect.Height();
        return std::abs(height - other.rect.Height()) < height * tolerance;
    };
    std::size_t reference = 0;
    std::ptrdiff_t bestCount = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto count = std::count_if(list.begin(), list.end(),
                                         [&](const Symbol& other) { return agrees(list[i], other); });
        if (count > bestCount) {
            bestCount = count;
            reference = i;
        }
    }
    const Symbol kept = list[reference];
    return KeepSymbols(list, [&](const Symbol& other) { return agrees(kept, other); });
}

// Of two symbols overlapping by more than a tenth of their areas, the less confident goes.
template <typename Symbol>
int RemoveOverlappingSymbols(std::vector<Symbol>& list) {
    std::vector<char> removed(list.size(), 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size() && !removed[i]; ++j) {
            CLprRect overlap;
            if (removed[j] || !overlap.Intersect(list[i].rect, list[j].rect)) {
                continue;
            }
            if (overlap.Area() > kOverlapShare * (list[i].rect.Area() + list[j].rect.Area())) {
                (list[j].confidence > list[i].confidence ? removed[i] : removed[j]) = 1;
            }
        }
    }
    std::size_t index = 0;
    return KeepSymbols(list, [&](const Symbol&) { return !removed[index++]; });
}

// The symbol list filters of the Recognition29 reader.
namespace Recognition29 {

// Keeps symbols wider than 4 pixels, and every 'I' and '1'.
int RemoveNarrowSymbols(std::vector<SegmSymbol>& list);

// Keeps the symbols whose top and bottom lie within 5 pixels (together) of the lines fitted
// through the tops and bottoms of all symbols, weighted towards the middle of the row.
int RemoveSymbSoFarGeometricLines(std::vector<SegmSymbol>& list);

// Keeps plausible width / height ratios: 0.14..0.95 for 'I' and '1', 0.24..1.45 for the rest.
int RemoveSymbFalseWHratio(std::vector<SegmSymbol>& list);

// Keeps the symbols whose grey deviation exceeds 0.6 of the mean deviation of all symbols.
int RemoveSymbSoFarFromMidContrast4(const std::uint8_t* grey, int width, int height, std::vector<SegmSymbol>& list);

// Row by row from the top, each row left to right.
void SortSymbolsIntoRows(std::vector<SegmSymbol>& list);

// Reading order of a two-row plate: repeatedly the leftmost of the symbols near the highest top.
void SortSymbolsReadingOrder(std::vector<SegmSymbol>& list);

}  // namespace Recognition29

}  // namespace Kesto::razovu::math
