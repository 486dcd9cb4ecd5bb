#pragma once
// The tap of a grid cell in the preparation editors: only points strictly inside the box of
// 47 points left and right and 46 up and down from the cell's position point count; a move
// inside the box more than 15 points above or below where the touch began makes it a drag of
// the list, and a touch that ends inside the box without dragging is a tap.

#include "core/host/CellTap.h"
#include "host/engine/Node.h"

namespace vek {

class FightPrepTap {
public:
    static constexpr double kHalfWidth = 47;
    static constexpr double kHalfHeight = 46;
    static constexpr double kDragDistance = 15;

    // True when the touch begins inside the cell's box (the cell takes it).
    bool began(const Node& cell, Point world);
    void moved(const Node& cell, Point world);
    // True for a tap.
    bool ended(const Node& cell, Point world);

    static bool inside(const Node& cell, Point world);

private:
    CellTap tap_{CellTap::Axis::Vertical, kDragDistance};
};

}  // namespace vek
