#pragma once
// One row of a TableView; knows its index.

#include "host/engine/Node.h"

namespace vek {

class TableViewCell : public Node {
public:
    static Ref<TableViewCell> create();
    const char* kind() const override { return "TableViewCell"; }
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }

private:
    int idx_ = -1;
};

}  // namespace vek
