#pragma once
// The world map's grid path finder: A* over a grid of tile kinds, each kind with its own step
// cost (SetQulConsumeArray). Eight neighbours; a diagonal step costs the diagonal factor times
// the cost of the cell it enters and never cuts the corner of an off-road cell (any kind
// but 0). A cost, however high, is passable; a kind with no cost is not. The heuristic is the
// octile distance at the lowest cost, which never overestimates, so a path found is a cheapest
// one; ties go to the lower remaining estimate, then to the cell first in row order, so the same
// grid always gives the same path.
//
// The path is trimmed to its bends: the start cell, every cell where the direction changes and
// the end cell. Columns count from the left, rows from the top. The arrays (costs so far,
// parents, the open heap) are kept between calls; a call allocates nothing once they have grown
// to the grid.

#include <cstdint>
#include <vector>

namespace vek {

class aStar {
public:
    static constexpr int kMaxSide = 4096;

    // The cost of kind k is costs[k]; values below 1 count as 1. Only index 0 (the ground
    // costs) is kept.
    void SetQulConsumeArray(int index, const std::vector<int>& costs);
    // A new grid of that many columns and rows, every cell of kind 0; each side within 0..kMaxSide.
    void SetMapSize(int columns, int rows);
    // A cell outside the grid is ignored.
    void SetTile(int column, int row, int kind);
    int getTile(int column, int row) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // Looks for the cheapest path; `mode` is unused (one mode), `diagonal` the factor of a
    // diagonal step (none when not above 0). No path when either end lies outside the grid or
    // on a kind without a cost.
    bool FindQulPathTrim(int startColumn, int startRow, int endColumn, int endRow, int mode, double diagonal);

    // The points of the last path found (none after a failed search), start first.
    int getListSize() const { return static_cast<int>(path_.size()); }
    // Column and row of point i; -1 outside the list.
    int getQulX(int i) const;
    int getQulY(int i) const;

    // The total cost of the last path found, and the cells expanded by the last search.
    double pathCost() const { return pathCost_; }
    int expansions() const { return expansions_; }

private:
    struct Point {
        int column;
        int row;
    };
    // An open cell: its estimated total, and the tie key (the estimate's float bits above the
    // cell index), 16 bytes so that the heap stays small.
    struct Entry {
        double f;
        uint64_t tie;
    };
    static bool later(const Entry& a, const Entry& b);
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    // The cost of entering a cell; below 0 for an impassable kind.
    double costOf(int cell) const;
    double estimate(int column, int row, int endColumn, int endRow, double diagonal) const;
    void trimInto(int endCell);

    std::vector<double> costs_{1.0};
    double lowestCost_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> kinds_;
    // What a search knows of a cell, valid while its stamp is the search's; one record a cell,
    // so that a visit touches one place.
    struct Visit {
        double g = 0;
        int parent = -1;
        uint32_t stamp = 0;
        uint32_t closed = 0;
    };
    std::vector<Visit> visits_;
    uint32_t search_ = 0;
    // The open cells, as two binary heaps searched as one: road cells, and off-road cells, whose
    // dear entries would otherwise crowd the heap every pop works through.
    std::vector<Entry> heap_;
    std::vector<Entry> dearHeap_;
    std::vector<int> raw_;
    std::vector<Point> path_;
    double pathCost_ = 0;
    int expansions_ = 0;
};

}  // namespace vek
