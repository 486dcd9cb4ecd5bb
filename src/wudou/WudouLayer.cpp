/*
 * Runs the contest screen from entry to match. An arena button goes through enter, which applies
 * entryDecision and may send the entry; searchBack then puts up the overlay and starts the tick,
 * and onTick offers a retry at the limit. The match notice reaches wudouFinded through the event
 * dispatcher and may come before the entry's answer, so the later callbacks test matched_ first.
 * The fight hold lives in GameDataSingle, outside this screen, so each way out has to release it.
 */
#include "wudou/WudouLayer.h"

#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/GameDataSingle.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "wudou/WudouAwardListLayer.h"
#include "wudou/WudouEnemyInfoLayer.h"
#include "wudou/WudouHelpLayer.h"
#include "wudou/WudouSearchLayer.h"
#include "wudou/WudouTopList.h"

namespace vek {

namespace {

constexpr const char* kOnAddMoney = "MainUILayer.onAddMoney";
constexpr int kRechargeZOrder = 11;

// Empty text shows no toast, so a refusal without "desp" passes silently.
void toast(const std::string& text) {
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

void toastDesp(ValueRef reply) { toast(UtilTools::GB2312ToUTF8(reply["desp"].asString())); }

// A reply without "result" reads 0 and counts as accepted.
bool refused(ValueRef reply) { return reply["result"].asInt(0) != 0; }

void setFightHold(bool hold) { rt().get<GameDataSingle>().setIsDelayFight(hold); }

Value command(int cmd) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    return request;
}

// The first callback belongs to the confirming button, the second to the cancelling one; without a
// second, an empty callback is handed over.
void ask(const std::string& text, Callback sure, Callback cancel = {}) {
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(std::move(sure), std::move(cancel));
    dialog->addWithString(text);
}

}  // namespace

Ref<WudouLayer> WudouLayer::create() { return makeScreen<WudouLayer>(); }

void WudouLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("labMoney", labMoney);
    b.member("labRewardM", labRewardM);
    b.member("labGold", labGold);
    b.member("labRewardG", labRewardG);
    b.member("labWudou", labWudou);
    b.member("timeDesp", timeDesp);
    b.member("lbRa", lbRa);
    b.member("lbRb", lbRb);
    b.member("lbRc", lbRc);
    b.member("rBg", rBg);
    b.handler("onLeft", &WudouLayer::onLeft);
    b.handler("onRight", &WudouLayer::onRight);
    b.handler("onZhaoshiTZ", &WudouLayer::onZhaoshiTZ);
    b.handler("onDuihuan", &WudouLayer::onDuihuan);
    b.handler("onReward", &WudouLayer::onReward);
    b.handler("onPaihangB", &WudouLayer::onPaihangB);
    b.handler("onHelp", &WudouLayer::onHelp);
    b.handler("onExit", &WudouLayer::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening

void WudouLayer::init() {
    CCBReaderLoad(kLayout);
    // The hold goes on before anything is sent, so it already stands when a match can come.
    setFightHold(true);

    fees_ = contestFeesOf(shareMap().getDataFormFile(kFeeTable));
    if (labMoney) labMoney->setString(std::to_string(fees_.copperCost));
    if (labRewardM) labRewardM->setString(std::to_string(fees_.copperWin));
    if (labGold) labGold->setString(std::to_string(fees_.goldCost));
    if (labRewardG) labRewardG->setString(std::to_string(fees_.goldWin));
    updateWudouValue();

    entryType_ = kCopperArena;
    warningFlag_ = false;
    stopTick();

    // The result is kept so that stopListening removes the handler only if it was added.
    listening_ = EventDispatcher::getInstance().addEventHandler(Event::wudouFinded, &WudouLayer::wudouFinded, this);
    registerScriptHandler(register_(this, &WudouLayer::onNodeEvent));

    // The banner stays hidden until infoBack gets a multiple above 1. The explicit Ref<Node>
    // around lbRb gives the list one element type.
    for (const Ref<Node>& part : {lbRa, Ref<Node>(lbRb), lbRc, rBg}) {
        if (part) part->setVisible(false);
    }
    shareVekMgr().sendMsgFromQul(command(INFO_ID), register_(this, &WudouLayer::infoBack));
}

void WudouLayer::updateWudouValue() {
    // Missing points show as 0.
    if (labWudou) labWudou->setString(std::to_string(GlobalData::getInstance().getBase2Data().wudou.value_or(0)));
}

void WudouLayer::infoBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (refused(reply)) {
        toastDesp(reply);
        return;
    }
    rate_ = reply["rate"].asDouble(0);
    // The raw member is passed, not rate_, so that a rate that is not a number gives no banner.
    // Otherwise the four parts keep the hidden state from init.
    if (const std::optional<std::string> banner = rateBannerText(reply["rate"])) {
        if (lbRb) lbRb->setString(*banner);
        for (const Ref<Node>& part : {lbRa, Ref<Node>(lbRb), lbRc, rBg}) {
            if (part) part->setVisible(true);
        }
    }
    if (timeDesp) timeDesp->setString(UtilTools::GB2312ToUTF8(reply["openDesc"].asString()));
}

// ---------------------------------------------------------------------------------------------
// Entering and searching

void WudouLayer::onLeft(const Args&) { enter(kCopperArena); }
void WudouLayer::onRight(const Args&) { enter(kGoldArena); }

// The timer alone is not enough: onTick stops it at the limit while the overlay stays under the
// retry dialog. The overlay's tag keeps the arena buttons ignored until the player answers.
bool WudouLayer::searchUnderWay() const { return searchTimer_ != 0 || getChildByTag(kSearchTag) != nullptr; }

// Also called again from the scheme dialog, so every test runs afresh with the holding and state
// of that moment.
void WudouLayer::enter(int entryType) {
    const bool gold = entryType == kGoldArena;
    const ValueRef base = shareVekMgr().getPlayerData().gBase;
    const long long holding = base[gold ? "gold" : "money"].asInt64(0);
    const bool busy = entryWaiting_ || searchUnderWay() || matched_;
    const EntryDecision decision =
        entryDecision(busy, warningFlag_, GlobalData::getInstance().getWudouKf(), holding, fees_.costOf(entryType));
    // Stored before any dialog opens, because the scheme dialog's cancel button calls enter again
    // and must find the flag set. With an empty scheme the first press sets it and warns; the
    // second call passes on to the fee check and clears it.
    warningFlag_ = decision.warningFlag;
    switch (decision.step) {
        case EntryStep::Ignored: return;
        case EntryStep::WarnScheme:
            // Confirming opens the scheme screen, while cancelling goes on with the entry for the
            // same arena.
            ask(shareVekMgr().getStringFromKey("not_kf"), register_(this, &WudouLayer::onZhaoshiTZ),
                register_(this, [entryType](WudouLayer& self, const Args&) { self.enter(entryType); }));
            return;
        case EntryStep::ShortOfFee:
            entryType_ = entryType;
            if (gold) {
                // This callback uses nothing of the screen, so it is not registered on it.
                ask(shareVekMgr().getStringFromKey("dialog_gold"), Callback([](const Args&) {
                        openScreen("ChongWindow", kRechargeZOrder, kNoTag, false);
                    }));
            } else {
                ask(shareVekMgr().getStringFromKey("dialog_money"), register_(this, [](WudouLayer& self, const Args&) {
                        // The contest screen closes first, which also releases the fight hold, and
                        // only then does the money screen open.
                        self.onExit();
                        openScreen(kOnAddMoney);
                    }));
            }
            return;
        case EntryStep::Send:
            entryType_ = entryType;
            sendEntry();
            return;
    }
}

void WudouLayer::sendEntry() {
    Value request = command(ENTER_ID);
    VekMgr::addJsonInt(request, "pid", entryType_);
    // Set before the send, so that even an answer delivered during the call would find it set and
    // clear it.
    entryWaiting_ = true;
    shareVekMgr().sendMsgFromQul(request, register_(this, &WudouLayer::searchBack));
}

void WudouLayer::searchBack(const Args& args) {
    // Cleared on refusal as well, or the arena buttons would stay ignored.
    entryWaiting_ = false;
    const ValueRef reply = args.value(2);
    if (refused(reply)) {
        toastDesp(reply);
        // A refused entry also sends the cancel command. After a refused retry there is no overlay
        // left to remove.
        giveUp();
        return;
    }
    // A match that came before this answer has ended the search already.
    if (matched_) return;
    Ref<WudouSearchLayer> overlay = WudouSearchLayer::create();
    overlay->init();
    addChild(overlay, kSearchZOrder, kSearchTag);
    // Limit and counter are reset for each accepted entry, so a retry counts its full time again.
    searchLimit_ = searchLimitOf(reply);
    searchCounter_ = 0;
    stopTick();
    searchTimer_ = schedule(register_(this, &WudouLayer::onTick), kTickSeconds);
}

// With a limit of 3 the dialog comes on the third tick, about 3 s after the answer; with a limit
// of 0 it comes on the first. The timer stops before the dialog opens, so one search asks once.
void WudouLayer::onTick(const Args&) {
    const SearchTick tick = searchTick(searchCounter_, searchLimit_);
    searchCounter_ = tick.counter;
    if (!tick.limitReached) return;
    stopTick();
    ask(kTextNoMatch, register_(this, &WudouLayer::onRetry), register_(this, &WudouLayer::giveUp));
}

void WudouLayer::onRetry(const Args&) {
    // A match can arrive while the retry dialog is open; its buttons must then neither send a new
    // entry nor cancel the match.
    if (matched_) return;
    // The old overlay goes before the new entry, since searchBack adds another under the same tag.
    // entryType_ is unchanged, so the retry is for the same arena.
    if (getChildByTag(kSearchTag)) removeChildByTag(kSearchTag);
    sendEntry();
}

void WudouLayer::giveUp(const Args&) {
    if (matched_) return;
    if (getChildByTag(kSearchTag)) removeChildByTag(kSearchTag);
    shareVekMgr().sendMsgFromQul(command(CANCEL_ID));
}

// Zero means that no timer runs, so a repeated call does nothing.
void WudouLayer::stopTick() {
    if (searchTimer_ != 0) unschedule(searchTimer_);
    searchTimer_ = 0;
}

void WudouLayer::cancelSearch() { stopTick(); }

void WudouLayer::wudouFinded() {
    if (matched_) return;
    // A notice with no entry or search under way belongs to no search of this screen.
    if (!entryWaiting_ && !searchUnderWay()) {
        logWarn("contest: a match notice came while no search runs; ignored");
        return;
    }
    // Set first and never cleared here: from now on the arena buttons, a late entry answer and the
    // retry dialog do nothing.
    matched_ = true;
    stopListening();
    stopTick();
    if (getChildByTag(kSearchTag)) removeChildByTag(kSearchTag);
    Ref<WudouEnemyInfoLayer> card = WudouEnemyInfoLayer::create();
    card->init();
    addChild(card);
    // The delayed call holds the screen weakly, so the action does not keep it alive, and finds
    // nothing to call if the screen is gone by then.
    const WeakRef<WudouLayer> weak = weakOf(this);
    runAction(Sequence::create({DelayTime::create(kFightDelay), CallFunc::create([weak] {
                                    if (const Ref<WudouLayer> self = weak.lock()) self->enterFightLayer();
                                })}));
}

// Reached after the match delay, from onExit and from the node's exit event. Repeated calls just
// write the same value.
void WudouLayer::enterFightLayer() { setFightHold(false); }

// ---------------------------------------------------------------------------------------------
// The other buttons

void WudouLayer::onZhaoshiTZ(const Args&) { openScreen("FightReadyMainLayer", refOf(static_cast<Node*>(this))); }

void WudouLayer::onDuihuan(const Args&) { openScreen("WudouShop", refOf(static_cast<Node*>(this))); }

void WudouLayer::onReward(const Args&) {
    Ref<WudouAwardListLayer> rewards = WudouAwardListLayer::create();
    rewards->init();
    addChild(rewards);
}

void WudouLayer::onPaihangB(const Args&) {
    Ref<WudouTopList> tops = WudouTopList::create();
    tops->init();
    addChild(tops);
}

void WudouLayer::onHelp(const Args&) {
    Ref<WudouHelpLayer> rules = WudouHelpLayer::create();
    rules->init();
    addChild(rules);
}

// ---------------------------------------------------------------------------------------------
// Closing

void WudouLayer::stopListening() {
    if (!listening_) return;
    EventDispatcher::getInstance().remove(Event::wudouFinded, &WudouLayer::wudouFinded, this);
    listening_ = false;
}

void WudouLayer::onExit(const Args&) {
    // Removal may drop the last other reference, and members are still used after it, so this one
    // keeps the screen alive to the end of the method.
    const Ref<Node> keep = refOf(this);
    enterFightLayer();
    removeFromParentAndCleanup(true);
    openScreen(entryopen::ShowAllBtn);
    stopListening();
    stopTick();
}

void WudouLayer::onNodeEvent(const Args& args) {
    // Covers the screen leaving the scene without its own exit button, which would otherwise leave
    // the hold on.
    if (args.value(1)["name"].asString() == "exit") enterFightLayer();
}

}  // namespace vek
