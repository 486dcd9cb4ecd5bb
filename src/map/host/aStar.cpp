/*
 * Searches a grid for the cheapest route and reduces it to its bends. SetMapSize wipes the tiles,
 * so SetTile calls must follow it, and costs can be set at any time before a search.
 * FindQulPathTrim records cost and parent per cell in visits_, and trimInto walks those parents
 * back from the end to fill path_, which the getters read until the next search or SetMapSize
 * clears it.
 */
#include "map/host/aStar.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vek {

namespace {

constexpr int kMaxKinds = 255;
// costs_ holds at most 255 entries, indexes 0 to 254, so kind 255 can never have a cost and is
// impassable.
constexpr uint8_t kNoKind = 255;
// The four straight steps must stay ahead of the four diagonal ones: the search takes s >= 4 as
// diagonal and stops at 4 when diagonals are off.
constexpr int kSteps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

}  // namespace

void aStar::SetQulConsumeArray(int index, const std::vector<int>& costs) {
    if (index != 0) return;
    costs_.clear();
    for (size_t k = 0; k < costs.size() && k < static_cast<size_t>(kMaxKinds); ++k) {
        costs_.push_back(static_cast<double>(std::max(1, costs[k])));
    }
    // The estimate multiplies by this lowest cost; a higher value could overestimate and lose the
    // cheapest path.
    lowestCost_ = costs_.empty() ? 1.0 : *std::min_element(costs_.begin(), costs_.end());
}

void aStar::SetMapSize(int columns, int rows) {
    columns_ = std::clamp(columns, 0, kMaxSide);
    rows_ = std::clamp(rows, 0, kMaxSide);
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    kinds_.assign(cells, 0);
    // The records only grow, so a smaller grid reuses them. Stamps go back to 0 along with
    // search_, and since the first search uses 1, no old record matches.
    if (visits_.size() < cells) visits_.resize(cells);
    for (Visit& v : visits_) v.stamp = 0;
    search_ = 0;
    path_.clear();
}

void aStar::SetTile(int column, int row, int kind) {
    if (!inside(column, row)) return;
    kinds_[static_cast<size_t>(row) * columns_ + column] =
        kind >= 0 && kind < kMaxKinds ? static_cast<uint8_t>(kind) : kNoKind;
}

int aStar::getTile(int column, int row) const {
    if (!inside(column, row)) return -1;
    return kinds_[static_cast<size_t>(row) * columns_ + column];
}

int aStar::getQulX(int i) const { return i >= 0 && i < getListSize() ? path_[i].column : -1; }
int aStar::getQulY(int i) const { return i >= 0 && i < getListSize() ? path_[i].row : -1; }

// The standard heap functions put the greatest element first; this reversed order brings the
// lowest total to the front.
bool aStar::later(const Entry& a, const Entry& b) { return a.f > b.f || (a.f == b.f && a.tie > b.tie); }

double aStar::costOf(int cell) const {
    const uint8_t kind = kinds_[cell];
    return kind < costs_.size() ? costs_[kind] : -1.0;
}

double aStar::estimate(int column, int row, int endColumn, int endRow, double diagonal) const {
    const int dx = std::abs(column - endColumn);
    const int dy = std::abs(row - endRow);
    if (diagonal > 0 && diagonal < 1) {
        // Diagonal steps cheaper than straight ones: each step gains at most one on either axis.
        return lowestCost_ * diagonal * std::max(dx, dy);
    }
    const int straight = std::abs(dx - dy);
    const int diagonalSteps = std::min(dx, dy);
    // With no diagonal steps (or dearer ones than two straight ones) two straight steps do.
    const double d = diagonal >= 1 ? std::min(diagonal, 2.0) : 2.0;
    // For 5 columns and 2 rows at factor 1.4 and lowest cost 1, this is 3 straight steps plus 2
    // diagonal ones, 3 + 2.8 = 5.8.
    return lowestCost_ * (straight + d * diagonalSteps);
}

