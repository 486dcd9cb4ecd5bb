// The world map's path finder: cheapest paths (checked against a plain Dijkstra over the same
// step rules), the trimmed list from start to end, the corner rule, dear but passable cells,
// and the refusals for cells outside the grid.

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "map/host/aStar.h"

namespace vek {
namespace {

// A corner step costs 1.4 straight ones: dearer than one, cheaper than the two it replaces.
constexpr double kDiagonal = 1.4;
// Indexed by tile kind: 0 is road, 1 to 3 are dear but passable, and a kind past 3 has no entry.
// The grids here have at most 225 cells, so a way round by road costs less than entering one dear
// cell.
const std::vector<int> kCosts{1, 10001, 10001, 10001};

// A grid from rows of text: '.' road (kind 0), '#' off the road (kind 1).
aStar gridOf(const std::vector<std::string>& rows) {
    aStar star;
    star.SetQulConsumeArray(0, kCosts);
    // The width comes from the first row, so the text needs at least one row and the rows should
    // be equally long.
    star.SetMapSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        // Columns are x and rows are y, so the character at rows[r][c] goes to SetTile(c, r).
        // Anything other than '#' becomes road.
        for (size_t c = 0; c < rows[r].size(); ++c) star.SetTile(int(c), int(r), rows[r][c] == '#' ? 1 : 0);
    }
    return star;
}

// Copies the finder's list into (column, row) pairs, start first, so that a result can be kept
// while the same finder searches again. After a refused search it is empty.
std::vector<std::pair<int, int>> pathOf(const aStar& star) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < star.getListSize(); ++i) out.emplace_back(star.getQulX(i), star.getQulY(i));
    return out;
}

// The cheapest cost by Dijkstra with the finder's step rules; negative when unreachable.
double dijkstra(const aStar& star, int sc, int sr, int ec, int er, double diagonal) {
    const int w = star.columns(), h = star.rows();
    std::vector<double> best(size_t(w) * h, INFINITY);
    using Item = std::pair<double, int>;
    // std::greater turns the queue into a min-heap: the cheapest entry is on top, and equal costs
    // go by the lower cell index.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // The start is free because a cell is paid for on entering it, so a search from a cell to
    // itself costs 0.
    best[sr * w + sc] = 0;
    open.push({0, sr * w + sc});
    // The four straight steps must come before the four diagonal ones, since the loop below tells
    // them apart by s >= 4.
    const int steps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    while (!open.empty()) {
        auto [d, cell] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, and its older entries stay
        // in the queue. They are skipped here by their higher cost.
        if (d > best[cell]) continue;
        const int c = cell % w, r = cell / w;
        // Step costs are positive, so the first time the end comes off the queue its cost is
        // final.
        if (c == ec && r == er) return d;
        for (int s = 0; s < 8; ++s) {
            const int nc = c + steps[s][0], nr = r + steps[s][1];
            // Must come before the tile reads: getTile gives -1 outside the grid, which cannot
            // index kCosts.
            if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
            // The corner rule: a diagonal needs road on both cells beside it. From (0,0) to (1,1)
            // these are (1,0) and (0,1); the target itself may be dear.
            if (s >= 4 && (star.getTile(nc, r) != 0 || star.getTile(c, nr) != 0)) continue;
            // The factor multiplies the entered cell's cost, so a diagonal onto a dear cell costs
            // 10001 * 1.4 = 14001.4, against 10001 for a straight step onto it.
            const double step = kCosts[star.getTile(nc, nr)] * (s >= 4 ? diagonal : 1.0);
            if (d + step < best[nr * w + nc]) {
                best[nr * w + nc] = d + step;
                open.push({d + step, nr * w + nc});
            }
        }
    }
    return -1;
}

// The cost of walking a trimmed path leg by leg (each leg straight or diagonal).
double walkedCost(const aStar& star, double diagonal) {
    double cost = 0;
    for (int i = 1; i < star.getListSize(); ++i) {
        int c = star.getQulX(i - 1), r = star.getQulY(i - 1);
        // Gives the sign of the leg, -1, 0 or 1, so that the walk below moves one cell at a time:
        // from column 2 to column 8 it is 1.
        const int dc = (star.getQulX(i) > c) - (star.getQulX(i) < c);
        const int dr = (star.getQulY(i) > r) - (star.getQulY(i) < r);
        const int lc = std::abs(star.getQulX(i) - c), lr = std::abs(star.getQulY(i) - r);
        EXPECT_TRUE(lc == 0 || lr == 0 || lc == lr) << "a leg is straight or diagonal";
        // EXPECT_TRUE records the failure and carries on, and an ASSERT cannot be used in a
        // function that returns a value. Without this return a leg from (0,0) to (2,1) would step
        // past its end, as the two coordinates never match together.
        if (!(lc == 0 || lr == 0 || lc == lr)) return -1;
        while (c != star.getQulX(i) || r != star.getQulY(i)) {
            c += dc;
            r += dr;
            cost += kCosts[star.getTile(c, r)] * (dc != 0 && dr != 0 ? diagonal : 1.0);
        }
    }
    return cost;
}

