/*
 * Drives the reward dialogs of the operations events from a parameter set, so the events share one
 * flow. init loads the layouts, creates the list and calls parseData, which fills the header and
 * starts loadLayer; that adds one cell per call and schedules itself until giftList_ is as long as
 * record_.rows. A cell's claim button reports its 1-based index, which getFunc passes to claim;
 * takeClaim then writes a reply into the row, and drawRow repaints the cell at that position.
 * record_ holds the data and the cells only show it, so rows must be changed there first.
 */
#include "celebrate/OperationsDialogs.h"

#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/WudouGiftLayer.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

namespace {

constexpr double kGoodsStep = 75;
constexpr double kGoodsY = 35;
constexpr double kListInset = 10;

// Picks the player's running figure that the dialog's header shows; an event without a counter
// gets 0.
long long counterValue(ops::Counter counter) {
    const GlobalData& cache = GlobalData::getInstance();
    switch (counter) {
        case ops::Counter::DayCharge: return cache.getDayChargeGold();
        case ops::Counter::TotalPay: return shareVekMgr().getPlayerData().gBase["pay"].asInt64(0);
        case ops::Counter::LoginDays: return cache.getBase2Data().totalLoginDay;
        case ops::Counter::TotalCost: return cache.getBase2Data().totalSubGold;
        case ops::Counter::None: break;
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Row cell

Ref<OpsRewardCell> OpsRewardCell::create(const ops::RewardParams& params) {
    // The five listed events have cell classes of their own; any other event gets the base cell,
    // built from the params passed in.
    switch (params.eventId) {
        case 302: return makeScreen<SingleRechargeCell>();
        case 303: return makeScreen<EveryDayRechargeCell>();
        case 306: return makeScreen<TotalRechargeCell>();
        case 401: return makeScreen<TotalLoginCell>();
        case 402: return makeScreen<TotalCostCell>();
        default: return makeScreen<OpsRewardCell>(params);
    }
}

void OpsRewardCell::bindings(LayoutBindings& b) {
    b.member("des", des);
    b.member("getBtn", getBtn);
    b.handler("onGet", &OpsRewardCell::onGet);
}

void OpsRewardCell::init(const kaifu::RewardRow& row, int index, Callback claim, Callback tooltip) {
    row_ = row;
    index_ = index;
    claim_ = std::move(claim);
    // The layout must be loaded before setBtnState, which draws into the des and getBtn members it
    // binds.
    CCBReaderLoad(params_.rowLayout);
    setBtnState(row.status, row.count);
    addKaiFuGoods(*this, row.props, {params_.goodsX, kGoodsY}, kGoodsStep, tooltip);
}

void OpsRewardCell::setBtnState(int state, int count) {
    // Both values go into row_ before the text is made, because rowText works from the whole row.
    row_.status = state;
    row_.count = count;
    setKaiFuText(des, ops::rowText(params_, row_));
    KaiFuEventDialog::drawClaimButton(getBtn, state);
}

void OpsRewardCell::onGet(const Args&) {
    // Order id at 1, list index at 2; getFunc relies on the index being second.
    if (claim_) claim_(row_.orderId, index_);
}

// ---------------------------------------------------------------------------------------------
// Dialog

void OpsRewardLayer::bindings(LayoutBindings& b) {
    b.member("mainBg", mainBg);
    b.member("title", title);
    b.member("title1", title1);
    b.member("title2", title2);
    b.member("title3", title3);
    b.member("des1", des1);
    b.member("des2", des2);
    b.member("des3", des3);
    b.member("downArrow", downArrow);
    b.handler("onGet", &OpsRewardLayer::onGet);
    b.handler("onExit", &OpsRewardLayer::onExit);
}

void OpsRewardLayer::init(ValueRef reply) {
    CCBReaderLoad(ops::kFrameLayout);
    CCBReaderLoad(params_.contentLayout);
    setKaiFuText(title, params_.title);
    setKaiFuText(title1, ops::kTitle1);
    setKaiFuText(title2, ops::kTitle2);
    setKaiFuText(title3, params_.title3);
    setKaiFuText(des2, params_.des2);
    const double width = mainBg ? mainBg->getContentSize().width - kListInset : 0;
    // Created before parseData, which uses the list without testing it for null.
    scrollLayer_ = ScrollView::create({width, params_.viewHeight});
    scrollLayer_->setDirection(ScrollDirection::Vertical);
    scrollLayer_->setPosition(params_.listAt);
    scrollLayer_->setContentSize({width, params_.viewHeight});
    if (mainBg) mainBg->addChild(scrollLayer_, -1);
    parseData(reply);
}

void OpsRewardLayer::parseData(ValueRef reply) {
    // The base init comes first, as everything below reads record_.
    KaiFuEventDialog::init(reply);
    const ops::ListLook look = ops::listLook(params_, record_.rows.size());
    contentHeight_ = look.contentHeight;
    scrollLayer_->setTouchEnabled(look.scrolls);
    if (downArrow) downArrow->setVisible(look.scrolls);
    if (look.scrolls) {
        scrollLayer_->setContentSize({scrollLayer_->getViewSize().width, contentHeight_});
        // y grows upward, so offset 0 would show the bottom rows. View height minus content height
        // brings row 1 to the top: a view of 300 over content of 500 needs -200.
        scrollLayer_->setContentOffset({0, params_.viewHeight - contentHeight_});
    }
    setKaiFuText(des1, record_.period);
    const ValueRef clean = reply["activitiesMsg"]["clean"];
    setKaiFuText(des3, ops::headerValue(params_, clean.isInt() ? clean.asInt() : 0, counterValue(params_.counter)));
    // With no rows the header is still filled, but no cell is built or scheduled.
    if (record_.rows.empty()) return;
    // Either the first row is there as soon as the dialog is, or it waits for its own delay; the
    // later rows follow at params_.step in both cases.
    if (params_.firstAtInit) {
        loadLayer();
    } else {
        runAction(Sequence::create({DelayTime::create(ops::rowTime(params_, 1)), CallFunc::create([this] { loadLayer(); })}));
    }
}

void OpsRewardLayer::loadLayer() {
    // The next row's 1-based position follows from the cells already built, so no separate counter
    // can drift from the list.
    const size_t k = giftList_.size() + 1;
    if (k > record_.rows.size()) return;
    Ref<OpsRewardCell> cell = OpsRewardCell::create(params_);
    cell->init(record_.rows[k - 1], static_cast<int>(k), register_(this, &OpsRewardLayer::getFunc),
               register_(this, &KaiFuEventDialog::popupTips));
    // Row k's origin lies k pitches below the content's top: with height 300 and pitch 100 the
    // rows stand at 200, 100 and 0.
    cell->setPosition({params_.rowX, contentHeight_ - params_.pitch * static_cast<double>(k)});
    scrollLayer_->getContainer()->addChild(cell);
    giftList_.push_back(cell);
    // The chain ends with the last row, so no idle action is left running.
    if (giftList_.size() < record_.rows.size()) {
        runAction(Sequence::create({DelayTime::create(params_.step), CallFunc::create([this] { loadLayer(); })}));
    }
}

void OpsRewardLayer::getFunc(const Args& args) { claim(args.integer(2)); }

void OpsRewardLayer::takeClaim(kaifu::RewardRow& row, ValueRef reply) {
    // A reply without an integer state sets 0, which rowLook draws as not claimable.
    row.status = reply["state"].isInt() ? reply["state"].asInt() : 0;
    // Only events whose params ask for it take the count; for the others the old count stays and
    // is drawn again.
    if (params_.takesCount) row.count = reply["count"].isInt() ? reply["count"].asInt() : 0;
}

void OpsRewardLayer::drawRow(int position) {
    const kaifu::RewardRow* drawn = row(position);
    // While the list is still building, a row may have no cell yet. It is skipped here, and
    // loadLayer later draws it from record_ with its current state.
    if (!drawn || position < 1 || static_cast<size_t>(position) > giftList_.size()) return;
    giftList_[static_cast<size_t>(position) - 1]->setBtnState(drawn->status, drawn->count);
}

void OpsRewardLayer::onGet(const Args&) {
    // Closing the hub releases this dialog while its handler runs.
    Ref<OpsRewardLayer> keep = std::static_pointer_cast<OpsRewardLayer>(shared_from_this());
    removeFromParentAndCleanup(false);
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    // The hub is looked up by tag and may be absent or of another type, in which case only this
    // dialog closes. Its onExit also clears the dialogs it holds, so a reopened hub asks for fresh
    // event data.
    if (const auto events = std::dynamic_pointer_cast<KaiFuMainLayer>(scene->getChildByTag(kHubTag))) events->onExit();
    openScreen("ChongWindow", kRechargeZOrder, kNoTag, false);
}

void OpsRewardLayer::onExit(const Args&) {
    Ref<OpsRewardLayer> keep = std::static_pointer_cast<OpsRewardLayer>(shared_from_this());
    // Removed without cleanup because the hub shows this same object again without another init;
    // cleanup would stop the actions that are still adding rows.
    removeFromParentAndCleanup(false);
}

// Ties each event id to the maker of its dialog. The makers run only when an event is opened, so
// registering creates no dialog, and an id left out here would have to be registered elsewhere for
// its card to open anything.
void registerOperationsDialogs() {
    registerKaiFuDialog(302, [] { return makeScreen<SingleRechargeLayer>(); });
    registerKaiFuDialog(303, [] { return makeScreen<EveryDayRechargeLayer>(); });
    registerKaiFuDialog(306, [] { return makeScreen<TotalRechargeLayer>(); });
    registerKaiFuDialog(401, [] { return makeScreen<TotalLoginLayer>(); });
    registerKaiFuDialog(402, [] { return makeScreen<TotalCostLayer>(); });
    registerKaiFuDialog(WudouGiftLayer::kEventId, [] { return WudouGiftLayer::create(); });
}

}  // namespace vek