bool aStar::FindQulPathTrim(int startColumn, int startRow, int endColumn, int endRow, int /*mode*/, double diagonal) {
    path_.clear();
    pathCost_ = 0;
    expansions_ = 0;
    if (!inside(startColumn, startRow) || !inside(endColumn, endRow)) return false;
    const int start = startRow * columns_ + startColumn;
    const int end = endRow * columns_ + endColumn;
    if (costOf(start) < 0 || costOf(end) < 0) return false;
    const bool diagonals = std::isfinite(diagonal) && diagonal > 0;

    // A new number makes the records of earlier searches count as unseen without clearing the
    // array.
    if (++search_ == 0) {  // the stamps wrapped: start them afresh
        for (Visit& v : visits_) v.stamp = 0;
        search_ = 1;
    }
    heap_.clear();
    dearHeap_.clear();
    // A cell reached again more cheaply gets a second entry instead of a change to the first; its
    // record holds the better cost.
    auto open = [&](int cell, int column, int row, double g, int parent) {
        visits_[cell] = Visit{g, parent, search_, 0};
        const double h = estimate(column, row, endColumn, endRow, diagonal);
        // A non-negative float's bits order as the float does.
        const uint32_t hBits = std::bit_cast<uint32_t>(static_cast<float>(h));
        std::vector<Entry>& into = kinds_[cell] == 0 ? heap_ : dearHeap_;
        // An estimate of 1.0 for cell 7 gives 0x3f80000000000007: comparing the whole key compares
        // the estimate first, then the cell.
        into.push_back(Entry{g + h, (static_cast<uint64_t>(hBits) << 32) | static_cast<uint32_t>(cell)});
        std::push_heap(into.begin(), into.end(), later);
    };
    open(start, startColumn, startRow, 0, -1);

    while (!heap_.empty() || !dearHeap_.empty()) {
        // Takes the better of the two fronts, so the cells come out in the order a single heap
        // would give.
        const bool road = dearHeap_.empty() || (!heap_.empty() && !later(heap_.front(), dearHeap_.front()));
        std::vector<Entry>& from = road ? heap_ : dearHeap_;
        std::pop_heap(from.begin(), from.end(), later);
        const int cell = static_cast<int>(from.back().tie & 0xffffffffu);
        from.pop_back();
        // The estimate is consistent, so a cell's cheapest entry comes out first; later ones
        // for the same cell are stale.
        Visit& here = visits_[cell];
        if (here.closed) continue;
        here.closed = 1;
        ++expansions_;
        if (cell == end) {
            pathCost_ = here.g;
            trimInto(end);
            return true;
        }
        const int column = cell % columns_;
        const int row = cell / columns_;
        for (int s = 0; s < (diagonals ? 8 : 4); ++s) {
            const int nc = column + kSteps[s][0];
            const int nr = row + kSteps[s][1];
            if (!inside(nc, nr)) continue;
            const int next = nr * columns_ + nc;
            const double enter = costOf(next);
            if (enter < 0) continue;
            if (s >= 4) {
                // No corner cutting: both cells beside a diagonal step must be road.
                if (kinds_[row * columns_ + nc] != 0 || kinds_[nr * columns_ + column] != 0) continue;
            }
            const double g = here.g + enter * (s >= 4 ? diagonal : 1.0);
            const Visit& seen = visits_[next];
            // A closed cell is final, and at equal cost the parent found first is kept.
            if (seen.stamp == search_ && (seen.closed || g >= seen.g)) continue;
            open(next, nc, nr, g, cell);
        }
    }
    return false;
}

void aStar::trimInto(int endCell) {
    raw_.clear();
    // The start was opened with parent -1, which ends this loop. The cells come out end first,
    // hence the reversal.
    for (int cell = endCell; cell >= 0; cell = visits_[cell].parent) raw_.push_back(cell);
    std::reverse(raw_.begin(), raw_.end());
    auto at = [&](size_t i) { return Point{raw_[i] % columns_, raw_[i] / columns_}; };
    path_.push_back(at(0));
    for (size_t i = 1; i + 1 < raw_.size(); ++i) {
        const Point a = at(i - 1), b = at(i), c = at(i + 1);
        // For (0,0), (1,0), (2,0), (3,1) the steps are (1,0), (1,0), (1,1), so (1,0) is dropped
        // and (2,0) is kept.
        const bool bend = (b.column - a.column) != (c.column - b.column) || (b.row - a.row) != (c.row - b.row);
        if (bend) path_.push_back(b);
    }
    // When start and end are the same cell the list holds that one point, and the caller sees a
    // path without moves.
    if (raw_.size() > 1) path_.push_back(at(raw_.size() - 1));
}

}  // namespace vek
