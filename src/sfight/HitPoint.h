#pragma once
// A place found on a running move: where on the fight line, when, and whether it ends the move.

namespace vek::sfight {

struct HitPoint {
    double x = 0.0;
    double time = 0.0;
    bool zhaoShiFinished = false;
};

}  // namespace vek::sfight
