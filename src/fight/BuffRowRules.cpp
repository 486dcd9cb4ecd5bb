/*
 * Splits a new full buff list into icons to remove, countdowns to refresh and icons to add, and
 * gives the mirrored positions of the left and right rows, working on plain ids and numbers only.
 */
#include "fight/BuffRowRules.h"

#include <algorithm>

namespace vek {

namespace {
bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

BuffDiff diffBuffs(const std::vector<int>& present, const std::vector<int>& shown, const std::vector<int>& ids,
                   const std::vector<double>& lifes) {
    BuffDiff diff;
    for (int id : shown) {
        if (!contains(ids, id)) diff.removed.push_back(id);
    }
    std::vector<int> seen;
    for (size_t k = 0; k < ids.size(); ++k) {
        const int id = ids[k];
        // Ids beyond the end of `lifes` get 0 seconds; fractions are cut, so 7.9 becomes 7.
        const int life = k < lifes.size() ? static_cast<int>(lifes[k]) : 0;
        // {5, 5} on an empty row gives one added and one updated entry.
        if (contains(present, id) || contains(seen, id)) {
            diff.updated.push_back({id, life});
        } else {
            diff.added.push_back({id, life});
            seen.push_back(id);
        }
    }
    return diff;
}

double buffSlotX(bool leftRow, int slot) { return (leftRow ? -buff_weight : buff_weight) * slot; }

BuffPoint buffEntryPoint(bool leftRow) { return leftRow ? BuffPoint{345, -185} : BuffPoint{-335, -185}; }

double buffDescX(bool leftRow) { return leftRow ? 400.0 : -400.0; }

}  // namespace vek
