/*
 * Fills the result dialog from one fight record: the shared look first, then the gains and a row
 * for each goods entry, and last the outcome stored in GlobalData for later screens.
 */
#include "fuben/FubenFightResult.h"

#include "core/GlobalData.h"
#include "fuben/FubenRules.h"

namespace vek {

Ref<FubenFightResult> FubenFightResult::create() { return makeScreen<FubenFightResult>(); }

void FubenFightResult::init(ValueRef record) {
    showLook(fightResultSummaryOf(record["fType"].asInt(0), record));
    if (exp) exp->setString(std::to_string(record["exp"].asInt(0)));
    if (money) money->setString(std::to_string(record["money"].asInt(0)));

    const std::vector<GoodsEntry> goods = fuben::goodsListOf(record["props"]);
    const Point frame = hpPic ? hpPic->getPosition() : Point{};
    const int n = static_cast<int>(goods.size());
    // The row number k counts from 1 for resultRowPosition(), hence k - 1 into the list. An empty
    // list adds no rows.
    for (int k = 1; k <= n; ++k) {
        Ref<FubenFightGiftCell> row = FubenFightGiftCell::create();
        row->init(goods[static_cast<size_t>(k - 1)]);
        row->setPosition(fuben::resultRowPosition(frame, k, n));
        addChild(row);
        rows_.push_back(row);
    }
    GlobalData::getInstance().setFubenIsSuccess(resultList.won());
}

}  // namespace vek
