#pragma once
// One touch as the dispatcher hands it to handlers.

#include "host/engine/Geometry.h"

namespace vek {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// "began", "moved", "ended", "cancelled": the text a touch callback gets at position 1.
const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int id = 0;
    Point location;  // world (design) points
    Point previous;  // location at the previous phase
    Point start;     // location at "began"
};

}  // namespace vek
