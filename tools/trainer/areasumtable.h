#pragma once

#include <cstdint>
#include <vector>

#include "core/lprimage.h"
#include "core/lprrect.h"

namespace Kesto::tools {

// Running sums over a whole frame, from which any window comes out scaled to a filter's size in
// a few thousand steps instead of a pass over all its pixels. The pictures are area averages as
// the library's resize makes them, equal but for an occasional rounding step, so they serve to
// skip windows the earlier stages refuse; kept windows are cut again by the library's own path.
class CAreaSumTable {
public:
    explicit CAreaSumTable(const razovu::CLprImage& frame);

    // Writes the width x height picture of `rect` (inside the frame) to out, rows packed.
    void Resample(const razovu::CLprRect& rect, int width, int height, std::uint8_t* out) const;

private:
    // A coordinate held to 0..size: the whole pixel before it and the fraction beyond.
    struct SPosition {
        int index = 0;
        double fraction = 0.0;
    };
    static SPosition Position(double at, int size);

    // Sums of the pixels above y and left of each column, interpolated between whole pixels.
    void SumsAlong(double y, const std::vector<SPosition>& columns, std::vector<double>& out) const;

    int width_;
    int height_;
    std::vector<double> sums_;  // (width + 1) x (height + 1), first row and column 0
};

}  // namespace Kesto::tools
