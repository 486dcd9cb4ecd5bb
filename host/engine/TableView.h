#pragma once
// A scroll view of rows asked from a data source. reloadData() asks the count, then each
// row's size and cell and lays the cells out in the container: vertically from the top
// (index 0 at the top) or horizontally from the left. Every cell is kept (no reuse); a tap
// (began and ended within 10 points) on a cell calls the touched source.

#include <functional>
#include <vector>

#include "host/engine/ScrollView.h"
#include "host/engine/TableViewCell.h"

namespace vek {

class TableView;

struct TableViewSource {
    std::function<int(TableView&)> cellCount;
    std::function<Size(TableView&, int index)> cellSize;
    std::function<Ref<TableViewCell>(TableView&, int index)> cellAtIndex;
    std::function<void(TableView&, TableViewCell& cell)> cellTouched;
};

class TableView : public ScrollView {
public:
    static Ref<TableView> create(TableViewSource source, Size viewSize);
    const char* kind() const override { return "TableView"; }

    void setSource(TableViewSource source) { source_ = std::move(source); }
    void reloadData();
    // The cell of a row after reloadData; null when out of range.
    Ref<TableViewCell> cellAtIndex(int index) const;
    // No reuse: always null, so sources make a new cell.
    Ref<TableViewCell> dequeueCell() const { return nullptr; }
    int numberOfCells() const { return static_cast<int>(cells_.size()); }
    // Calls the touched source for a row as a tap would; false when out of range.
    bool touchCell(int index);

    void onTouchEnded(const Touch& touch) override;

protected:
    void dropCallbacks() override;

private:
    TableViewSource source_;
    std::vector<Ref<TableViewCell>> cells_;
};

}  // namespace vek
