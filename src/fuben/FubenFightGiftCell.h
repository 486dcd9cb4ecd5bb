/*
 * Declares a cell that is filled once through init() and keeps its own copy of the goods entry,
 * which getGoods() returns by reference.
 */
#pragma once
// One goods row of the dungeon result: picture, name and count.

#include "core/base/CCBICellBase.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class FubenFightGiftCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "fightResult/c_zlp_bar.ccbi";

    static Ref<FubenFightGiftCell> create();
    const char* kind() const override { return "FubenFightGiftCell"; }

    // Loads the layout itself, so it must run before the row can show anything; create() leaves
    // the entry empty.
    void init(const GoodsEntry& goods);
    const GoodsEntry& getGoods() const { return goods_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> pic;
    Ref<Label> name;
    Ref<Label> count;
    GoodsEntry goods_;
};

}  // namespace vek
