/*
 * Shows one sweep as a row: its number, experience and money at once, then its goods one by one on
 * a timer. init must come before startAction, since it fills the gain_ that the timed playAction
 * walks through. The free playAction starts a row held as a plain Node.
 */
#include "fuben/FubenSDInfoCell.h"

#include "host/engine/actions/ScaleTo.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

Ref<FubenSDInfoCell> FubenSDInfoCell::create() { return makeScreen<FubenSDInfoCell>(); }

void FubenSDInfoCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("title", title);
    b.member("expTxt", expTxt);
    b.member("moneyTxt", moneyTxt);
}

void FubenSDInfoCell::init(const std::vector<fuben::SweepGain>& sweeps, int number, Callback popupTips) {
    number_ = number;
    // Sweeps count from 1; a number outside the list leaves gain_ untouched.
    if (number >= 1 && static_cast<size_t>(number) <= sweeps.size()) gain_ = sweeps[static_cast<size_t>(number - 1)];
    popupTips_ = std::move(popupTips);
    CCBReaderLoad(kLayout);
    if (title) title->setString(std::to_string(number));
    if (expTxt) expTxt->setString(std::to_string(gain_.exp));
    if (moneyTxt) moneyTxt->setString(std::to_string(gain_.money));
}

void FubenSDInfoCell::startAction() {
    // A restart cancels the running timer first, so two never advance next_ together.
    stopTimer();
    next_ = 1;
    timer_ = schedule(register_(this, &FubenSDInfoCell::playAction), kGoodsSeconds);
}

void FubenSDInfoCell::playAction(const Args&) {
    // next_ counts from 1, so a sweep without goods ends here on the first tick.
    if (next_ < 1 || next_ > gain_.goods.size()) {
        stopTimer();
        return;
    }
    const GoodsEntry& entry = gain_.goods[next_ - 1];
    Ref<KaiFuGoodsCell> cell = KaiFuGoodsCell::create();
    cell->init(entry, popupTips_);
    cell->setPosition(fuben::sweepGoodsPosition(static_cast<int>(next_)));
    cell->setScale(kStartScale);
    cell->runAction(Sequence::create({ScaleTo::create(kGrowSeconds, kGrowScale), ScaleTo::create(kSettleSeconds, 1.0)}));
    addChild(cell);
    cells_.push_back(cell);
    ++next_;
    if (next_ > gain_.goods.size()) stopTimer();
}

void FubenSDInfoCell::stopTimer() {
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
}

void FubenSDInfoCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    popupTips_ = Callback();
}

void playAction(const Ref<Node>& node) {
    // A null node or one of another type fails the cast and is ignored.
    if (auto row = std::dynamic_pointer_cast<FubenSDInfoCell>(node)) row->startAction();
}

}  // namespace vek
