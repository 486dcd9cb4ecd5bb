/*
 * Computes the moves of the hub's fold-out menu and holds the fixed places of its two bars.
 * Nothing is moved here; the caller gets points and durations to apply.
 */
#include "hub/HubLayoutRules.h"

#include "hub/UnlockRules.h"

namespace vek {

std::vector<MenuMove> menuOpenMoves(size_t count, double screenWidth, const std::function<Point(int slot)>& slotPosition) {
    std::vector<MenuMove> moves;
    for (size_t i = 0; i < count; ++i) {
        MenuMove move;
        move.index = i;
        move.slot = menuSlotOf(count, i);
        move.target = slotPosition(move.slot);
        // Start and target share their y, so a button slides in level. The third takes 3 × 0.05 =
        // 0.15 s, so the buttons arrive one after another.
        move.start = Point{screenWidth + 50, move.target.y};
        move.duration = static_cast<double>(i + 1) * kMenuOpenStep;
        moves.push_back(move);
    }
    return moves;
}

MenuClose menuCloseMove(double screenWidth, double currentY) { return MenuClose{Point{screenWidth + 30, currentY}}; }

const std::vector<Point>& leftBarPlaces() {
    static const std::vector<Point> places{{260, 539}, {330, 539}, {400, 539}, {470, 539}};
    return places;
}

const std::vector<Point>& rightBarPlaces() {
    // Filled from right to left with uneven gaps (80, 70, 75), so the places are listed; the
    // list's length limits the buttons shown.
    static const std::vector<Point> places{{915, 590}, {835, 590}, {765, 590}, {695, 590}, {625, 590}, {550, 590}};
    return places;
}

}  // namespace vek
