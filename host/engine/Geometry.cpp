/*
 * Computes the bounds of a mapped rectangle from all four corners, because a rotation can make any
 * of them the outermost: 4 by 2 turned by 90 degrees gives 2 by 4.
 */
#include "host/engine/Geometry.h"

#include <algorithm>

namespace vek {

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Point corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                              apply({r.maxX(), r.maxY()})};
    // Starting at a corner instead of 0 keeps the origin out of the bounds.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect{{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace vek
