/*
 * Runs the arena's main screen from state that server replies fill in. init() asks for the arena
 * info; its reply stores the player, opponents, tries, prices and cooldown, and reflushMyInfo()
 * derives from them the turn button, the countdown and whether opponents can be challenged.
 * Replies that change the tries or the cooldown end in that same refresh. The record, top and shop
 * dialogs are built from their first reply and kept, so reopening them needs no request.
 * stopListening() lets go of these dialogs and of the event handlers on the way out.
 */
#include "arena/ArenaMainLayer.h"

#include "arena/ArenaConfirmDialog.h"
#include "arena/ArenaHelpDialog.h"
#include "arena/ArenaMyHistoryDialog.h"
#include "arena/ArenaPlayerCell.h"
#include "arena/ArenaPlayerInfo.h"
#include "arena/ArenaTopList.h"
#include "arena/FightRecord.h"
#include "arena/ModeShop.h"
#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/PlayerProperty.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";

void toast(const std::string& text) {
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

void toastDesp(ValueRef reply) { toast(UtilTools::GB2312ToUTF8(reply["desp"].asString())); }

// The fallback 1 makes a reply without a result count as refused.
bool succeeded(ValueRef reply) { return reply["result"].asInt(1) == 0; }

}  // namespace

Ref<ArenaMainLayer> ArenaMainLayer::create() { return makeScreen<ArenaMainLayer>(); }

void ArenaMainLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("mainBg", mainBg);
    b.member("turnBtn", turnBtn);
    b.member("power", power);
    b.member("count", count);
    b.member("txt", txt);
    b.handler("onTurn", &ArenaMainLayer::onTurn);
    b.handler("onRecord", &ArenaMainLayer::onRecord);
    b.handler("onChange", &ArenaMainLayer::onChange);
    b.handler("onTop", &ArenaMainLayer::onTop);
    b.handler("onGet", &ArenaMainLayer::onGet);
    b.handler("onHelp", &ArenaMainLayer::onHelp);
    b.handler("onExit", &ArenaMainLayer::onExit);
}

// The reply comes back to the given method, which finds the server's answer in argument 2.
void ArenaMainLayer::send(int cmd, void (ArenaMainLayer::*reply)(const Args&)) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, register_(this, reply));
}

// ---------------------------------------------------------------------------------------------
// Opening and the own block

void ArenaMainLayer::init() {
    CCBReaderLoad(kLayout);
    if (txt) txt->setString("");
    // The dash stands until the info reply brings the rank.
    rankLabel_ = StrokeLabel::create("-", kFont, 25, 1, Color3B{0, 0, 0});
    if (mainBg) {
        const Size bg = mainBg->getContentSize();
        rankLabel_->setPosition(bg.width / 2, bg.height - 20);
        mainBg->addChild(rankLabel_);
    }
    send(ARENA_INFO, &ArenaMainLayer::onInfoReply);
    // The defence scheme comes from the cache, so its icons need not wait for the info reply.
    loadDefendList();
    registerScriptHandler(register_(this, &ArenaMainLayer::onNodeEvent));
    // ArenaFightResult caches its result when the rank block's "up" is not 0; such a record opens
    // the best-rank pop-up over this screen.
    if (!GlobalData::getInstance().getArenaFightResult().isNull()) {
        Ref<ArenaMyHistoryDialog> best = ArenaMyHistoryDialog::create();
        best->init();
        addChild(best);
    }
}

void ArenaMainLayer::onInfoReply(const Args& args) {
    const ValueRef reply = args.value(2);
    // Checked before anything is stored, so a refused reply leaves the state as it was. On a first
    // refusal infoArrived_ stays false and the help button does nothing.
    if (arenaInfoRefused(reply)) {
        toastDesp(reply);
        return;
    }
    ArenaInfo info = arenaInfoOf(reply);
    infoArrived_ = true;
    own_ = std::move(info.own);
    award_ = info.award;
    enemys_ = std::move(info.enemys);
    count_ = info.count;
    cdGold_ = info.cdGold;
    buyGold_ = info.buyGold;
    cd_ = std::move(info.cd);
    // The cells must exist before reflushMyInfo() runs: the first build does not set whether they
    // can be challenged, and the refresh does that for the cells it finds.
    reloadEnemysList();
    reflushMyInfo();
}

