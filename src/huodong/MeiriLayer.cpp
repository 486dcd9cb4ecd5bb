/*
 * Builds the tasks list and closes the gap when a row leaves. updateUI lays out the special rows
 * at once and schedules addTask for each task; refreshScroll slides a row out and then calls
 * removeByTag, which applies the plan from daily::gapPlan. rowY_ and offsetY_ hold targets rather
 * than current positions, so gaps that close at the same time add up, and the keys of rowY_ tell
 * which rows are in the list. initLayer has to run first, as the data is reached through the owner
 * it stores.
 */
#include "huodong/MeiriLayer.h"

#include "core/host/UtilTools.h"
#include "host/engine/Actions.h"
#include "huodong/DailyActivity.h"
#include "huodong/EatCell.h"
#include "huodong/MeiriCell.h"

namespace vek {

Ref<MeiriLayer> MeiriLayer::create() { return makeScreen<MeiriLayer>(); }

void MeiriLayer::initLayer(DailyActivity& owner) {
    owner_ = weakOf(&owner);
    updateUI();
}

Ref<Node> MeiriLayer::row(int tag) const { return content_ ? content_->getChildByTag(tag) : nullptr; }

void MeiriLayer::addRow(const Ref<Node>& row, int slot) {
    const Point at = daily::slotPosition(slot);
    row->setPosition(at);
    rowY_[slot] = at.y;
    content_->addChild(row, 0, slot);
}

void MeiriLayer::updateUI() {
    if (view_) view_->removeFromParentAndCleanup(true);
    // Cancels addTask calls still waiting from an earlier build, which would otherwise put their
    // rows into the new list.
    stopAllActions();
    leaving_.clear();
    rowY_.clear();
    const Ref<DailyActivity> owner = owner_.lock();
    const std::shared_ptr<MeiriData> data = owner ? owner->mrData() : nullptr;
    if (!data) return;
    const SweepRecord& sweep = data->getSdData();
    // With 3 tasks and both optional rows, the tasks take slots 3 down to 1, the meal 4, the sweep
    // tickets 5 and the month card 6.
    slots_ = daily::rowSlots(data->getMrSize(), daily::sweepRowShown(sweep.num, sweep.state), data->isMonthCard());
    rowsInList_ = slots_.rows();

    const daily::ListScroll scroll = daily::listScroll(slots_.highest);
    content_ = Layer::create();
    content_->setContentSize({daily::kListWidth, scroll.contentHeight});
    view_ = ScrollView::create(Size{daily::kListWidth, daily::kListHeight}, content_);
    view_->setDirection(ScrollDirection::Vertical);
    view_->setPosition(kListAt);
    addChild(view_);

    // The rows from the top down: the month card, the sweep tickets, the meal.
    if (slots_.monthCard) {
        Ref<EatCell> card = EatCell::create();
        card->init(*this);
        card->setName(UtilTools::UTF8ToGB2312("月卡"));
        card->setDes(UtilTools::UTF8ToGB2312("点击领取120元宝"));
        card->setIcon(kMonthCardIcon, kMonthCardReward);
        card->setEnergy(daily::kMonthCardGold);
        card->setType(daily::kMonthCard);
        addRow(card, *slots_.monthCard);
    }

    if (slots_.sweep) {
        Ref<EatCell> tickets = EatCell::create();
        tickets->init(*this);
        tickets->setName(sweep.name);
        tickets->setDes(sweep.msg);
        tickets->setIcon(kSweepFrame, kSweepFrame);
        tickets->setEnergy(sweep.num);
        tickets->setType(daily::kSweep);
        addRow(tickets, *slots_.sweep);
    }
    const EatRecord& eat = data->getEatData();
    Ref<EatCell> meal = EatCell::create();
    meal->init(*this);
    meal->setName(eat.name);
    meal->setState(eat.state);  // before the kind, which takes the glow from the state
    meal->setDes(eat.msg);
    meal->setType(daily::kMeal);
    meal->setEnergy(eat.energy);
    addRow(meal, slots_.meal);

    for (int i = 1; i <= slots_.tasks; ++i) {
        // Task 1 comes after 0.18 s, task 2 after 0.26 s.
        runAction(Sequence::create({DelayTime::create(kTaskDelay * i + kTaskDelayStart),
                                    CallFunc::create(register_(this, [i](MeiriLayer& tab, const Args&) { tab.addTask(i); }))}));
    }

    offsetY_ = scroll.offsetY;
    view_->setContentOffset({0, offsetY_});
    view_->setTouchEnabled(scroll.touchable);
}

void MeiriLayer::addTask(int i) {
    const Ref<DailyActivity> owner = owner_.lock();
    const std::shared_ptr<MeiriData> data = owner ? owner->mrData() : nullptr;
    // The data is looked up again because it may be gone once the delay ends; i counts from 1, the
    // index from 0.
    const std::optional<DailyTask> task = data ? data->getMrDataByIndex(i - 1) : std::nullopt;
    if (!task || !content_) return;
    Ref<MeiriCell> cell = MeiriCell::create();
    cell->init(*this);
    cell->setMeiriIcon(task->icon);
    cell->setMeiriName(task->name);
    cell->setMeiriNum(task->got, task->need);
    cell->setJiangli(task->exp, task->money);
    cell->setDes(task->desp);
    cell->setType(task->type);
    addRow(cell, slots_.task(i));
}

bool MeiriLayer::refreshScroll(int tag) {
    const Ref<Node> leavingRow = row(tag);
    if (!leavingRow || leaving_.count(tag)) return false;
    leaving_.insert(tag);
    // A gap move still running would pull against the slide; the slide ends at rowY_, the height
    // that move was heading for.
    leavingRow->stopActionByTag(kMoveTag);
    leavingRow->runAction(Sequence::create(
        {MoveTo::create(kSlideSeconds, Point{kSlideToX, rowY_[tag]}),
         CallFunc::create(register_(this, [tag](MeiriLayer& tab, const Args&) { tab.removeByTag(tag); }))}));
    return true;
}

void MeiriLayer::moveRow(const Ref<Node>& moving, double y) {
    moving->stopActionByTag(kMoveTag);
    Ref<Action> move = MoveTo::create(kGapSeconds, Point{moving->getPosition().x, y});
    // The tag lets the next moveRow or refreshScroll stop this move.
    move->setTag(kMoveTag);
    moving->runAction(move);
}

void MeiriLayer::removeByTag(int tag) {
    const Ref<Node> gone = row(tag);
    if (!gone) return;
    gone->removeFromParentAndCleanup(true);
    leaving_.erase(tag);
    rowY_.erase(tag);
    --rowsInList_;

    std::set<int> present;
    for (const auto& [slot, y] : rowY_) present.insert(slot);
    const daily::GapPlan plan = daily::gapPlan(tag, slots_.highest, present, leaving_, content_->getContentSize().height,
                                               offsetY_, rowsInList_);
    for (int slot : plan.moved) {
        // Lowered from the target, not from where the row stands: a row at 440 that two claims
        // lower goes to 330 and then 220, even if the second comes mid-move.
        rowY_[slot] -= daily::kRowHeight;
        if (Ref<Node> moving = row(slot)) moveRow(moving, rowY_[slot]);
    }
    content_->setContentSize({daily::kListWidth, plan.contentHeight});
    if (plan.shiftOffset) offsetY_ += daily::kRowHeight;
    if (plan.backToTop) {
        // Comes after the shift, so the top offset wins when the plan asks for both. Touches stay
        // off until updateUI builds the list anew.
        offsetY_ = plan.topOffsetY;
        view_->setTouchEnabled(false);
    }
    if (plan.shiftOffset || plan.backToTop) view_->setContentOffsetInDuration({0, offsetY_}, kGapSeconds);
}

}  // namespace vek
