/*
 * Runs the trial screen: it keeps one TrialState, shows it through the strip, the health bar and
 * the labels, and turns taps into server requests or dialogs. init takes the state from the
 * GlobalData cache or requests it, and both roads end in loadBronzeListLayer, which builds the
 * strip once and afterwards redraws it. Accepted replies change state_ and write it back with
 * store, so a reopened screen can start without a request. What a tap means is decided by
 * boxTapFor and enemyTapFor; the methods here carry out the answer.
 */
#include "bronzeMan/BronzeMainLayer.h"

#include "bronzeMan/BronzeBoxDialogs.h"
#include "bronzeMan/BronzeConfirmDialogs.h"
#include "bronzeMan/BronzeEnemyInfoLayer.h"
#include "bronzeMan/BronzeHelpDialog.h"
#include "bronzeMan/BronzeShop.h"
#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr const char* kOnRecharge = "MainUILayer.onRecharge";
constexpr double kViewNarrower = 32;
constexpr double kViewShorter = 130;
constexpr Point kViewAt{17, 100};
constexpr double kPreviewShift = 15;

void toast(const std::string& text) {
    // Empty text shows nothing, so callers can pass on a reply's description without checking it.
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

// Converted to UTF-8 here, which also lets listenBuyMsg compare the text with kTextNoGold.
std::string despOf(ValueRef reply) { return UtilTools::GB2312ToUTF8(reply["desp"].asString()); }

// Zero means success, and a missing result falls back to zero as well.
bool refused(ValueRef reply) { return reply["result"].asInt(0) != 0; }

std::vector<int> learnedArts() {
    std::vector<int> ids;
    for (const SkillBase& art : shareVekMgr().getPlayerData().gOutKF) ids.push_back(art._id);
    return ids;
}

// The cache is filled by store after an accepted reply, so onRestart and onAdd do nothing until a
// state has arrived.
bool cacheHoldsState() { return !GlobalData::getInstance().getBroneData().isNull(); }

}  // namespace

Ref<BronzeMainLayer> BronzeMainLayer::create() { return makeScreen<BronzeMainLayer>(); }

void BronzeMainLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("frame", frame);
    b.member("bronzeBg", bronzeBg);
    b.member("count", count);
    b.member("hpTxt", hpTxt);
    b.member("hpBg", hpBg);
    b.handler("onHelp", &BronzeMainLayer::onHelp);
    b.handler("onShop", &BronzeMainLayer::onShop);
    b.handler("onRestart", &BronzeMainLayer::onRestart);
    b.handler("onAdd", &BronzeMainLayer::onAdd);
    b.handler("onExit", &BronzeMainLayer::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening and the state

void BronzeMainLayer::init() {
    CCBReaderLoad(kFrameLayout);
    if (bronzeBg) bronzeBg->setVisible(true);
    CCBReaderLoad(kLayout);
    if (count) count->setString("-");

    bar_ = ProgressTimer::create(Sprite::createWithSpriteFrameName("ui_rate_hp2.png"));
    bar_->setType(ProgressType::Bar);
    // With the midpoint on the left edge and change only along x, the bar grows from left to
    // right. It starts at 0, so the first ProgressTo fills it from empty.
    bar_->setMidpoint(Point{0, 0.5});
    bar_->setBarChangeRate(Point{1, 0});
    bar_->setPercentage(0);
    if (hpBg) {
        const Size size = hpBg->getContentSize();
        bar_->setPosition(size.width / 2, size.height / 2);
        hpBg->addChild(bar_);
    }

    // A cached state skips the server altogether, and with it the toast of listenMainMsg.
    const ValueRef held = GlobalData::getInstance().getBroneData();
    if (!held.isNull()) {
        state_ = trialStateOf(held);
        loadBronzeListLayer();
        return;
    }
    requestMsg(MAIN_ID, register_(this, &BronzeMainLayer::listenMainMsg));
}

// Sends a bare command. Opening a box also needs the box id, so popupBox builds its own request.
void BronzeMainLayer::requestMsg(int cmd, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

void BronzeMainLayer::listenMainMsg(const Args& args) {
    const ValueRef reply = args.value(2);
    // On a refusal state_ and the cache stay as they were, and so does the strip.
    if (refused(reply)) {
        toast(despOf(reply));
        return;
    }
    toast(despOf(reply));
    // Serves the first request and the reset alike: the whole state is replaced, not merged. The
    // learned ids pick which remaining uses are taken from the reply.
    state_ = trialStateOfReply(reply, learnedArts());
    store();
    loadBronzeListLayer();
}

void BronzeMainLayer::store() {
    if (state_) GlobalData::getInstance().setBroneData(trialStateValue(*state_));
}

void BronzeMainLayer::loadBronzeListLayer() {
    if (!state_) return;
    const TrialState& s = *state_;
    if (!list_) {
        // The view is the frame less fixed margins: a frame of 800 by 600 gives a view of 768 by
        // 470.
        const Size area = frame ? frame->getContentSize() : Size{};
        scroll_ = ScrollView::create(Size{area.width - kViewNarrower, area.height - kViewShorter});
        scroll_->setDirection(ScrollDirection::Horizontal);
        scroll_->setPosition(kViewAt);
        // The negative z-order draws the strip behind the frame node and its children of order 0
        // and above.
        if (frame) frame->addChild(scroll_, -1);
        list_ = BronzeListLayer::create();
        list_->init(s.box, s.enemys, s.hp);
        list_->setBtnCallback(register_(this, &BronzeMainLayer::popupBox),
                              register_(this, &BronzeMainLayer::popupEnemy));
        list_->setPosition(0, 0);
        scroll_->addChild(list_);
        scroll_->setContentSize(Size{list_->getContentSize().width, scroll_->getViewSize().height});
        // Starts from the offset popupEnemy saved when a card was last opened; scrollToTheArrow
        // then glides from there to the arrow.
        scroll_->setContentOffset(GlobalData::getInstance().getBronzePosition());
    } else {
        list_->resetLayer(s.box, s.enemys, s.hp);
    }
    // The strip has just placed the arrow, and both the dust and the scroll read its position, so
    // these calls must follow init or resetLayer.
    list_->setDustPosition(0);
    scrollToTheArrow();

    if (hpTxt) hpTxt->setString(std::to_string(s.hp) + "/" + std::to_string(s.maxHp));
    // Runs from the percentage now shown to the new one, so lost or regained health is seen as a
    // movement.
    if (bar_) bar_->runAction(ProgressTo::create(kBarSeconds, hpPercent(s.hp, s.maxHp)));
    if (count) count->setString(std::to_string(s.count));
}

void BronzeMainLayer::scrollToTheArrow() {
    if (!scroll_ || !list_) return;
    const StripScroll to = scrollToArrow(scroll_->getViewSize().width, list_->getArrowPos());
    scroll_->setContentOffsetInDuration(Point{to.offsetX, 0}, kScrollSeconds);
    // The content ends shortly after the arrow position and not at the last stage, which limits
    // how far ahead the player can drag.
    scroll_->setContentSize(Size{to.contentWidth, scroll_->getViewSize().height});
}

// ---------------------------------------------------------------------------------------------
// Boxes and enemies

void BronzeMainLayer::popupBox(const Args& args) {
    if (!state_) return;
    const int stage = args.integer(1);
    const BoxTapResult tap = boxTapFor(*state_, stage);
    switch (tap.what) {
        case BoxTap::Ignored: return;
        case BoxTap::Open: {
            // openBoxResult takes the stage from this field, as it does not read one from the
            // reply.
            boxStage_ = stage;
            Value request = Value::object();
            VekMgr::addJsonInt(request, "cmd", OPEN_ID);
            // The server is given the box's own id, which is separate from the stage number.
            VekMgr::addJsonInt(request, "bid", tap.bid);
            shareVekMgr().sendMsgFromQul(request, register_(this, &BronzeMainLayer::openBoxResult));
            return;
        }
        case BoxTap::Preview: {
            boxStage_ = stage;
            Ref<BronzeBoxDialog> preview = BronzeBoxDialog::create();
            // Preview is returned only for a stage within state_->box, so the index is valid.
            preview->init(state_->box[static_cast<size_t>(stage) - 1]);
            const Size area = frame ? frame->getContentSize() : Size{};
            preview->setPosition(area.width / 2 + kPreviewShift, area.height / 2 + kPreviewShift);
            addChild(preview);
            return;
        }
    }
}

void BronzeMainLayer::openBoxResult(const Args& args) {
    const ValueRef reply = args.value(2);
    if (refused(reply)) {
        toast(despOf(reply));
        return;
    }
    // The award is shown before the state is checked, so the player sees it even when there is no
    // box entry to update.
    Ref<BronzeBoxResult> award = BronzeBoxResult::create();
    award->init(reply["award"]);
    addChild(award);
    if (!state_ || boxStage_ < 1 || static_cast<size_t>(boxStage_) > state_->box.size()) return;
    if (list_) {
        if (const Ref<ControlButton> button = list_->giftButton(boxStage_)) button->setEnabled(false);
    }
    // The box is marked opened locally instead of asking for a fresh state. Its mark still counts
    // as openable from the last draw, so resetLayer picks the timeline for a box opened just now.
    state_->box[static_cast<size_t>(boxStage_) - 1].opened = 1;
    if (list_) list_->resetLayer(state_->box, state_->enemys, state_->hp);
    store();
    scrollToTheArrow();
    // The arrow may have moved on to the next goal, so the dust slides after it instead of jumping
    // there as on a full load.
    if (list_) list_->setDustPosition(kDustSeconds);
}

void BronzeMainLayer::popupEnemy(const Args& args) {
    if (!state_) return;
    const int stage = args.integer(1);
    const EnemyTapResult tap = enemyTapFor(*state_, stage);
    switch (tap.what) {
        case EnemyTap::Ignored: return;
        case EnemyTap::Fallen: toast(kTextFallen); return;
        case EnemyTap::BoxWaiting: toast(kTextBoxWaiting); return;
        case EnemyTap::Card: break;
    }
    Ref<BronzeEnemyInfoLayer> card = BronzeEnemyInfoLayer::create();
    // Card is returned only for a stage that has an enemy in the list, so the index is valid.
    card->init(state_->enemys[static_cast<size_t>(stage) - 1]);
    card->setBtnCallback(register_(this, &BronzeMainLayer::onReadyLayer));
    addChild(card, 0, kCardTag);
    // Cards open for enemies that cannot be fought now too, but then without the button that leads
    // to the fight.
    if (!tap.fightable) card->setBtnHide();
    if (scroll_) GlobalData::getInstance().setBronzePosition(scroll_->getContentOffset());
}

void BronzeMainLayer::onReadyLayer(const Args&) {
    // The card goes first, so it no longer lies over this screen, which stays in place and is
    // handed to the next one.
    if (getChildByTag(kCardTag)) removeChildByTag(kCardTag);
    openScreen("BronzeReadyFightLayer", refOf(static_cast<Node*>(this)), 3);
}

// ---------------------------------------------------------------------------------------------
// Resets

void BronzeMainLayer::onRestart(const Args&) {
    if (!cacheHoldsState()) return;
    Ref<BronzeResetDialog> confirm = BronzeResetDialog::create();
    confirm->init(state_ ? *state_ : trialStateOf(GlobalData::getInstance().getBroneData()));
    confirm->setSureCallback(register_(this, &BronzeMainLayer::requestReset));
    addChild(confirm);
}

void BronzeMainLayer::requestReset(const Args&) {
    requestMsg(RESET_ID, register_(this, &BronzeMainLayer::listenMainMsg));
    // Done as soon as the request is sent. When the new state arrives, listenMainMsg redraws the
    // strip and scrolls to the arrow from the start.
    GlobalData::getInstance().setBronzePosition(Point{0, 0});
    if (scroll_) scroll_->setContentOffset(Point{0, 0});
}

void BronzeMainLayer::onAdd(const Args&) {
    if (!cacheHoldsState()) return;
    Ref<BronzeBuyCount> confirm = BronzeBuyCount::create();
    confirm->init(state_ ? *state_ : trialStateOf(GlobalData::getInstance().getBroneData()));
    confirm->setSureCallback(register_(this, &BronzeMainLayer::requestBuyCount));
    addChild(confirm);
}

void BronzeMainLayer::requestBuyCount(const Args&) {
    requestMsg(BUY_ID, register_(this, &BronzeMainLayer::listenBuyMsg));
}

void BronzeMainLayer::listenBuyMsg(const Args& args) {
    const ValueRef reply = args.value(2);
    const std::string desp = despOf(reply);
    if (!refused(reply)) {
        if (state_) {
            // The reply names the gold "buyGold", while the state and cache call it "gold". Only
            // gold and count change here, so the label is updated without redrawing the strip.
            state_->gold = reply["buyGold"].asInt(0);
            state_->count = reply["count"].asInt(0);
            store();
            if (count) count->setString(std::to_string(state_->count));
        }
        toast(desp);
        return;
    }
    // The shortage is recognised by its text alone, not by the result code, so kTextNoGold has to
    // match the server's wording exactly.
    if (desp == kTextNoGold) {
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(register_(this, &BronzeMainLayer::onDialog2Sure));
        dialog->addWithString(shareVekMgr().getStringFromKey("dialog_gold"));
        return;
    }
    toast(desp);
}

void BronzeMainLayer::onDialog2Sure(const Args&) {
    // This may destroy the screen, so the line after it uses no member.
    onExit();
    openScreen(kOnRecharge);
}

// ---------------------------------------------------------------------------------------------
// Rules, shop, closing

void BronzeMainLayer::onHelp(const Args&) {
    Ref<BronzeHelpDialog> rules = BronzeHelpDialog::create();
    rules->init();
    addChild(rules);
}

void BronzeMainLayer::onShop(const Args&) {
    Ref<BronzeShop> shop = BronzeShop::create();
    shop->init();
    shop->setPosition(0, 0);
    addChild(shop);
}

void BronzeMainLayer::onExit(const Args&) {
    // Removal from the parent can drop the last reference; this one keeps the object alive until
    // the method returns.
    const Ref<Node> keep = refOf(this);
    openScreen(entryopen::ShowAllBtn);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
