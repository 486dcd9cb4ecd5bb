/*
 * Filters a grid cell's touches by a box around the cell and hands the points inside it to the tap
 * tracker, whose release tells a tap from a drag.
 */
#include "fight/FightPrepTap.h"

#include <cmath>

namespace vek {

bool FightPrepTap::inside(const Node& cell, Point world) {
    const Node* parent = cell.getParent();
    if (!parent) return false;
    // The cell's position is in its parent's space, so the touch is converted to that space first.
    const Point p = parent->convertToNodeSpace(world);
    const Point centre = cell.getPosition();
    return std::abs(p.x - centre.x) < kHalfWidth && std::abs(p.y - centre.y) < kHalfHeight;
}

bool FightPrepTap::began(const Node& cell, Point world) {
    if (!inside(cell, world)) return false;
    tap_.press(world);
    return true;
}

void FightPrepTap::moved(const Node& cell, Point world) {
    if (inside(cell, world)) tap_.move(world);
}

bool FightPrepTap::ended(const Node& cell, Point world) { return inside(cell, world) && tap_.release(); }

}  // namespace vek