// Redraws the own block and recomputes role_, challengeable_ and offsetTime_ from count_ and cd_.
// Change those two first, then call this; values set directly in the derived members are
// overwritten.
void ArenaMainLayer::reflushMyInfo() {
    if (power) power->setString(std::to_string(own_.power.value_or(0)));
    if (count) count->setString(std::to_string(count_.value_or(0)) + "/" + std::to_string(kTries));
    if (rankLabel_) rankLabel_->setString(std::to_string(own_.rank.value_or(0)));

    std::optional<long long> cdEnd;
    if (cd_) cdEnd = UtilTools::getTimeFromString(*cd_);
    offsetTime_ = remainingCooldown(cdEnd, shareVekMgr().getServerTime());
    // An expired cooldown is dropped, so that onTurn(), which only asks whether cd_ is set, agrees
    // with the role computed below.
    if (offsetTime_ == 0) cd_.reset();

    role_ = turnRoleFor(count_.value_or(0), offsetTime_);
    if (turnBtn) turnBtn->setTitle(turnTitle(role_));
    challengeable_ = opponentsChallengeable(role_);
    // A cell needs both a role that allows fights and an opponent of its own: with five cells and
    // three opponents, cells 3 and 4 stay off.
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i]->setIsFight(challengeable_ && i < enemys_.size());

    // The old clock goes first, so repeated refreshes never stack two countdowns; a new one
    // appears only while the role is to clear the cooldown.
    removeClock();
    if (role_ == TurnRole::ClearCd && txt) {
        clock_ = ClockNum::create("0", "common/txt_num4.png", 18, 24, 33);
        clock_->setCallBackHandle(register_(this, &ArenaMainLayer::timeOver));
        txt->addChild(clock_);
        clock_->startAutoSubOne(offsetTime_);
    }
}

void ArenaMainLayer::timeOver(const Args&) {
    // Cleared before the refresh, which would otherwise work the remaining time out of cd_ again
    // and could start another countdown.
    cd_.reset();
    offsetTime_ = 0;
    reflushMyInfo();
    removeClock();
}

void ArenaMainLayer::removeClock() {
    if (!clock_) return;
    // The local reference keeps the clock alive while it is detached, which matters when this runs
    // from the clock's own callback. With clock_ already null, a nested call returns at once.
    const Ref<ClockNum> clock = clock_;
    clock_ = nullptr;
    clock->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------------------------
// Opponents and the turn button

void ArenaMainLayer::onTurn(const Args&) {
    // Decided afresh from the stored tries, cooldown and VIP level, not from role_. count_ is
    // passed as an optional, so tries not yet received are not presented as 0. The two paid
    // actions only open a confirm here; the request goes out when the player agrees.
    switch (turnActionFor(count_, cd_.has_value(), GlobalData::getInstance().getBase2Data().vip)) {
        case TurnAction::BuyDialog: {
            Ref<ArenaBuyCountDialog> confirm = ArenaBuyCountDialog::create();
            confirm->init(buyGold_);
            confirm->setClickCallBack(register_(this, &ArenaMainLayer::sendBuy));
            addChild(confirm);
            break;
        }
        case TurnAction::VipToast: toast(kTextVipOnly); break;
        case TurnAction::ClearCdDialog: {
            Ref<ArenaClearCDDialog> confirm = ArenaClearCDDialog::create();
            confirm->init(cdGold_);
            confirm->setClickCallBack(register_(this, &ArenaMainLayer::sendClearCd));
            addChild(confirm);
            break;
        }
        case TurnAction::ChangeEnemies: send(CHANGE_ENEMY, &ArenaMainLayer::onChangeReply); break;
    }
}

void ArenaMainLayer::sendBuy(const Args&) { send(RESET_COUNT, &ArenaMainLayer::onBuyReply); }

void ArenaMainLayer::sendClearCd(const Args&) { send(CLEAR_CD, &ArenaMainLayer::onClearCdReply); }

void ArenaMainLayer::onClearCdReply(const Args& args) {
    const ValueRef reply = args.value(2);
    if (succeeded(reply)) {
        toast(kTextCdCleared);
        cd_.reset();
        offsetTime_ = 0;
    } else {
        toastDesp(reply);
    }
    // Both outcomes redraw. After a refusal cd_ is still set, so the refresh builds a new clock
    // from the time that is left.
    removeClock();
    reflushMyInfo();
}

void ArenaMainLayer::onBuyReply(const Args& args) {
    const ValueRef reply = args.value(2);
    // The server's text is shown for success and refusal alike; only success takes over the new
    // tries and the price of the next purchase.
    toastDesp(reply);
    if (!succeeded(reply)) return;
    count_ = reply["count"].asInt(0);
    buyGold_ = reply["buyGold"].asInt(0);
    reflushMyInfo();
}

void ArenaMainLayer::onChangeReply(const Args& args) {
    // Only the opponents change here; the cells keep the challenge permission worked out by the
    // last refresh.
    enemys_ = arenaPlayersOf(args.value(2)["enemys"]);
    reloadEnemysList();
}

void ArenaMainLayer::reloadEnemysList() {
    // The first list that is not empty builds the cells, at most kCellLimit, and so fixes their
    // number. Until then cells_ stays empty and a later list can still build them.
    if (cells_.empty()) {
        const size_t n = std::min(enemys_.size(), kCellLimit);
        const double y = mainBg ? mainBg->getContentSize().height / 2 - 20 : 0;
        for (size_t i = 0; i < n; ++i) {
            Ref<ArenaPlayerCell> cell = ArenaPlayerCell::create();
            cell->init(enemys_[i]);
            cell->setInfo(enemys_[i]);
            // The info callback captures the cell's position, not the opponent, so after a refill
            // it opens the card of whoever the cell shows then.
            cell->setCallback(register_(this, &ArenaMainLayer::onCellFight),
                              register_(this, [i](ArenaMainLayer& self, const Args&) { self.onCellInfo(i); }));
            cell->setPosition(100 + kCellStep * static_cast<double>(i), y);
            if (mainBg) mainBg->addChild(cell);
            cells_.push_back(cell);
        }
        return;
    }
    // Later lists refill the cells by position; a cell without an entry hides and cannot be
    // challenged, so no stale opponent stays on offer.
    for (size_t i = 0; i < cells_.size(); ++i) {
        const bool has = i < enemys_.size();
        cells_[i]->setVisible(has);
        cells_[i]->setIsFight(challengeable_ && has);
        if (has) cells_[i]->setInfo(enemys_[i]);
    }
}

void ArenaMainLayer::onCellFight(const Args& args) { openScreen("ArenaReadyFightLayer", refOf(this), args.text(1)); }

void ArenaMainLayer::onCellInfo(size_t index) {
    if (index >= cells_.size()) return;
    Ref<ArenaPlayerInfo> card = ArenaPlayerInfo::create();
    card->init(cardOf(cells_[index]->getRecord()));
    addChild(card);
}

// ---------------------------------------------------------------------------------------------
// Defence scheme

void ArenaMainLayer::loadDefendList() {
    const KfList& scheme = GlobalData::getInstance().getArenaDefendKF();
    for (size_t slot = 0; slot < scheme.size(); ++slot) {
        // Slots count from 0 but the layout's holders from 1, so slot 0 goes to "defendBtn1". A
        // holder the layout lacks is skipped.
        Ref<Node> holder = getNode("defendBtn" + std::to_string(slot + 1));
        if (!holder) continue;
        while (holder->getChildByTag(kIconTag)) holder->removeChildByTag(kIconTag);
        // Tested after the old icon is removed, so a slot that has become empty loses its picture.
        // A value of 12 would show "ico_12.png".
        if (scheme[slot] == 0) continue;
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(scheme[slot]) + ".png");
        const Size size = holder->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        holder->addChild(icon, 0, kIconTag);
    }
}

