#pragma once
// The buff row's decisions: the difference between the icons shown and a new full buff list,
// and the places of slots, entering icons and descriptions.

#include <vector>

namespace vek {

// Slot spacing of a buff row.
inline constexpr double buff_weight = 120.0;

struct BuffEntry {
    int id = 0;
    int seconds = 0;  // whole seconds left
};

struct BuffDiff {
    std::vector<int> removed;        // icons whose id is not in the new list, in row order
    std::vector<BuffEntry> updated;  // ids already on the row: their countdown takes the new value
    std::vector<BuffEntry> added;    // ids new to the row, in list order
};

// `present` are the ids on the row (shown or still entering), in row order; `shown` the ones
// already shown (only those leave). `ids` and `lifes` are the buff record's "bf" and "bfs".
BuffDiff diffBuffs(const std::vector<int>& present, const std::vector<int>& shown, const std::vector<int>& ids,
                   const std::vector<double>& lifes);

// x of slot k: the left row grows to the left, the right row to the right.
double buffSlotX(bool leftRow, int slot);
// Where a new icon starts before it flies to its slot (the middle of the screen).
struct BuffPoint {
    double x = 0.0;
    double y = 0.0;
};
BuffPoint buffEntryPoint(bool leftRow);
// x of a description box in the holder's coordinates: it opens toward the screen's middle.
double buffDescX(bool leftRow);

}  // namespace vek
