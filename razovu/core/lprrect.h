#pragma once

#include <cstdint>

namespace Kesto::razovu {

// Axis-aligned rectangle; right and bottom are exclusive edges (width = right - left).
class CLprRect {
public:
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;

    CLprRect() = default;
    CLprRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    int32_t Area() const { return Height() * Width(); }
    bool IsValid() const { return left < right && top < bottom; }

    void Set(int32_t l, int32_t t, int32_t r, int32_t b);
    void SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h);
    void Shift(int32_t dx, int32_t dy);
    void Scale(float kx, float ky);
    // Stores the overlap of a and b; crossed-over values stay when they do not meet.
    bool Intersect(const CLprRect& a, const CLprRect& b);
    // Stores the bounding box of a and b.
    void Unite(const CLprRect& a, const CLprRect& b);

    bool operator==(const CLprRect&) const = default;
};

}  // namespace Kesto::razovu