void ArenaMainLayer::onGet(const Args&) {
    // Registered before the defence screen opens, so its first save is heard. updateDefendKf()
    // removes the handler again, which makes each registration good for one save.
    EventDispatcher::getInstance().addEventHandler(Event::updateDefendKf, &ArenaMainLayer::updateDefendKf, this);
    listensForDefence_ = true;
    openScreen("DefendKfLayer", refOf(this));
}

void ArenaMainLayer::updateDefendKf() {
    toast(kTextDefendSaved);
    loadDefendList();
    const KfList& scheme = GlobalData::getInstance().getArenaDefendKF();
    // The power is worked out locally from the saved scheme, without asking the server.
    if (power) power->setString(std::to_string(PlayerProperty::getInstance().getCurPower(scheme)));
    EventDispatcher::getInstance().remove(Event::updateDefendKf, &ArenaMainLayer::updateDefendKf, this);
    listensForDefence_ = false;
}

// ---------------------------------------------------------------------------------------------
// Records, top list, rules, shop

void ArenaMainLayer::onRecord(const Args&) {
    // Once built, the dialog is reused: it is added again if it was closed and left alone if it is
    // still showing.
    if (recordDialog_) {
        if (!recordDialog_->getParent()) addChild(recordDialog_);
        return;
    }
    // Further presses while the reply is on its way neither send a second request nor build a
    // second dialog.
    if (recordAsked_) return;
    recordAsked_ = true;
    send(RECORD_LIST, &ArenaMainLayer::onRecordReply);
}

void ArenaMainLayer::onRecordReply(const Args& args) {
    if (recordDialog_) return;
    recordDialog_ = arena::FightRecord::create();
    recordDialog_->init(arenaRecordsOf(args.value(2)["list"]));
    addChild(recordDialog_);
}

