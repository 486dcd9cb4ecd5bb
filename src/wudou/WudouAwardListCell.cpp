/*
 * Lays out one reward band from left to right. init loads the layout and has to run before
 * setData, which appends its cells and so is meant for one call per row.
 */
#include "wudou/WudouAwardListCell.h"

#include "host/ui/VekDialogLayer.h"

namespace vek {

Ref<WudouAwardListCell> WudouAwardListCell::create() { return makeScreen<WudouAwardListCell>(); }

void WudouAwardListCell::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("num", num);
}

void WudouAwardListCell::init(int index) {
    index_ = index;
    CCBReaderLoad(kLayout);
}

void WudouAwardListCell::setData(const AwardBand& band) {
    if (num) num->setString("第" + band.rank + "名");
    double x = kFirstX;
    for (const auto& [frame, amount] : {std::pair<const char*, int>{"resource_2", band.money}, {"resource_12", band.wudou}}) {
        Ref<WudouAwardCell> cell = WudouAwardCell::create();
        cell->init(frame, amount);
        // The shift by half the cell's size puts its middle on x. The currencies stand at 170 and
        // 250, so the first goods icon follows at 330.
        cell->setPosition(x - cell->getContentSize().width / 2, kIconY - cell->getContentSize().height / 2);
        addChild(cell);
        currencies_.push_back(cell);
        x += kStepX;
    }
    for (const GoodsEntry& entry : band.props) {
        Ref<KaiFuGoodsCell> cell = KaiFuGoodsCell::create();
        cell->init(entry, popupTips_);
        cell->setTouchPriority(kDialogTouchPriority);
        cell->setPosition(x, kIconY);
        addChild(cell);
        goods_.push_back(cell);
        x += kStepX;
    }
}

}  // namespace vek
