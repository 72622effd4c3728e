// Joined fragments and carved stripes as extra symbol candidates.
#include "read/gapcandidates.h"

#include <algorithm>
#include <cstdlib>

#include "image/segmentation.h"

namespace Kesto::razovu::math {
namespace {

// With fewer symbols than this both entry points return nothing.
constexpr int kMinSymbols = 3;
// Joins allowed per fragment; the caller's capacity may cap the total further.
constexpr std::size_t kJoinsPerFragment = 10;
// Fractions of the symbol width a: fragments touch below 0.3 a, neighbour joins stay under 1.6 a,
// stripes span 0.8 a to 1.2 a.
constexpr float kTouchShare = 0.3f;
constexpr float kMaxJoinWidth = 1.6f;
// Bounds on the Dice overlap of two gap fragments and on how closely their union matches a mean
// symbol.
constexpr float kMaxDice = 0.5f;
constexpr float kMinSymbolLikeness = 0.8f;
constexpr int kNoCost = 1000000;
constexpr float kMinStripe = 0.8f;
constexpr float kMaxStripe = 1.2f;

// Smaller of the horizontal and vertical distances between facing edges, taken as absolute values
// so overlapping edges give a distance too; e.g. (10, 5, 20, 30) and (22, 6, 30, 29) as left, top,
// right, bottom give min(2, 24) = 2.
int Touch(const CLprRect& u, const CLprRect& v) {
    const int hGap = std::min(std::abs(u.right - v.left), std::abs(v.right - u.left));
    const int vGap = std::min(std::abs(u.bottom - v.top), std::abs(v.bottom - u.top));
    return std::min(hGap, vGap);
}

bool Overlaps(const CLprRect& a, const CLprRect& b) {
    CLprRect overlap;
    return overlap.Intersect(a, b);
}

// Contained when the intersection with the region comes back equal to the inner rectangle.
bool Contains(const CLprRect& region, const CLprRect& inner) {
    CLprRect overlap;
    overlap.Intersect(region, inner);
    return overlap == inner;
}

CLprRect Union(const CLprRect& a, const CLprRect& b) {
    CLprRect united;
    united.Unite(a, b);
    return united;
}

// Gathers unions of fragments as candidates under a fixed limit; it holds only a span of the
// fragments, which must outlive it.
class FragmentJoiner {
public:
    FragmentJoiner(std::span<const CLprRect> fragments, int symbolWidth, std::size_t limit)
        : fragments_(fragments), a_(symbolWidth), limit_(limit) {}

    bool Touches(const CLprRect& u, const CLprRect& v) const {
        return static_cast<float>(Touch(u, v)) < kTouchShare * static_cast<float>(a_);
    }

    // e.g. a = 20, a union 24 x 36 in a region 40 high, touch 2: 4 + 4 + 2 = 10.
    int Cost(const CLprRect& united, const CLprRect& region, int touch) const {
        return std::abs(united.Width() - a_) + std::abs(united.Height() - region.Height()) + touch;
    }

    std::vector<CLprRect> Inside(const CLprRect& region) const {
        std::vector<CLprRect> inside;
        for (const CLprRect& f : fragments_) {
            if (Contains(region, f)) {
                inside.push_back(f);
            }
        }
        return inside;
    }

    // The cheapest union of two touching fragments of the region.
    void JoinPairs(const std::vector<CLprRect>& inside, const CLprRect& region) {
        int best = kNoCost;
        CLprRect chosen;
        for (std::size_t p = 0; p < inside.size(); ++p) {
            for (std::size_t q = p + 1; q < inside.size(); ++q) {
                if (!Touches(inside[p], inside[q])) {
                    continue;
                }
                const CLprRect united = Union(inside[p], inside[q]);
                const int cost = Cost(united, region, Touch(inside[p], inside[q]));
                // Strict comparison keeps the first cheapest pair in index order.
                if (cost < best) {
                    best = cost;
                    chosen = united;
                }
            }
        }
        if (best < kNoCost) {
            Add(chosen);
        }
    }

    // The cheapest union of the neighbouring symbol with a fragment touching it, if narrow enough.
    void JoinNeighbour(const std::vector<CLprRect>& inside, const CLprRect& region, const CLprRect& neighbour) {
        int best = kNoCost;
        CLprRect chosen;
        for (const CLprRect& f : inside) {
            if (!Touches(f, neighbour)) {
                continue;
            }
            const CLprRect united = Union(f, neighbour);
            const int cost = Cost(united, region, Touch(f, neighbour));
            if (cost < best) {
                best = cost;
                chosen = united;
            }
        }
        // With a = 20 the union must be under 32 wide.
        if (best < kNoCost && static_cast<float>(chosen.Width()) < kMaxJoinWidth * static_cast<float>(a_)) {
            Add(chosen);
        }
    }

