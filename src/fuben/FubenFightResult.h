#pragma once
// The dungeon's fight-result dialog: the shared result look, then the experience and copper
// gained as plain numbers and one row per dropped goods, placed under the health-bar frame
// whether the fight was won or lost. It records the outcome for the return road.

#include <vector>

#include "core/widgets/KaiFuGoodsCell.h"
#include "fight/FightResultLook.h"
#include "fuben/FubenFightGiftCell.h"

namespace vek {

class FubenFightResult : public FightResultLook {
public:
    static Ref<FubenFightResult> create();
    const char* kind() const override { return "FubenFightResult"; }

    void init(ValueRef record);

    const std::vector<Ref<FubenFightGiftCell>>& giftRows() const { return rows_; }

private:
    std::vector<Ref<FubenFightGiftCell>> rows_;
};

}  // namespace vek
