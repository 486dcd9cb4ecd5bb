#pragma once
// Where the hub puts its buttons and how long they take to get there: the fold-out menu's slots
// and moves, and the two side bars.

#include <cstddef>
#include <functional>
#include <vector>

#include "host/engine/Geometry.h"

namespace vek {

// One button's move when the menu folds.
struct MenuMove {
    size_t index = 0;      // 0-based place in the menu list
    int slot = 0;          // menu slot it belongs to
    Point start;          // where it is put before moving (opening only)
    Point target;
    double duration = 0.0;
};

inline constexpr double kMenuOpenStep = 0.05;    // the i-th button takes i steps
inline constexpr double kMenuCloseTime = 0.1;
inline constexpr double kMenuArrangeTime = 0.3;  // a new button arrives
inline constexpr double kChatStripTime = 0.2;
inline constexpr Point kChatStripShown{210, 53};
inline constexpr Point kChatStripHidden{210, -50};
inline constexpr Point kButtonsShown{0, 0};
inline constexpr Point kButtonsHidden{0, -640};

// Opening: every button starts right of the screen at its slot's height and moves to its slot,
// the i-th (from 1) in i × 0.05 s. `slotPosition(slot)` gives a slot node's position.
std::vector<MenuMove> menuOpenMoves(size_t count, double screenWidth, const std::function<Point(int slot)>& slotPosition);

// Closing: every button moves right of the screen at its current height.
struct MenuClose {
    Point target;
    double duration = kMenuCloseTime;
};
MenuClose menuCloseMove(double screenWidth, double currentY);

// Bars: the first buttons in ascending "pos" show at these places, the others stay hidden.
const std::vector<Point>& leftBarPlaces();
const std::vector<Point>& rightBarPlaces();

}  // namespace vek