    // Unions of two fragments in the gap that overlap a little and together look like a symbol
    // of the mean size.
    void JoinOverlaps(const CLprRect& gap, int meanWidth, int meanHeight) {
        std::vector<CLprRect> inGap;
        for (const CLprRect& f : fragments_) {
            if (Overlaps(f, gap)) {
                inGap.push_back(f);
            }
        }
        for (std::size_t p = 0; p < inGap.size(); ++p) {
            for (std::size_t q = p + 1; q < inGap.size(); ++q) {
                CLprRect overlap;
                if (!overlap.Intersect(inGap[p], inGap[q])) {
                    continue;
                }
                // e.g. areas 100 and 200 sharing 30 give 60 / 300 = 0.2, which passes.
                const float dice = 2.0f * static_cast<float>(overlap.Area()) /
                                   static_cast<float>(inGap[p].Area() + inGap[q].Area());
                // The negated test also skips a NaN ratio from two rectangles of zero area.
                if (!(dice < kMaxDice)) {
                    continue;
                }
                const CLprRect united = Union(inGap[p], inGap[q]);
                // With mean 20 x 40, a union 30 x 40 of area 1200 scores 1600 / 2000 = 0.8, not
                // above the bound.
                const double common = 2.0 * std::min(united.Width(), meanWidth) * std::min(united.Height(), meanHeight);
                if (common / (static_cast<double>(united.Area()) + static_cast<double>(meanWidth) * meanHeight) >
                    kMinSymbolLikeness) {
                    Add(united);
                }
            }
        }
    }

    std::vector<CLprRect> Take() {
        // Joins from different regions can coincide, so later copies are dropped before the list
        // is moved out.
        out_.resize(static_cast<std::size_t>(RemoveDuplicateRects(out_)));
        return std::move(out_);
    }

private:
    // Past the limit rectangles are dropped, so the earliest joins win.
    void Add(const CLprRect& rect) {
        if (out_.size() < limit_) {
            out_.push_back(rect);
        }
    }

