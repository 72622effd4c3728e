#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "integralsample.h"
#include "seededrandom.h"

namespace Kesto::tools {

// A two-rectangle feature fitted to one integral layout, evaluated with the library's arithmetic:
// value = normB * (S(B) - S(B and A)) - normA * S(A), in single precision, corners outside the
// picture reading the zero cell.
class CPoolFeature {
public:
    using Rect = std::array<int32_t, 4>;
    CPoolFeature(const Rect& a, const Rect& b, int stride, int zeroCell);

    float Value(const int32_t* cells) const;
    const Rect& A() const { return a_; }
    const Rect& B() const { return b_; }

private:
    Rect a_;
    Rect b_;
    std::array<int32_t, 12> corners_{};
    float normA_;
    float normB_;
};

// Candidate features of a window: pairs of side-by-side rectangles (left/right and top/bottom)
// and centre-surround pairs, at every position on a grid; `count` of them drawn with the seed.
std::vector<CPoolFeature> MakeFeaturePool(int width, int height, int count, CSeededRandom& random);

}  // namespace Kesto::tools
