#pragma once
// The full server list over the login layer: every server with its maintenance or
// not-yet-open mark and the account's role on it, and the last server entered. Choosing one
// returns to a new start panel.

#include <optional>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/TableView.h"
#include "host/engine/TableViewCell.h"

namespace vek {

class AllServerLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "serverlist/c_serverList2.ccbi";
    static constexpr const char* kRowLayout = "serverlist/c_serverbg2.ccbi";
    static constexpr int kTag = 99;
    static constexpr int kTouchPriority = -127;
    static constexpr int kTableTag = 1;
    static constexpr int kRowTag = 1;
    static constexpr int kRowLabelTag = 1;
    static constexpr int kRowBadgeTag = 2;

    static Ref<AllServerLayer> create();
    void init();
    void toGetAllServer();

    const std::optional<Value>& allServerListData() const { return allServerListData_; }
    // Closes the list and shows the start panel of the server chosen before.
    void leaveForStartPanel();

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> allServers;
    Ref<Node> lastServer;

    void onGetAllServer(const Args& args);
    void createTabView(size_t rows);
    void onLast(const Args& args);

    std::optional<Value> allServerListData_;
    int repeats_ = 0;
};

// Fills row `idx` (from 0) of a cell of the full list; `isNewCell` for a cell built now.
void AllServerLayer_tableCellAtIndex(TableView& tableView, const Ref<TableViewCell>& cell, int idx, bool isNewCell);
// A touched row of the full list; its index is the cell's getIdx().
void AllServerLayer_tableCellTouched(TableView& tableView, TableViewCell& cell);

}  // namespace vek
