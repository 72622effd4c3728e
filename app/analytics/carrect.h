#pragma once
// Inclusive pixel rectangle of a plate in its frame (width is right - left + 1).

#include <algorithm>
#include <cstdint>

struct CarRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    static CarRect fromSize(int x, int y, int width, int height) { return {x, y, x + width - 1, y + height - 1}; }

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool isValid() const { return left <= right && top <= bottom; }
    int64_t area() const { return isValid() ? int64_t{width()} * height() : 0; }
    // Integer centre, rounding toward zero.
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }

    CarRect intersected(const CarRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    bool operator==(const CarRect&) const = default;
};
