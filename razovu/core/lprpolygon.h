#pragma once

#include <cstdint>
#include <vector>

#include "core/lprrect.h"

namespace Kesto::razovu {

struct CLprPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const CLprPoint&) const = default;
};

// The region of interest of a zone: an ordered list of corner points.
class CLprPolygon : public std::vector<CLprPoint> {
public:
    CLprPolygon() = default;
    CLprPolygon(std::initializer_list<CLprPoint> points) : std::vector<CLprPoint>(points) {}
    // Corners in the order (left, bottom), (left, top), (right, top), (right, bottom).
    explicit CLprPolygon(const CLprRect& rect);

    // Empty polygon: the empty rectangle; otherwise the point extremes themselves (right = largest x).
    CLprRect GetBoundingRect() const;
};

}  // namespace Kesto::razovu