    std::span<const CLprRect> fragments_;
    int a_;
    std::size_t limit_;
    std::vector<CLprRect> out_;
};

// The stripe of `region` between its strongest falling column edge and a rising one about one
// symbol later; left and right -1 when the columns have no such pair.
CLprRect CarveStripe(const std::uint8_t* grey, int width, const CLprRect& region, int symbolWidth) {
    const int n = region.Width();
    CLprRect stripe(-1, region.top, -1, region.bottom);
    if (n <= 1) {
        return stripe;
    }
    // d holds each column's sum over rows top to bottom - 1 minus the previous column's (column 0
    // keeps its raw sum), so a column darker than the one before gives a negative entry.
    std::vector<int> d(static_cast<std::size_t>(n));
    int previous = 0;
    for (int x = 0; x < n; ++x) {
        int sum = 0;
        for (int y = region.top; y < region.bottom; ++y) {
            sum += grey[static_cast<std::ptrdiff_t>(y) * width + region.left + x];
        }
        d[static_cast<std::size_t>(x)] = x == 0 ? sum : sum - previous;
        previous = sum;
    }
    const float a = static_cast<float>(symbolWidth);
    int best = 0;
    // Each falling edge x from column 1 is paired with rising edges 0.8 a to 1.2 a later; a = 20
    // and x = 5 give columns 21..28, cut at the region's end.
    for (int x = 1; x < n; ++x) {
        const int first = static_cast<int>(static_cast<float>(x) + kMinStripe * a);
        const int end = std::min(static_cast<int>(static_cast<float>(x) + kMaxStripe * a), n);
        for (int y = first; y < end; ++y) {
            const int value = d[static_cast<std::size_t>(y)] - d[static_cast<std::size_t>(x)];
            // best starts at 0, so only a positive rise minus fall counts and ties keep the
            // earliest pair; the stripe takes one column beyond each edge.
            if (value > best) {
                best = value;
                stripe.left = region.left + x - 1;
                stripe.right = region.left + y + 1;
            }
        }
    }
    return stripe;
}

}  // namespace

std::vector<CLprRect> AddSegment4(std::span<const CLprRect> symbols, std::span<const CLprRect> fragments,
                                  int symbolWidth, std::size_t capacity) {
    const int m = static_cast<int>(symbols.size());
    if (m < kMinSymbols) {
        return {};
    }
    const int a = symbolWidth;
    // e.g. 2 fragments and capacity 100 allow 20 joins.
    FragmentJoiner joiner(fragments, a, std::min(kJoinsPerFragment * fragments.size(), capacity));
    // A region needs two fragments wholly inside it; pairs are joined in end regions always and in
    // gaps only wider than a, then each neighbour symbol is tried.
    const auto joinRegion = [&](const CLprRect& region, bool isGap, std::initializer_list<const CLprRect*> neighbours) {
        const std::vector<CLprRect> inside = joiner.Inside(region);
        if (inside.size() < 2) {
            return;
        }
        if (!isGap || region.Width() > a) {
            joiner.JoinPairs(inside, region);
        }
        for (const CLprRect* neighbour : neighbours) {
            joiner.JoinNeighbour(inside, region, *neighbour);
        }
    };
    for (int i = 1; i < m; ++i) {
        const CLprRect& before = symbols[static_cast<std::size_t>(i - 1)];
        const CLprRect& after = symbols[static_cast<std::size_t>(i)];
        // Reaches 2 pixels into both symbols and 1 beyond their joint height: before.right 50 and
        // after.left 70 give columns 48..72.
        joinRegion(CLprRect(before.right - 2, std::min(before.top, after.top) - 1, after.left + 2,
                            std::max(before.bottom, after.bottom) + 1),
                   true, {&before, &after});
    }
    const CLprRect& first = symbols.front();
    const CLprRect& last = symbols.back();
    // End regions reach two symbol widths outward and are not clamped, as only containment is
    // tested.
    joinRegion(CLprRect(first.left - 2 * a, first.top - 1, first.left + 2, first.bottom + 1), false, {&first});
    joinRegion(CLprRect(last.right - 2, last.top - 1, last.right + 2 * a, last.bottom + 1), false, {&last});

    // Mean size, truncated: widths 18, 20 and 23 give 20.
    float widths = 0.0f;
    float heights = 0.0f;
    for (const CLprRect& s : symbols) {
        widths += static_cast<float>(s.Width());
        heights += static_cast<float>(s.Height());
    }
    const int meanWidth = static_cast<int>(widths / static_cast<float>(m));
    const int meanHeight = static_cast<int>(heights / static_cast<float>(m));
    for (int i = 1; i < m; ++i) {
        const CLprRect& before = symbols[static_cast<std::size_t>(i - 1)];
        const CLprRect& after = symbols[static_cast<std::size_t>(i)];
        // This gap stops one pixel short of each symbol, unlike the join regions.
        const CLprRect gap(before.right + 1, std::min(before.top, after.top) - 1, after.left - 1,
                           std::max(before.bottom, after.bottom) + 1);
        // Overlap joins come after every region join, so the limit favours region joins.
        if (gap.Width() >= meanWidth) {
            joiner.JoinOverlaps(gap, meanWidth, meanHeight);
        }
    }
    return joiner.Take();
}

std::vector<CLprRect> CutBedSegment(const std::uint8_t* grey, int width, int height, std::span<const CLprRect> symbols,
                                    std::span<const CLprRect> candidates, int symbolWidth) {
    const int m = static_cast<int>(symbols.size());
    std::vector<CLprRect> stripes;
    if (m < kMinSymbols) {
        return stripes;
    }
    const int a = symbolWidth;
    std::vector<CLprRect> regions;
    for (int i = 1; i < m; ++i) {
        const CLprRect& before = symbols[static_cast<std::size_t>(i - 1)];
        const CLprRect& after = symbols[static_cast<std::size_t>(i)];
        // Gaps here keep the symbols' joint height without margin and count only when at least a
        // wide.
        const CLprRect gap(before.right + 1, std::min(before.top, after.top), after.left - 1,
                           std::max(before.bottom, after.bottom));
        if (gap.Width() >= a) {
            regions.push_back(gap);
        }
    }
    const CLprRect& first = symbols.front();
    const CLprRect& last = symbols.back();
    // End regions reach two widths outward, clamped to the picture's columns, and are kept
    // whatever their width.
    regions.emplace_back(std::max(first.left - 2 * a, 0), first.top, first.left - 1, first.bottom);
    regions.emplace_back(last.right + 1, last.top, std::min(last.right + 2 * a, width), last.bottom);
    for (CLprRect region : regions) {
        // Only pixels inside the picture are summed.
        region.Set(std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, width),
                   std::min(region.bottom, height));
        // Occupied when a candidate overlaps and its area exceeds a symbol's: height 40 and a = 20
        // need more than 800.
        const long long symbolArea = static_cast<long long>(region.Height()) * a;
        const bool occupied = std::any_of(candidates.begin(), candidates.end(), [&](const CLprRect& q) {
            return Overlaps(q, region) && q.Area() > symbolArea;
        });
        if (occupied) {
            // An occupied region without a suitable edge pair still adds a stripe with left and
            // right -1.
            stripes.push_back(CarveStripe(grey, width, region, a));
        }
    }
    return stripes;
}

}  // namespace Kesto::razovu::math
