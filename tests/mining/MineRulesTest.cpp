/*
 * Checks the rules of a 5 by 5 mine board whose cells are numbered 1 to 25, row by row from the
 * top left, with 0 standing for no cell. Geometry comes first, since block placement and arrows
 * are judged against it; then the dig list that supplies finds, and the counters and records that
 * follow a player's moves. Kind arrays are indexed from zero, so cell n sits at n - 1. Tests share
 * no state, but within the last one the order of moves matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <set>

#include "mining/MineInfo.h"
#include "mining/MineRules.h"
#include "testkit/NetKit.h"

namespace vek::mine {
namespace {

TEST(MineRules, NeighboursStopAtEveryEdge) {
    struct Case {
        int cell;
        Neighbours expected;
    };
    // Covers corners, edge middles and inner cells. Cell 5 has right 0 although 6 is the next
    // number, because 6 starts the next row. The invalid cells 0 and 26 must give four zeros.
    const Case cases[] = {
        {1, {0, 6, 0, 2}},   {5, {0, 10, 4, 0}},   {21, {16, 0, 0, 22}}, {25, {20, 0, 24, 0}},
        {6, {1, 11, 0, 7}},  {10, {5, 15, 9, 0}},  {13, {8, 18, 12, 14}}, {3, {0, 8, 2, 4}},
        {23, {18, 0, 22, 24}}, {0, {0, 0, 0, 0}}, {26, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Neighbours n = neighboursOf(c.cell);
        EXPECT_EQ(n.up, c.expected.up) << c.cell;
        EXPECT_EQ(n.down, c.expected.down) << c.cell;
        EXPECT_EQ(n.left, c.expected.left) << c.cell;
        EXPECT_EQ(n.right, c.expected.right) << c.cell;
    }
    // Vector equality also fixes the order: diagonals come out in ascending cell number.
    EXPECT_EQ(diagonalsOf(1), (std::vector<int>{7}));
    EXPECT_EQ(diagonalsOf(6), (std::vector<int>{2, 12}));
    EXPECT_EQ(diagonalsOf(10), (std::vector<int>{4, 14}));
    EXPECT_EQ(diagonalsOf(13), (std::vector<int>{7, 9, 17, 19}));
}

TEST(MineRules, SeedReadsTheFirstSixReversedDigits) {
    EXPECT_EQ(boardSeed(1766780000), 87u);  // "0000876671"
    // 1234567 reversed is 7654321, and its first six digits give 765432. Shorter numbers use the
    // digits they have.
    EXPECT_EQ(boardSeed(1234567), 765432u);
    EXPECT_EQ(boardSeed(42), 24u);
    EXPECT_EQ(boardSeed(0), 0u);
}

TEST(MineRules, BlocksNeverOnCellOneNeverDiagonalNeverAcrossTheEdges) {
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        std::mt19937 generator(seed);
        // The callback's upper bound is exclusive while the distribution's is inclusive, hence
        // high - 1. The caller must pass low < high.
        const auto kinds = placeBlocks([&generator](int low, int high) {
            return std::uniform_int_distribution<int>(low, high - 1)(generator);
        });
        ASSERT_NE(kinds[0], kBlockGrid) << seed;
        // expectedFree gathers the diagonal cells of the blocks, worked out here without
        // diagonalsOf so that the two calculations stay independent.
        std::set<int> blocks, expectedFree;
        for (int cell = 1; cell <= kCells; ++cell) {
            if (kinds[cell - 1] == kBlockGrid) blocks.insert(cell);
        }
        ASSERT_EQ(blocks.size(), 3u) << seed;
        for (int block : blocks) {
            const int row = (block - 1) / 5, column = (block - 1) % 5;
            for (int other : blocks) {
                const int r = (other - 1) / 5, c = (other - 1) % 5;
                // A block compared with itself has row and column differences of 0, so it passes.
                ASSERT_FALSE(std::abs(r - row) == 1 && std::abs(c - column) == 1) << seed << ": " << block << ", " << other;
            }
            for (int dr : {-1, 1}) {
                for (int dc : {-1, 1}) {
                    // Rows and columns are checked apart: cell 5's right is not cell 6.
                    if (row + dr >= 0 && row + dr < 5 && column + dc >= 0 && column + dc < 5) {
                        // Block 13 is row 2, column 2 and yields 7, 9, 17 and 19.
                        expectedFree.insert((row + dr) * 5 + column + dc + 1);
                    }
                }
            }
        }
        for (int cell = 1; cell <= kCells; ++cell) {
            const int kind = kinds[cell - 1];
            if (kind == kBlockGrid) continue;
            ASSERT_EQ(kind, expectedFree.count(cell) ? kNotBlockGrid : kEmptyGrid) << seed << " cell " << cell;
        }
    }
}

TEST(MineRules, ArrowsSkipBlocksAndEdges) {
    std::array<int, kCells> kinds;
    kinds.fill(kEmptyGrid);
    // Cell 2 is right of cell 1 and above cell 7, so one block closes an arrow in both checks
    // below.
    kinds[1] = kBlockGrid;  // cell 2
    const Arrows fromOne = arrowsFor(1, kinds);
    EXPECT_EQ(fromOne.left, 0);
    EXPECT_EQ(fromOne.up, 0);
    EXPECT_EQ(fromOne.right, 0);
    EXPECT_EQ(fromOne.down, 6);
    const Arrows fromSeven = arrowsFor(7, kinds);
    EXPECT_EQ(fromSeven.up, 0);
    EXPECT_EQ(fromSeven.left, 6);
    EXPECT_EQ(fromSeven.right, 8);
    EXPECT_EQ(fromSeven.down, 12);
}

TEST(MineRules, DigListEntries) {
    const Value list = testkit::json(R"([{"i": 2023, "c": 3}, {"i": 2002, "c": 1}, {"i": 2022, "c": 5},
        {"i": 2024, "c": 2}, {"i": 1001, "c": 7}, 17, {"i": 2022, "c": 1e40}, {"i": 2022, "c": -99999999999},
        {"i": 2022, "c": "9"}])");
    struct Case {
        int serverStep;
        std::optional<int> kind;
        int count;
    };
    // An unknown id keeps its count but has no kind, an entry that is not an object reads as an
    // empty grid with 0, numbers beyond int clamp to its limits, and a count given as text reads
    // as 0.
    const Case cases[] = {
        {0, kGoldMineGrid, 3},   {1, kSilverMineGrid, 1},  {2, kCopperMineGrid, 5},
        {3, kJadeMineGrid, 2},   {4, std::nullopt, 7},     {5, kEmptyGrid, 0},
        {6, kCopperMineGrid, INT_MAX}, {7, kCopperMineGrid, INT_MIN}, {8, kCopperMineGrid, 0},
    };
    for (const Case& c : cases) {
        const auto entry = digEntry(list, c.serverStep);
        ASSERT_TRUE(entry) << c.serverStep;
        EXPECT_EQ(entry->kind, c.kind) << c.serverStep;
        EXPECT_EQ(entry->count, c.count) << c.serverStep;
    }
    // The list has nine entries, so index 9 is just past the end. No entry at all differs from an
    // entry without a kind.
    EXPECT_FALSE(digEntry(list, 9));
    EXPECT_FALSE(digEntry(list, -1));
    EXPECT_FALSE(digEntry(testkit::json(R"({"i": 2023, "c": 3})"), 0));
    EXPECT_EQ(saturatedAdd(INT_MAX, 5), INT_MAX);
    EXPECT_EQ(saturatedAdd(INT_MIN, -5), INT_MIN);
}

TEST(MineRules, CountersBubbleAndRecords) {
    // First entry at cell 1 from off the board: a step and a dig.
    StepCounters c = afterMove({0, 0}, -1, 1, true);
    EXPECT_EQ(c.usedStep, 1);
    EXPECT_EQ(c.serverStep, 1);
    c = afterMove(c, 1, 2, false);  // onto a dug cell: a step, no dig
    EXPECT_EQ(c.usedStep, 2);
    EXPECT_EQ(c.serverStep, 1);
    c = afterMove(c, 2, 2, false);  // standing still uses nothing
    EXPECT_EQ(c.usedStep, 2);

    EXPECT_EQ(bubbleKey(kNoFind), "mine_empty");
    EXPECT_EQ(bubbleKey(kCopperMineGrid), "mine_copper");
    EXPECT_EQ(bubbleKey(kSilverMineGrid), "mine_silver");
    EXPECT_EQ(bubbleKey(kGoldMineGrid), "mine_gold");
    EXPECT_EQ(bubbleKey(kJadeMineGrid), "mine_jade");

    // Each field starts away from its reset value, so a field that reset leaves alone shows up.
    // The block in mapData must survive, since reset clears progress and not the layout.
    MineMapInfo board;
    board.usedStep = 4;
    board.curPos = 7;
    board.goldMine = 3;
    board.lastDigType = kGoldMineGrid;
    board.serverStep = 3;
    board.mapData[0].type = kBlockGrid;
    // Ten steps in all: 10 - 4 leaves 6.
    EXPECT_EQ(board.getLeaveStep(), 6);
    board.reset();
    EXPECT_EQ(board.getLeaveStep(), 10);
    EXPECT_EQ(board.curPos, -1);
    EXPECT_EQ(board.goldMine, 0);
    EXPECT_EQ(board.lastDigType, kNoFind);
    EXPECT_EQ(board.serverStep, 0);
    EXPECT_EQ(board.mapData[0].type, kBlockGrid);
    EXPECT_EQ(board.cell(0), nullptr);
    EXPECT_EQ(board.cell(26), nullptr);

    MineInfo cell;
    cell.type = kBlockGrid;
    // Both flags stay set for both kinds, so only the kind decides the different answers.
    cell.bDig = cell.bNext = true;
    EXPECT_FALSE(cell.canPass());
    EXPECT_FALSE(cell.canDig());
    EXPECT_EQ(cell.getResPath(), "pic_stone.png");
    cell.type = kNotBlockGrid;
    EXPECT_TRUE(cell.canPass());
    EXPECT_TRUE(cell.canDig());
    EXPECT_EQ(cell.getResPath(), "");
}

}  // namespace
}  // namespace vek::mine
