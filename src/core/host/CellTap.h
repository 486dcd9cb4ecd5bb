#pragma once
// The tap of a cell in a scrolled list that takes its own touches and swallows none. The cell
// hands over only the touches inside it: a press starts a tap, a move more than the drag
// distance from where the press began, along the list's axis, makes it a drag of the list, and
// the release of a press that never dragged is a tap.

#include <cmath>
#include <limits>

#include "host/engine/Geometry.h"

namespace vek {

class CellTap {
public:
    enum class Axis { Horizontal, Vertical };

    CellTap(Axis axis, double dragDistance) : axis_(axis), dragDistance_(dragDistance) {}
    // A tap whose drag rule is the cell's own: moves never drag, the cell calls cancel().
    CellTap() = default;

    void press(Point world) {
        start_ = world;
        armed_ = true;
    }
    void move(Point world) {
        const double along = axis_ == Axis::Vertical ? world.y - start_.y : world.x - start_.x;
        if (std::abs(along) > dragDistance_) armed_ = false;
    }
    // Ends the press: true for a tap.
    bool release() {
        const bool tap = armed_;
        armed_ = false;
        return tap;
    }
    // The press is no tap any more (a drag by the cell's own rule, or a cancelled touch).
    void cancel() { armed_ = false; }

    bool armed() const { return armed_; }
    Point start() const { return start_; }

private:
    Axis axis_ = Axis::Vertical;
    double dragDistance_ = std::numeric_limits<double>::infinity();
    Point start_;
    bool armed_ = false;
};

}  // namespace vek
