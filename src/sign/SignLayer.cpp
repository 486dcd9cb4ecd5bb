/*
 * Runs the sign-in window: a timed gift at the top and a calendar of daily rewards below. init()
 * sends a request, and its reply leads through loadData to updateTop for the gift and
 * updateScrollView for the calendar. The gift side moves between countdown, claim and the next
 * gift, with one repeating timer driving tick. The calendar first creates empty cells and fills
 * them one by one through loadItem; a touch then acts on the cell's state. Sign-in counts come
 * from the shared GlobalData cache, and their values at building time are kept for comparison
 * after a claim.
 */
#include "sign/SignLayer.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/BtnAni.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Actions.h"
#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"
#include "hub/RedDotRules.h"
#include "sign/DailyGetCell.h"
#include "sign/SignDialogs.h"

namespace vek {

namespace {

constexpr size_t kMaxDespBytes = 512;
constexpr int kGiftIconTag = 77;

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

void toastDesp(ValueRef reply) {
    const ValueRef desp = reply["desp"];
    // The cut is made on the raw bytes before conversion. A reply without a text description gives
    // an empty toast.
    toast(UtilTools::GB2312ToUTF8(desp.isString() ? desp.asString().substr(0, kMaxDespBytes) : ""));
}

// A missing or non-numeric result counts as failure, not as zero.
bool succeeded(ValueRef reply) { return reply["result"].isNumber() && reply["result"].asInt(-1) == 0; }

// The layout binds buttons as plain nodes, so the real type is found here. A null node or one of
// another type is left alone.
void setEnabled(const Ref<Node>& node, bool enabled) {
    if (auto* control = dynamic_cast<ControlButton*>(node.get())) control->setEnabled(enabled);
    if (auto* item = dynamic_cast<MenuItem*>(node.get())) item->setEnabled(enabled);
}

void show(const Ref<Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The month follows the server's time rather than the device's clock.
int signInMonth() { return monthOfServerTime(shareVekMgr().getServerTime()); }

ValueRef signInMonthTable() { return shareMap().getDataFormFile(signInTableName(signInMonth())); }

Ref<SignLayer> SignLayer::create() { return makeScreen<SignLayer>(); }

void SignLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("scrollNode", scrollNode);
    b.member("dayNode", dayNode);
    b.member("lingNode", lingNode);
    b.member("timeNode", timeNode);
    b.member("hlqNode", hlqNode);
    b.member("ylqSprite", ylqSprite);
    b.member("moneyNode", moneyNode);
    b.member("cardNode", cardNode);
    b.handler("onLing", &SignLayer::onLing);
    b.handler("onExit", &SignLayer::onExit);
}

// Only loads the layout, clears the state and sends the request. The calendar stays empty until
// loadData runs with the reply.
void SignLayer::init() {
    CCBReaderLoad(kLayout);
    cells_.clear();
    menu_.reset();
    gift_.clear();
    countdown_ = 0;
    stopTimer();
    lastDay_ = 0;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", TIME_CMD);
    shareVekMgr().sendMsgFromQul(request, register_(this, &SignLayer::loadData));
}

void SignLayer::loadData(const Args& args) {
    // The reply is the third callback argument. It feeds the gift panel only; the calendar is
    // built from the cache and the month's table.
    updateTop(args.value(2));
    updateScrollView();
}

Ref<DailyGetCell> SignLayer::cell(int day) const {
    const auto it = cells_.find(day);
    return it == cells_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// Online-time gift

void SignLayer::updateTop(ValueRef reply) {
    // This method runs again after each successful claim, so the glow is created once and reused.
    // It is a sibling of the claim button, placed at the button's position.
    if (!glow_ && lingNode && lingNode->getParent()) {
        glow_ = BtnAni::create();
        glow_->init();
        glow_->setPosition(lingNode->getPosition());
        glow_->setVisible(false);
        lingNode->getParent()->addChild(glow_, 5);
    }
    const int received = reply["isReceive"].isNumber() ? reply["isReceive"].asInt(0) : 0;
    const std::string due = reply["onLineTime"].isString() ? reply["onLineTime"].asString().substr(0, 64) : "";
    const long long dueAt = UtilTools::getTimeFromString(due);
    // A due time that yields no positive value counts as no time left. With a due time of 1000 and
    // a server time of 940, 60 seconds remain.
    const long long left = dueAt > 0 ? dueAt - shareVekMgr().getServerTime() : 0;
    GlobalData& cache = GlobalData::getInstance();
    cache.setOnLineTime(due);
    cache.setIsReceive(received);
    // A due time already reached leaves the countdown as it was, which is 0 after init() or once
    // the timer has run out.
    if (left > 0) countdown_ = left;
    show(ylqSprite, false);

    gift_.clear();
    const ValueRef goods = reply["goods"];
    // Goods beyond the available slots are ignored, and a value that is not an array gives no
    // goods at all.
    for (size_t i = 0; goods.isArray() && i < goods.size() && gift_.size() < kMostGiftSlots; ++i) {
        const GoodsEntry entry = goodsEntryOf(goods[i]);
        gift_.push_back({shareMap().getPropFromId(entry.i)["n"].asString(), entry.c});
        showGiftSlot(static_cast<int>(i) + 1, entry.i, entry.c);
    }
    // Empties the slots this gift does not use, which may still show goods from the previous one.
    for (int slot = static_cast<int>(gift_.size()) + 1; slot <= kMostGiftSlots; ++slot) showGiftSlot(slot, 0, 0);

    if (countdown_ > 0 && timeNode) timeNode->setString(sign::countdownText(countdown_));
    const sign::GiftPanel panel = sign::giftPanel(received, countdown_);
    show(lingNode, panel.claimShown);
    setEnabled(lingNode, panel.claimShown);
    show(timeNode, panel.countdownShown);
    show(hlqNode, panel.countdownShown);
    show(glow_, panel.glow);
    show(ylqSprite, panel.stamp);
    if (panel.zeroLabels) {
        if (moneyNode) moneyNode->setString("X 0");
        if (cardNode) cardNode->setString("X 0");
    }
    // Any earlier timer is stopped before a new one is scheduled; two running together would make
    // the countdown drop twice a second.
    stopTimer();
    if (panel.timerRuns) {
        timerId_ = schedule(register_(this, [](SignLayer& window, const Args&) { window.tick(); }), 1.0);
    }
}

// Slots count from 1 and find their nodes by name: slot 2 uses "pic2", "name2" and "count2". A
// goods id of 0 clears the slot.
void SignLayer::showGiftSlot(int slot, int goodsId, int count) {
    const std::string n = std::to_string(slot);
    auto pic = getNodeAs<Node>("pic" + n);
    auto label = getNodeAs<Label>("name" + n);
    auto amount = getNodeAs<Label>("count" + n);
    if (pic) {
        // The old icon is found by its tag, so refilling a slot replaces the icon and leaves the
        // node's other children in place.
        if (Ref<Node> old = pic->getChildByTag(kGiftIconTag)) old->removeFromParentAndCleanup(true);
    }
    if (goodsId == 0) {
        if (label) label->setString("");
        if (amount) amount->setString("");
        return;
    }
    if (pic) {
        Ref<Sprite> icon = Sprite::create();
        showSignGoodsIcon(*icon, goodsId, false);
        icon->setScale(0.5);
        const Size size = pic->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        pic->addChild(icon, 0, kGiftIconTag);
    }
    if (label) label->setString(shareMap().getPropFromId(goodsId)["n"].asString());
    if (amount) {
        amount->setString("X " + std::to_string(count));
        if (label) {
            // Puts the amount 4 units to the right of the name. A name centred at 100 and 60 wide
            // ends at 130; an amount 20 wide is then centred at 144 and starts at 134. Both texts
            // must be set first, since the widths depend on them.
            const double right = label->getPosition().x + label->getContentSize().width / 2;
            amount->setPosition({right + amount->getContentSize().width / 2 + 4, label->getPosition().y});
        }
    }
}

void SignLayer::tick() {
    show(glow_, false);
    --countdown_;
    // The last tick takes 1 to 0, stops the timer and shows the claim button without asking the
    // server again.
    if (countdown_ <= 0) {
        countdown_ = 0;
        stopTimer();
        timerOver();
    }
    if (timeNode) timeNode->setString(sign::countdownText(countdown_));
}

void SignLayer::timerOver() {
    show(lingNode, true);
    setEnabled(lingNode, true);
    show(timeNode, false);
    show(hlqNode, false);
    show(glow_, true);
}

void SignLayer::stopTimer() {
    // An id of 0 means no timer is running, so this may be called at any time, even twice in a
    // row.
    if (timerId_ != 0) unschedule(timerId_);
    timerId_ = 0;
}

void SignLayer::onLing(const Args&) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", GET_CMD);
    // The panel does not change on the press; it waits for the reply in onTimeCallback.
    shareVekMgr().sendMsgFromQul(request, register_(this, &SignLayer::onTimeCallback));
}

void SignLayer::onTimeCallback(const Args& args) {
    const ValueRef reply = args.value(2);
    // A refused claim shows the server's message and leaves the gift and the button as they were,
    // so the player can try again.
    if (!succeeded(reply)) {
        toastDesp(reply);
        return;
    }
    // gift_ still holds the goods just claimed. The toast must be built before updateTop, which
    // replaces them with the next gift.
    if (!gift_.empty()) {
        std::string text = "获得 ";
        for (const GiftGoods& goods : gift_) text += goods.name + ": " + std::to_string(goods.count) + " ";
        toast(text);
    }
    // Every successful claim describes the next gift: the panel follows it, with goods or not.
    updateTop(reply);
}

// ---------------------------------------------------------------------------------------------
// Calendar

void SignLayer::updateScrollView() {
    if (!scrollNode) return;
    // Clears the nodes and the cell map together, so that no day leads to a cell of an earlier
    // calendar.
    scrollNode->removeAllChildren();
    cells_.clear();
    const GlobalData& cache = GlobalData::getInstance();
    // Both counts are remembered so that the claim steps can compare them with the cache after the
    // reply.
    monthAtBuilding_ = cache.getBase2Data().siginNum;
    todayAtBuilding_ = cache.getSamedaySignInNum();
    if (dayNode) dayNode->setString(std::to_string(monthAtBuilding_));

    // Kept in a member so that the touch and reward steps read the same table from which this grid
    // was laid out.
    table_ = Value(signInMonthTable());
    const int days = sign::monthDays(table_);
    const Size area = scrollNode->getContentSize();
    // Rounds the rows up, so a partly filled last row still gets its full height; no days give a
    // height of 0.
    const double height = days > 0 ? ((days - 1) / kColumns + 1) * kRowStep : 0;
    menu_ = CCScrollMenuEx::create();
    menu_->setPosition({0, 0});
    for (int i = 0; i < days; ++i) {
        const int day = i + 1;
        Ref<MenuItem> item =
            MenuItem::create(register_(this, [day](SignLayer& window, const Args&) { window.onTouch(day); }));
        item->setContentSize(kItemSize);
        item->setAnchorPoint({0.5, 0.5});
        // The y coordinate grows upwards, so rows are counted down from the content's height to
        // put day 1 at the top left.
        item->setPosition({kColumnStep * (i % kColumns) + kColumnStep / 2, height - kRowStep * (i / kColumns) - kRowStep / 2});
        Ref<DailyGetCell> dayCell = DailyGetCell::create();
        dayCell->setPosition({kItemSize.width / 2, kItemSize.height / 2});
        item->addChild(dayCell, 0, TAG_CELL);
        menu_->addChild(item, 0, day);
        // The cell is stored before its init(), so it has no state yet and onTouch ignores it
        // until loadItem reaches it.
        cells_[day] = dayCell;
    }
    Ref<ScrollView> view = ScrollView::create(area);
    view->setDirection(ScrollDirection::Vertical);
    view->setContentSize({area.width, height});
    view->addChild(menu_);
    view->setContentOffset({0, area.height - height});
    view->setTouchEnabled(area.height < height);
    scrollNode->addChild(view);
    menu_->setTouchRect(scrollNode->worldBoundingBox());

    nextFill_ = 0;
    if (days > 0) {
        runAction(Sequence::create({DelayTime::create(kFillStart),
                                    CallFunc::create(register_(this, [](SignLayer& window, const Args&) { window.loadItem(); }))}));
    }
}

void SignLayer::loadItem() {
    // Fills one cell per call and queues the next call, which spreads the layout loading over
    // time. The second check below avoids queuing a step that would find nothing to do.
    if (nextFill_ >= static_cast<int>(cells_.size())) return;
    setInitInfo(nextFill_++);
    if (nextFill_ >= static_cast<int>(cells_.size())) return;
    runAction(Sequence::create({DelayTime::create(kFillStep),
                                CallFunc::create(register_(this, [](SignLayer& window, const Args&) { window.loadItem(); }))}));
}

void SignLayer::setInitInfo(int index) {
    const Ref<DailyGetCell> dayCell = cell(index + 1);
    if (!dayCell) return;
    const GlobalData& cache = GlobalData::getInstance();
    const int entryVip = sign::monthEntry(table_, index)["vIPLev"].asInt(0);
    // init() comes first because it loads the layout whose nodes setVip and setStatus change. The
    // index counts from 0, the day from 1.
    dayCell->init(index + 1);
    dayCell->setVip(entryVip);
    // The counts are read from the cache when the cell is filled, not taken from the values saved
    // at building.
    dayCell->setStatus(sign::dayState(index, cache.getBase2Data().siginNum, cache.getSamedaySignInNum(), entryVip,
                                      cache.getBase2Data().vip));
}

void SignLayer::onTouch(int day) {
    const Ref<DailyGetCell> dayCell = cell(day);
    const std::optional<int> state = dayCell ? dayCell->getStatus() : std::nullopt;
    // Stops for a day without a cell and for a cell that is not filled yet.
    if (!state) return;
    lastDay_ = day;
    switch (*state) {
        case statusHave:
        case statusNo: {
            Ref<RewardsDetail> detail = RewardsDetail::create();
            detail->init(day);
            addChild(detail, 10);
            break;
        }
        case statusOK: {
            Value request = Value::object();
            VekMgr::addJsonInt(request, "cmd", DAY_GET_CMD);
            shareVekMgr().sendMsgFromQul(request, register_(this, [day](SignLayer& window, const Args& args) {
                                             // Another day may have been touched while the reply
                                             // was on its way, so the day that sent this request
                                             // is put back before the callback reads it.
                                             window.lastDay_ = day;
                                             window.onDayCallback(args);
                                         }));
            break;
        }
        case statusVip: {
            Ref<DialogVip> dialog = DialogVip::create();
            // Passes the VIP level which the day's entry names, for the dialog to show.
            dialog->init(*this, sign::monthEntry(table_, day - 1)["vIPLev"].asInt(0));
            addChild(dialog, 10);
            break;
        }
        // A cell in statusAni ends up here, so touching it while its claim animation plays sends
        // no second request.
        default: break;
    }
}

void SignLayer::onDayCallback(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toastDesp(reply);
        return;
    }
    // A count below the one at building means that it has started over since, for example from 12
    // to 1. The day then no longer matches this calendar, and its cell is left alone.
    if (GlobalData::getInstance().getBase2Data().siginNum < monthAtBuilding_) return;
    // Copied into the delayed call below, because lastDay_ may change before the delay ends.
    const int day = lastDay_;
    const Ref<DailyGetCell> dayCell = cell(day);
    if (!dayCell) return;
    // Plays the claim animation first; signSuccess sets the final state and shows the toast after
    // the delay.
    dayCell->setStatus(statusAni);
    dayCell->runAction(Sequence::create(
        {DelayTime::create(kFinishDelay),
         CallFunc::create(register_(this, [day](SignLayer& window, const Args&) { window.signSuccess(day); }))}));
}

void SignLayer::signSuccess(int day) {
    const GlobalData& cache = GlobalData::getInstance();
    const int month = cache.getBase2Data().siginNum;
    const int today = cache.getSamedaySignInNum();
    // The shown count is refreshed before the check, so it is correct even when the rest is
    // skipped.
    if (dayNode) dayNode->setString(std::to_string(month));
    if (month < monthAtBuilding_) return;
    const ValueRef entry = sign::monthEntry(table_, day - 1);
    const int entryVip = entry["vIPLev"].asInt(0);
    // The amount depends on the entry's VIP level and on today's sign-in count, both now and when
    // the calendar was built, so it can differ from the table's plain number.
    const long long amount = sign::signedAmount(entry["goodsNum"].asInt64(0), entryVip, today, todayAtBuilding_);
    toast(sign::signToast(shareMap().getPropFromId(entry["goodsId"].asInt(0))["n"].asString(), amount));
    // With no sign-in counted today the cell keeps the state it has.
    if (today > 0) {
        if (const Ref<DailyGetCell> dayCell = cell(day)) dayCell->setStatus(sign::stateAfterSign(entryVip, today));
    }
}

void SignLayer::onExit(const Args&) {
    // Held because removal at the end may release the last other reference while this method still
    // runs.
    Ref<SignLayer> keep = std::static_pointer_cast<SignLayer>(shared_from_this());
    // Stopped before the window leaves its parent, so no tick is left scheduled for it.
    stopTimer();
    cells_.clear();
    menu_.reset();
    openScreen("MainUILayer.showAllBtn");
    openScreen("MainUILayer.updateQiandao");
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
