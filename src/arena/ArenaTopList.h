#pragma once
// The arena top list: a vertical list five rows high, its rows added one at a time 0.01 s
// apart from the top (a list taken off the scene waits and goes on when shown again); a hint
// below when more than six entries are there. A row's info button opens the player card (the
// name as received) over the list. The close button or a touch outside the background closes
// it.

#include <vector>

#include "arena/ArenaTopCell.h"
#include "arena/HeldContentDialog.h"
#include "host/engine/ScrollView.h"

namespace vek {

class ArenaTopList : public HeldContentDialog {
public:
    static constexpr const char* kLayout = "arena/c_jjc_phb.ccbi";
    static constexpr double kViewHeight = 475;
    static constexpr double kRowStep = 0.01;
    static constexpr size_t kHintAbove = 6;

    static Ref<ArenaTopList> create();
    const char* kind() const override { return "ArenaTopList"; }

    void init(std::vector<ArenaPlayer> entries);
    void onExit(const Args& args = {});
    // Adds the next row; false when every entry has its row.
    bool addRow();

    const Ref<ScrollView>& list() const { return list_; }
    const std::vector<Ref<ArenaTopCell>>& rows() const { return rows_; }
    size_t entryCount() const { return entries_.size(); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onStep(const Args& args);
    void onInfo(size_t index);

    std::vector<ArenaPlayer> entries_;
    Ref<ScrollView> list_;
    std::vector<Ref<ArenaTopCell>> rows_;
    double nextTop_ = 0;  // the top of the next row in the list's content
    uint64_t timer_ = 0;
};

}  // namespace vek
