#pragma once
// The rival-faction list: asks the server for the rivals (230) every time it opens, lists them
// in a paging view five rows high, lets the player mark one and opens the fight preparation in
// its faction-challenge mode (5) for the marked faction, as this dialog's child.

#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "core/host/AutoScrollView.h"
#include "faction/FactionActivityRules.h"

namespace vek {

class FactionBaishanmenCell;

class FactionBaishanmen : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_activity_2.ccbi";
    static constexpr int kPrepFlag = 5;

    static Ref<FactionBaishanmen> create();
    const char* kind() const override { return "FactionBaishanmen"; }

    void init();
    // args[1]: the row's index (from 1).
    void selectFaction(const Args& args);
    void onFight(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void onListBack(const Args& args);

    const std::vector<RivalFaction>& rows() const { return rows_; }
    const std::vector<Ref<FactionBaishanmenCell>>& cells() const { return cells_; }
    int marked() const { return marked_; }
    Ref<AutoScrollView> view() const { return view_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void buildList();

    Ref<Node> viewBg;
    Ref<AutoScrollView> view_;
    std::vector<RivalFaction> rows_;
    std::vector<Ref<FactionBaishanmenCell>> cells_;
    int marked_ = 0;
};

}  // namespace vek
