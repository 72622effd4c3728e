/*
 * Turns a frame's grey pixels into a summed-area table, then resamples any rectangle of it to a
 * requested size, each output pixel being the average of the source area under its cell,
 * fractional edges included. The constructor fills the table once; Resample computes the column
 * positions of the output grid, then walks its horizontal grid lines, calling SumsAlong for each
 * and reusing the previous line as the top of the next row of cells.
 */
#include "areasumtable.h"

#include <algorithm>
#include <cmath>

#include "image/graypixels.h"

namespace Kesto::tools {

CAreaSumTable::CAreaSumTable(const razovu::CLprImage& frame)
    : width_(frame.width), height_(frame.height),
      sums_(static_cast<std::size_t>(frame.width + 1) * (frame.height + 1), 0.0)
{
    const std::size_t stride = static_cast<std::size_t>(width_) + 1;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* pixels = razovu::math::GrayRow(frame, y);
        double row = 0.0;
        for (int x = 0; x < width_; ++x) {
            row += pixels[x];
            // Sum above the pixel plus the running sum of its row, e.g. row sums 1, 3 under a row
            // of 2, 2 give 3, 7.
            sums_[(y + 1) * stride + x + 1] = sums_[y * stride + x + 1] + row;
        }
    }
}

CAreaSumTable::SPosition CAreaSumTable::Position(double at, int size)
{
    at = std::clamp(at, 0.0, static_cast<double>(size));
    // At size itself the index stays size - 1 with fraction 1, so index + 1 always stays inside
    // the table: size 10, at 10 gives index 9, fraction 1.
    const int index = std::min(static_cast<int>(at), size - 1);
    return {index, at - index};
}

void CAreaSumTable::SumsAlong(double y, const std::vector<SPosition>& columns, std::vector<double>& out) const
{
    const SPosition row = Position(y, height_);
    const std::size_t stride = static_cast<std::size_t>(width_) + 1;
    const double* upper = sums_.data() + static_cast<std::size_t>(row.index) * stride;
    const double* lower = upper + stride;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const SPosition& column = columns[c];
        // Interpolates linearly between neighbouring columns on the row above and the row below,
        // then between those rows.
        const double above = upper[column.index] + column.fraction * (upper[column.index + 1] - upper[column.index]);
        const double below = lower[column.index] + column.fraction * (lower[column.index + 1] - lower[column.index]);
        out[c] = above + row.fraction * (below - above);
    }
}

void CAreaSumTable::Resample(const razovu::CLprRect& rect, int width, int height, std::uint8_t* out) const
{
    const double stepX = static_cast<double>(rect.Width()) / width;
    const double stepY = static_cast<double>(rect.Height()) / height;
    // Divides by the cell area in source pixels, e.g. a 96-wide rect into 48 with stepY 2 gives
    // norm 1/4.
    const double norm = 1.0 / (stepX * stepY);
    std::vector<SPosition> columns(static_cast<std::size_t>(width) + 1);
    for (int c = 0; c <= width; ++c)
        columns[c] = Position(rect.left + c * stepX, width_);
    // Corner sums of the grid of output cells, one row kept from the row of cells above.
    std::vector<double> upper(columns.size());
    std::vector<double> lower(columns.size());
    SumsAlong(rect.top, columns, upper);
    for (int i = 0; i < height; ++i) {
        SumsAlong(rect.top + (i + 1) * stepY, columns, lower);
        for (int c = 0; c < width; ++c) {
            const double area = lower[c + 1] - lower[c] - upper[c + 1] + upper[c];
            // Adding 0.5 rounds to the nearest level; the clamp holds results inside 0..255.
            out[i * width + c] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(area * norm + 0.5), 0, 255));
        }
        // The bottom line of this row of cells becomes the top line of the next.
        upper.swap(lower);
    }
}

}  // namespace Kesto::tools