// Costs are compared, not cells, because several paths can share the cheapest cost. The finder's
// own figure and the cost of walking its list are both held against Dijkstra, so a wrong sum and a
// wrong list each show up.
TEST(AStar, FindsAsCheapAPathAsDijkstraOnRandomGridsAndItsLegsCostWhatItSays) {
    // With a fixed seed, mt19937 gives the same numbers everywhere. Taking remainders rather than
    // a library distribution keeps the grids the same too.
    std::mt19937 draw(20261227);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        // Sides run from 2 to 15 cells.
        const int w = 2 + int(draw() % 14), h = 2 + int(draw() % 14);
        aStar star;
        star.SetQulConsumeArray(0, kCosts);
        star.SetMapSize(w, h);
        for (int r = 0; r < h; ++r) {
            // About three cells in ten become kind 1, 2 or 3. The second draw happens just for
            // those.
            for (int c = 0; c < w; ++c) star.SetTile(c, r, draw() % 100 < 30 ? 1 + int(draw() % 3) : 0);
        }
        // Start and end may coincide or lie on dear cells.
        const int sc = int(draw() % w), sr = int(draw() % h), ec = int(draw() % w), er = int(draw() % h);
        // The world map's factor, and factors that make diagonals cheap or not worth taking.
        const double diagonal = round % 5 == 3 ? 0.7 : round % 5 == 4 ? 2.5 : kDiagonal;
        // At 0.7 a diagonal is cheaper than one straight step. At 2.5 it does not pay: the corner
        // rule leaves two straight steps open at 1 plus the target's cost, so 2 against 2.5 on
        // road.
        const double expected = dijkstra(star, sc, sr, ec, er, diagonal);
        ASSERT_TRUE(star.FindQulPathTrim(sc, sr, ec, er, 0, diagonal)) << "every cell is passable";
        ++found;
        EXPECT_NEAR(star.pathCost(), expected, 1e-6) << "round " << round;
        // One point is enough: when start and end coincide, the first and last entries are the
        // same.
        ASSERT_GE(star.getListSize(), 1);
        EXPECT_EQ(star.getQulX(0), sc);
        EXPECT_EQ(star.getQulY(0), sr);
        EXPECT_EQ(star.getQulX(star.getListSize() - 1), ec);
        EXPECT_EQ(star.getQulY(star.getListSize() - 1), er);
        EXPECT_NEAR(walkedCost(star, diagonal), expected, 1e-6) << "round " << round;
    }
    EXPECT_EQ(found, 300);
}

TEST(AStar, TrimsThePathToItsBendsKeepingStartAndEnd) {
    aStar star = gridOf({
        "..........",
        "########.#",
        "########.#",
        "########..",
    });
    ASSERT_TRUE(star.FindQulPathTrim(0, 0, 9, 3, 0, kDiagonal));
    // Along the top row, down the column at 8 (no corner cut at (7,0)/(8,1)), then right.
    EXPECT_EQ(pathOf(star), (std::vector<std::pair<int, int>>{{0, 0}, {8, 0}, {8, 3}, {9, 3}}));
    // Eight steps along the top, three down and one right. The diagonal from (8,2) to (9,3) is
    // barred because (9,2) is off the road.
    EXPECT_NEAR(star.pathCost(), 12, 1e-9);

    ASSERT_TRUE(star.FindQulPathTrim(3, 0, 3, 0, 0, kDiagonal));
    EXPECT_EQ(pathOf(star), (std::vector<std::pair<int, int>>{{3, 0}})) << "start and end in one cell";
}