void ArenaMainLayer::onTop(const Args&) {
    if (topDialog_) {
        if (!topDialog_->getParent()) addChild(topDialog_);
        return;
    }
    // The same single request as for the records, with its own flag.
    if (topAsked_) return;
    topAsked_ = true;
    send(TOP_LIST, &ArenaMainLayer::onTopReply);
}

void ArenaMainLayer::onTopReply(const Args& args) {
    if (topDialog_) return;
    topDialog_ = ArenaTopList::create();
    topDialog_->init(arenaPlayersOf(args.value(2)["list"]));
    addChild(topDialog_);
}

void ArenaMainLayer::onHelp(const Args&) {
    // Before the info reply, award_ and own_ hold no real values to show.
    if (!infoArrived_) return;
    Ref<ArenaHelpDialog> rules = ArenaHelpDialog::create();
    rules->init(award_, own_);
    addChild(rules);
}

void ArenaMainLayer::onChange(const Args&) {
    if (shopList_) {
        popupShopLayer(shopList_, true);
        return;
    }
    // Marks the coming reply as one the player asked for, so that it may bring a closed shop back
    // on screen.
    showShopOnList_ = true;
    send(SHOP_LIST, &ArenaMainLayer::listenShopListMsg);
}

void ArenaMainLayer::listenShopListMsg(const Args& args) {
    const ValueRef reply = args.value(2);
    const modeshop::ShopTable& table = modeshop::shopTableOf(modeshop::ShopKind::Prestige);
    // Read and cleared before the result is checked; otherwise a refused request would leave the
    // flag set, and a later background refresh would reopen the shop.
    const bool show = showShopOnList_;
    showShopOnList_ = false;
    const int result = modeshop::resultOf(reply);
    if (result != 0) {
        // Result 1 shows the server's text if the shop's table asks for it; other refusals end
        // silently and keep the present list.
        if (result == 1 && table.toastsRefusedListAtOne) toastDesp(reply);
        return;
    }
    // The amount already on show is handed to the new list. After reflushShopData() has dropped
    // shopList_, it is taken from the layer's own list, and it is 0 when there is neither.
    const int shown = shopList_ ? shopList_->amount : shopLayer_ ? shopLayer_->getList().amount : 0;
    shopList_ = std::make_shared<modeshop::ShopList>(modeshop::shopListOf(reply, table, shown));
    popupShopLayer(shopList_, show);
}

void ArenaMainLayer::popupShopLayer(std::shared_ptr<modeshop::ShopList> list, bool show) {
    // The first list builds and shows the layer whatever `show` says. Afterwards `show` only
    // decides whether a closed layer is put back; its contents are refreshed either way.
    if (!shopLayer_) {
        shopLayer_ = ShopLayer::create();
        shopLayer_->init(std::move(list), register_(this, &ArenaMainLayer::listenShopListMsg));
        shopLayer_->setFreeRelushFuc(register_(this, &ArenaMainLayer::reflushShopData));
        addChild(shopLayer_);
        return;
    }
    if (show && !shopLayer_->getParent()) addChild(shopLayer_);
    shopLayer_->reflushLayer(std::move(list));
}

void ArenaMainLayer::reflushShopData(const Args&) {
    // Dropped at once, so opening the shop meanwhile asks again instead of showing the outdated
    // list. showShopOnList_ is left alone, so this refresh does not by itself reopen a closed
    // shop.
    shopList_.reset();
    send(SHOP_LIST, &ArenaMainLayer::listenShopListMsg);
}

// ---------------------------------------------------------------------------------------------
// Closing

void ArenaMainLayer::stopListening() {
    // Reached both from onExit() and from the node's exit event. Unregistering the script handler
    // here keeps the removal in onExit() from coming back through onNodeEvent().
    recordDialog_ = nullptr;
    topDialog_ = nullptr;
    shopLayer_ = nullptr;
    unregisterScriptHandler();
    EventDispatcher::getInstance().remove(Event::updateDefendKf, &ArenaMainLayer::updateDefendKf, this);
    listensForDefence_ = false;
}

void ArenaMainLayer::onExit(const Args&) {
    // Keeps the screen alive until the method ends, since leaving the parent may release the last
    // other reference.
    const Ref<Node> keep = refOf(this);
    stopListening();
    openScreen(entryopen::ShowAllBtn);
    removeFromParentAndCleanup(true);
}

void ArenaMainLayer::onNodeEvent(const Args& args) {
    // Covers a screen that is taken down by something other than its exit button; other node
    // events are ignored.
    if (args.value(1)["name"].asString() == "exit") stopListening();
}

}  // namespace vek
