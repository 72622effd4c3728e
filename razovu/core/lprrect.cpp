/*
 * Mutators for the rectangle's edges; each writes all four coordinates, and Intersect reports
 * through IsValid whether the overlap is non-empty.
 */
#include "core/lprrect.h"

#include <algorithm>

namespace Kesto::razovu {

void CLprRect::Set(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

void CLprRect::SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Width and height become the exclusive right and bottom: x 10, y 20, w 30, h 40 gives (10,
    // 20, 40, 60).
    Set(x, y, x + w, y + h);
}

void CLprRect::Shift(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void CLprRect::Scale(float kx, float ky) {
    // Each edge is multiplied and then cast, which truncates toward zero: left 5 scaled by 1.5
    // becomes 7.
    left = static_cast<int32_t>(static_cast<float>(left) * kx);
    right = static_cast<int32_t>(static_cast<float>(right) * kx);
    top = static_cast<int32_t>(static_cast<float>(top) * ky);
    bottom = static_cast<int32_t>(static_cast<float>(bottom) * ky);
}

bool CLprRect::Intersect(const CLprRect& a, const CLprRect& b) {
    Set(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    return IsValid();
}

void CLprRect::Unite(const CLprRect& a, const CLprRect& b) {
    Set(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

}  // namespace Kesto::razovu
