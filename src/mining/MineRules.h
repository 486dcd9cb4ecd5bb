#pragma once
// The mining board's rules over plain data: cell kinds, the board geometry, block placement,
// the arrows, the dig list, the run counters and the bubble's text key. The screen
// (MineLayer) only draws what these decide.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek::mine {

// Cell kinds.
inline constexpr int kNotBlockGrid = 99;  // diagonal neighbour of a block: no further block there
inline constexpr int kEmptyGrid = 100;
inline constexpr int kBlockGrid = 101;
inline constexpr int kCopperMineGrid = 102;
inline constexpr int kSilverMineGrid = 103;
inline constexpr int kGoldMineGrid = 104;
inline constexpr int kJadeMineGrid = 105;
inline constexpr int kNoFind = -2;

inline constexpr int kColumns = 5;
inline constexpr int kRows = 5;
inline constexpr int kCells = 25;
inline constexpr int kBlocks = 3;
inline constexpr int kSteps = 10;

inline bool onBoard(int cell) { return cell >= 1 && cell <= kCells; }
inline bool isOre(int kind) { return kind >= kCopperMineGrid && kind <= kJadeMineGrid; }

// The image frame of a kind; empty for a kind without one.
std::string resPath(int kind);
// The ore kind a goods id gives (2022 copper, 2002 silver, 2023 gold, 2024 jade); none otherwise.
std::optional<int> kindOfGoods(int goodsId);

// Neighbours of a cell, 0 where the board ends (no wrap across the left and right edges).
struct Neighbours {
    int up = 0, down = 0, left = 0, right = 0;
};
Neighbours neighboursOf(int cell);
// The cells one row up or down and one column left or right that lie on the board.
std::vector<int> diagonalsOf(int cell);

// The seed of a board: the time's decimal digits reversed, the first six read as a number.
std::uint32_t boardSeed(long long unixSeconds);
// Kinds of the 25 cells (index 0 is cell 1) with three blocks drawn by `draw(low, high)`, a
// cell from low to high - 1. Cell 1 never holds a block; a block's diagonal neighbours get
// kNotBlockGrid so that no two blocks stand diagonally next to each other.
template <class Draw>
std::array<int, kCells> placeBlocks(Draw&& draw) {
    std::array<int, kCells> kinds;
    kinds.fill(kEmptyGrid);
    for (int placed = 0; placed < kBlocks; ++placed) {
        int cell = draw(2, kCells + 1);
        while (!onBoard(cell) || cell == 1 || kinds[cell - 1] != kEmptyGrid) cell = draw(2, kCells + 1);
        kinds[cell - 1] = kBlockGrid;
        for (int diagonal : diagonalsOf(cell)) {
            if (kinds[diagonal - 1] != kBlockGrid) kinds[diagonal - 1] = kNotBlockGrid;
        }
    }
    return kinds;
}

// What the arrows show after a move: per direction the neighbour the arrow stands on, 0 when
// that arrow is removed (no neighbour, or a block there).
struct Arrows {
    int left = 0, right = 0, up = 0, down = 0;
};
Arrows arrowsFor(int current, const std::array<int, kCells>& kinds);

// What the k-th dug cell of a run holds, read from the dig list (the last "goods" received).
struct DigContent {
    std::optional<int> kind;  // none: the cell keeps its kind
    int count = 0;
};
// The entry at `serverStep` + 1; none when the list has no such entry or is not an array. An
// entry that is not an object is an empty cell; counts are clamped to the int range.
std::optional<DigContent> digEntry(ValueRef digList, int serverStep);
// A number of goods read from a reply, clamped to the int range (0 when not a number).
int clampedCount(ValueRef count);
// a + b without leaving the int range.
int saturatedAdd(int a, int b);

// The run's counters for one move onto `cell` (the current cell before it: `curPos`).
struct StepCounters {
    int usedStep = 0;
    int serverStep = 0;
};
StepCounters afterMove(StepCounters before, int curPos, int cell, bool dug);

// The string-table key of the bubble for the last find.
std::string bubbleKey(int lastDigType);

}  // namespace vek::mine
