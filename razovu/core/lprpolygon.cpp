/*
 * Turns a rectangle into a four-corner polygon and finds the box around a polygon's points; an
 * empty polygon yields the default rectangle, all edges -1.
 */
#include "core/lprpolygon.h"

#include <algorithm>

namespace Kesto::razovu {

CLprPolygon::CLprPolygon(const CLprRect& rect)
    : std::vector<CLprPoint>{{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top},
                             {rect.right, rect.bottom}} {}

CLprRect CLprPolygon::GetBoundingRect() const {
    if (empty()) {
        return CLprRect();
    }
    // Starting from the first point keeps every edge a real value: points (2,3) and (5,1) give
    // left 2, top 1, right 5, bottom 3.
    CLprRect bounds(front().x, front().y, front().x, front().y);
    for (const CLprPoint& point : *this) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}

}  // namespace Kesto::razovu
