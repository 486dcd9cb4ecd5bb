/*
 * Decides the board's rules without touching the screen or keeping state: each function works from
 * its arguments alone. Cells are numbered 1 to 25 row by row, while arrays of kinds start at 0,
 * hence the cell - 1 in lookups. In these results cell 0 means no cell. Counts from replies are
 * forced into the int range before they are used.
 */
#include "mining/MineRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vek::mine {

std::string resPath(int kind) {
    switch (kind) {
        case kBlockGrid: return "pic_stone.png";
        case kCopperMineGrid: return "2022.png";
        case kSilverMineGrid: return "2002.png";
        case kGoldMineGrid: return "2023.png";
        case kJadeMineGrid: return "2024.png";
        default: return "";
    }
}

std::optional<int> kindOfGoods(int goodsId) {
    switch (goodsId) {
        case 2002: return kSilverMineGrid;
        case 2022: return kCopperMineGrid;
        case 2023: return kGoldMineGrid;
        case 2024: return kJadeMineGrid;
        default: return std::nullopt;
    }
}

// The remainder by 5 finds the side edges: cell 6 gives 1 and has no left neighbour, cell 10 gives
// 0 and has no right one. Cell 6 thus yields up 1, down 11, right 7.
Neighbours neighboursOf(int cell) {
    Neighbours n;
    if (!onBoard(cell)) return n;
    if (cell - kColumns >= 1) n.up = cell - kColumns;
    if (cell + kColumns <= kCells) n.down = cell + kColumns;
    if (cell % kColumns != 1) n.left = cell - 1;
    if (cell % kColumns != 0) n.right = cell + 1;
    return n;
}

std::vector<int> diagonalsOf(int cell) {
    std::vector<int> out;
    if (!onBoard(cell)) return out;
    // Row and column start at 0 here, so the bounds test stops a diagonal from wrapping round an
    // edge: cell 5 is row 0, column 4 and yields only cell 9.
    const int row = (cell - 1) / kColumns;
    const int column = (cell - 1) % kColumns;
    for (int dr : {-1, 1}) {
        for (int dc : {-1, 1}) {
            const int r = row + dr;
            const int c = column + dc;
            if (r >= 0 && r < kRows && c >= 0 && c < kColumns) out.push_back(r * kColumns + c + 1);
        }
    }
    return out;
}

std::uint32_t boardSeed(long long unixSeconds) {
    std::string digits = std::to_string(unixSeconds < 0 ? -unixSeconds : unixSeconds);
    std::reverse(digits.begin(), digits.end());
    // 1700000123 reversed is 3210000071, which gives 321000. The last digits of the time come
    // first, so boards made seconds apart get different seeds; six digits always fit 32 bits.
    return static_cast<std::uint32_t>(std::stoul(digits.substr(0, 6)));
}

Arrows arrowsFor(int current, const std::array<int, kCells>& kinds) {
    const Neighbours n = neighboursOf(current);
    // The test for 0 must come first, or kinds would be read at index -1. Only a block closes a
    // way; kNotBlockGrid cells stay open.
    auto open = [&kinds](int cell) { return cell != 0 && kinds[cell - 1] != kBlockGrid ? cell : 0; };
    return Arrows{open(n.left), open(n.right), open(n.up), open(n.down)};
}

int clampedCount(ValueRef count) {
    if (!count.isNumber()) return 0;
    const double value = count.asDouble();
    if (std::isnan(value)) return 0;
    // Integers are clamped as integers so that large values do not lose precision in a double.
    if (count.isInt()) {
        const long long whole = count.asInt64();
        return static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
    }
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined; a fraction is cut off towards zero.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int saturatedAdd(int a, int b) {
    // The sum is formed in long long, since an int sum could overflow before the clamp saw it.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

std::optional<DigContent> digEntry(ValueRef digList, int serverStep) {
    if (!digList.isArray() || serverStep < 0 || static_cast<size_t>(serverStep) >= digList.size()) return std::nullopt;
    const ValueRef entry = digList[static_cast<size_t>(serverStep)];
    if (!entry.isObject()) return DigContent{kEmptyGrid, 0};
    // An unknown goods id leaves the kind unset but still passes its count on.
    return DigContent{kindOfGoods(entry["i"].asInt()), clampedCount(entry["c"])};
}

// The two counters move apart: stepping back onto a dug cell raises usedStep only, so the next new
// cell still reads the next unread dig entry.
StepCounters afterMove(StepCounters before, int curPos, int cell, bool dug) {
    StepCounters after = before;
    if (cell != curPos) ++after.usedStep;
    if (dug) ++after.serverStep;
    return after;
}

std::string bubbleKey(int lastDigType) {
    switch (lastDigType) {
        case kCopperMineGrid: return "mine_copper";
        case kSilverMineGrid: return "mine_silver";
        case kGoldMineGrid: return "mine_gold";
        case kJadeMineGrid: return "mine_jade";
        default: return "mine_empty";
    }
}

}  // namespace vek::mine
