#pragma once
// The player's arena fight records: every row built at once in a paging list four rows high,
// one row a page, opening at the top; a hint below when more than four records are there. A
// row's info button opens the player card of the other party (short name) over the dialog.
// It has no close button: a touch outside the middle of its background closes it.

#include <vector>

#include "arena/ArenaRecordCell.h"
#include "arena/HeldContentDialog.h"
#include "core/host/AutoScrollView.h"

namespace vek {

// In its own namespace: core's FightRecord is the fight scene's record type.
namespace arena {

class FightRecord : public HeldContentDialog {
public:
    static constexpr const char* kLayout = "arena/c_jjc_record.ccbi";
    static constexpr double kRowHeight = 95;
    static constexpr int kRowsShown = 4;
    static constexpr double kListWidth = 600;

    static Ref<FightRecord> create();
    const char* kind() const override { return "FightRecord"; }

    void init(std::vector<ArenaRecord> records);

    const Ref<AutoScrollView>& list() const { return list_; }
    const std::vector<Ref<ArenaRecordCell>>& rows() const { return rows_; }
    const std::vector<ArenaRecord>& records() const { return records_; }

private:
    void onInfo(size_t index);

    std::vector<ArenaRecord> records_;
    Ref<AutoScrollView> list_;
    std::vector<Ref<ArenaRecordCell>> rows_;
};

}  // namespace arena
}  // namespace vek