TEST(AStar, TakesOpenDiagonalsButNeverCutsTheCornerOfAnOffRoadCell) {
    aStar open = gridOf({"...", "...", "..."});
    ASSERT_TRUE(open.FindQulPathTrim(0, 0, 2, 2, 0, kDiagonal));
    EXPECT_EQ(pathOf(open), (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));
    // Two diagonals cost 2.8 where four straight steps would cost 4. The cell between them, (1,1),
    // is no bend and so is trimmed.
    EXPECT_NEAR(open.pathCost(), 2 * kDiagonal, 1e-9);

    // The direct diagonal has the off-road cell (1,0) beside it. Going down and then right costs
    // 2.
    aStar corner = gridOf({".#", ".."});
    ASSERT_TRUE(corner.FindQulPathTrim(0, 0, 1, 1, 0, kDiagonal));
    EXPECT_EQ(pathOf(corner), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}}));

    aStar none = gridOf({"...", "...", "..."});
    ASSERT_TRUE(none.FindQulPathTrim(0, 0, 2, 2, 0, 0)) << "no diagonal factor: straight steps only";
    // A factor of 0 bars diagonals instead of making them free. Six straight routes share the cost
    // of 4, so the cells are not compared.
    EXPECT_NEAR(none.pathCost(), 4, 1e-9);
}

TEST(AStar, ReachesACellOffTheRoadAtItsHighCostAndCrossesAGapOnlyWhenThereIsNoWayRound) {
    aStar star = gridOf({
        "....#",
        "###.#",
        "....#",
    });
    ASSERT_TRUE(star.FindQulPathTrim(0, 0, 4, 2, 0, kDiagonal));
    EXPECT_NEAR(star.pathCost(), 10001 + 5, 1e-6) << "the road to (3,2), then one dear step";

    aStar wall = gridOf({"..#..", "..#..", "..#.."});
    ASSERT_TRUE(wall.FindQulPathTrim(0, 1, 4, 1, 0, kDiagonal));
    // Column 2 is dear from top to bottom, so it has to be entered once: 1 + 10001 + 1 + 1 along
    // the middle row.
    EXPECT_NEAR(wall.pathCost(), 10001 + 3, 1e-6);
}

TEST(AStar, CellsOutsideTheGridGiveNoPathAndLeaveNoList) {
    aStar star = gridOf({"...", "..."});
    // Leaves a filled list behind, so the zero sizes below show that a refusal clears the earlier
    // result.
    ASSERT_TRUE(star.FindQulPathTrim(0, 0, 2, 1, 0, kDiagonal));
    struct Case {
        int sc, sr, ec, er;
    };
    // The grid is 3 wide and 2 high. The first six cases break one bound with one point; the last
    // has an end that is negative both ways.
    for (const Case& c : {Case{-1, 0, 1, 1}, Case{0, -1, 1, 1}, Case{3, 0, 1, 1}, Case{0, 2, 1, 1},
                          Case{0, 0, 3, 1}, Case{0, 0, 1, 2}, Case{0, 0, -5, -5}}) {
        EXPECT_FALSE(star.FindQulPathTrim(c.sc, c.sr, c.ec, c.er, 0, kDiagonal));
        EXPECT_EQ(star.getListSize(), 0);
    }
    // With the list empty, index 0 is already past its end and reads as -1.
    EXPECT_EQ(star.getQulX(0), -1);

    star.SetTile(9, 9, 0);  // outside: ignored
    EXPECT_EQ(star.getTile(9, 9), -1);

    aStar empty;
    EXPECT_FALSE(empty.FindQulPathTrim(0, 0, 0, 0, 0, kDiagonal)) << "no grid";

    aStar noCost = gridOf({"...", "..."});
    noCost.SetTile(2, 1, 7);  // a kind without a cost cannot be entered
    EXPECT_FALSE(noCost.FindQulPathTrim(0, 0, 2, 1, 0, kDiagonal));
}

TEST(AStar, TheSameGridGivesTheSamePathAndASecondSearchForgetsTheFirst) {
    // From (0,0) to (5,2) takes two diagonals and three straight steps, 5.8 in all, and on open
    // ground their order is free. Comparing whole lists therefore also pins how the finder settles
    // ties.
    aStar star = gridOf({"......", "......", "......", "......"});
    ASSERT_TRUE(star.FindQulPathTrim(0, 0, 5, 2, 0, kDiagonal));
    const auto first = pathOf(star);
    ASSERT_TRUE(star.FindQulPathTrim(5, 3, 0, 3, 0, kDiagonal));
    EXPECT_EQ(pathOf(star), (std::vector<std::pair<int, int>>{{5, 3}, {0, 3}}));
    ASSERT_TRUE(star.FindQulPathTrim(0, 0, 5, 2, 0, kDiagonal));
    EXPECT_EQ(pathOf(star), first);
}

}  // namespace
}  // namespace vek
