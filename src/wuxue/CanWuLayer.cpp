/*
 * Runs the draw screen as a loop: a button sends a command, onCanWuBack reads the reply, and
 * startReveal stages the drawn goods before the screen is idle again. The reveal is driven by
 * timed actions on the animation layer and its cells, which each step finds again by tag. While a
 * new-art card is open the cells' actions are paused, and its closing resumes them. Beside the
 * draws, the screen keeps the countdown to the free draw and, in the VIP layout, the featured
 * goods with tips that show while they are pressed.
 */
#include "wuxue/CanWuLayer.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/GuideLayer.h"
#include "core/host/SpriteButton.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/TipsLayer.h"
#include "host/base/Log.h"
#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "wuxue/CanWuNewSkill.h"

namespace vek {

namespace {

constexpr Point kScreenCentre{480, 320};
constexpr Point kTapTextAt{480, 40};
constexpr int kRevealZ = 20;
constexpr int kCardZ = 30;
constexpr double kCountFontSize = 18;
constexpr Color3B kCountColour{173, 255, 47};  // green-yellow
constexpr double kNoteFontSize = 20;
constexpr double kFeaturedScale = 0.6;
constexpr double kFeaturedBadgeScale = 0.3;
constexpr double kCellBadgeScale = 0.5;
constexpr const char* kFragmentBadge = "sign_suipian.png";

// A label the loaded layout does not bind stays null and is skipped.
void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

void toast(const std::string& text) {
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

int iconOf(int goodsId) {
    const ValueRef icon = shareMap().getPropFromId(goodsId)["iconId"];
    return icon.isInt() ? icon.asInt() : 0;
}

// A goods id written as text (the cell's mark); 0 when it is none.
int goodsIdOfText(const std::string& text) {
    // At most nine digits keep the value at 999999999 or below, within a 32-bit int, so atoi
    // cannot overflow; a sign, a space or any other character gives 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(text.c_str());
}

void askQuestion(const std::string& textKey, Callback ok) {
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(std::move(ok));
    dialog->addWithString(shareVekMgr().getStringFromKey(textKey));
}

}  // namespace

Ref<CanWuLayer> CanWuLayer::create() { return makeScreen<CanWuLayer>(); }

void CanWuLayer::bindings(LayoutBindings& b) {
    b.member("moneyLbOne", moneyLbOne);
    b.member("moneyLbTen", moneyLbTen);
    b.member("goldLbOne", goldLbOne);
    b.member("goldLbTen", goldLbTen);
    b.member("freeDesNd2", freeDesNd2);
    b.member("buyCost", buyCost);
    b.member("weekNd", weekNd);
    b.member("todayNd1", todayNd[0]);
    b.member("todayNd2", todayNd[1]);
    b.member("todayNd3", todayNd[2]);
    b.handler("onMoneyWu1", &CanWuLayer::onMoneyWu1);
    b.handler("onMoneyWu10", &CanWuLayer::onMoneyWu10);
    b.handler("onGoldWu1", &CanWuLayer::onGoldWu1);
    b.handler("onGoldWu10", &CanWuLayer::onGoldWu10);
    b.handler("onBuy", &CanWuLayer::onBuy);
    b.handler("onExit", &CanWuLayer::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening

void CanWuLayer::init() {
    const bool guide = shareVekMgr().getIsGuideExist();
    layout_ = canwu::layoutFor(GlobalData::getInstance().getBase2Data().vip, guide);
    CCBReaderLoad(canwu::layoutFile(layout_));
    // The prices must be read before updateFreeState runs, since that writes prices_.goldOne back
    // on the gold label when no free draw is due.
    prices_ = canwu::readPrices(shareMap().getDataFormFile(kPricesTable));
    setText(moneyLbOne, std::to_string(prices_.copperOne));
    setText(moneyLbTen, std::to_string(prices_.copperTen));
    setText(goldLbOne, std::to_string(prices_.goldOne));
    setText(goldLbTen, std::to_string(prices_.goldTen));
    if (layout_ == canwu::Layout::Vip) {
        setText(buyCost, std::to_string(prices_.vipBuy));
        showFeatured();
    }
    updateFreeState();
    state_ = State::Idle;
    isDefeat_ = false;
    // Starts at 1 when a guide is running, otherwise at 0; onRevealTouch moves it on through
    // guideAfterReveal.
    guideState_ = guide ? 1 : 0;
}

// Rebuilds the free-draw part from scratch, so it can run at opening, after an accepted draw and
// when the countdown ends. The old clock goes with the holder's children, and clock_ is reset
// before a new one is made, so it stays null while the draw is free.
void CanWuLayer::updateFreeState() {
    const Base2Data& block = GlobalData::getInstance().getBase2Data();
    const long long freeAt = block.canwuCD2 ? UtilTools::getTimeFromString(*block.canwuCD2) : 0;
    const canwu::FreeDraw draw = canwu::freeDrawState(freeAt, shareVekMgr().getServerTime());
    if (freeDesNd2) freeDesNd2->removeAllChildren();
    clock_ = nullptr;
    if (draw.free) {
        setText(goldLbOne, kFreeText);
        return;
    }
    setText(goldLbOne, std::to_string(prices_.goldOne));
    if (!freeDesNd2) return;
    clock_ = ClockNum::create("0", "common/txt_num4.png", 18, 24, 33);
    clock_->setCallBackHandle(register_(this, &CanWuLayer::onFreeClockZero));
    // The countdown is clamped to INT_MAX before the narrowing cast, so a very distant free time
    // cannot wrap round to a negative start.
    clock_->startAutoSubOne(static_cast<int>(draw.countdown > INT_MAX ? INT_MAX : draw.countdown));
    Ref<Label> note = Label::create(kUntilFree, "", kNoteFontSize);
    note->setColor(Color3B{0, 0, 0});
    // The pair centred in the holder.
    const Size holder = freeDesNd2->getContentSize();
    const double clockWidth = clock_->getContentSize().width;
    // Both nodes are anchored at their left edge, so the pair starts half its joint width left of
    // the middle: in a holder 200 wide, a clock of 60 and a note of 40 give left = 100 - 50 = 50,
    // and the note stands at 110.
    const double left = holder.width / 2 - (clockWidth + note->getContentSize().width) / 2;
    clock_->setAnchorPoint({0, 0.5});
    clock_->setPosition(left, holder.height / 2);
    note->setAnchorPoint({0, 0.5});
    note->setPosition(left + clockWidth, holder.height / 2);
    freeDesNd2->addChild(clock_);
    freeDesNd2->addChild(note);
}

// Judges anew against the server time instead of taking the draw for free: if time is still left,
// a fresh countdown starts.
void CanWuLayer::onFreeClockZero(const Args&) { updateFreeState(); }

// ---------------------------------------------------------------------------------------------
// Draws

void CanWuLayer::onMoneyWu1(const Args&) { sendDraw(kCopperOne); }
void CanWuLayer::onMoneyWu10(const Args&) { sendDraw(kCopperTen); }
void CanWuLayer::onGoldWu1(const Args&) { sendDraw(kGoldOne); }
void CanWuLayer::onGoldWu10(const Args&) { sendDraw(kGoldTen); }
void CanWuLayer::onBuy(const Args&) { sendDraw(CMD_BUY); }

void CanWuLayer::sendDraw(int cmd) {
    if (state_ != State::Idle) return;
    // Set before the message goes out, so that even a reply delivered within the call passes the
    // Sending check in onCanWuBack.
    state_ = State::Sending;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, register_(this, &CanWuLayer::onCanWuBack));
}

void CanWuLayer::onCanWuBack(const Args& args) {
    // A reply to a screen that has closed touches nothing of it.
    if (!getParent() || state_ != State::Sending) return;
    const ValueRef reply = args.value(2);
    // Only an integer 0 counts as success; a result that is missing or not an integer is handled
    // as a refusal.
    if (!(reply["result"].isInt() && reply["result"].asInt() == 0)) {
        state_ = State::Idle;
        onDrawRefused(reply);
        return;
    }
    // A successful draw may have spent the free one, so price and countdown are worked out again
    // from the cached block.
    updateFreeState();
    const canwu::DrawnList drawn = canwu::readDrawnGoods(reply["canWuGoods"]);
    if (drawn.listed > canwu::kMaxRevealed) {
        logWarn("comprehension reply lists " + std::to_string(drawn.listed) + " goods; the first " +
                std::to_string(canwu::kMaxRevealed) + " are revealed");
    }
    // With nothing to show, no reveal would run on to endReveal, so the screen has to be made idle
    // here.
    if (drawn.goods.empty()) {
        state_ = State::Idle;
        return;
    }
    startReveal(drawn.goods);
}

void CanWuLayer::onDrawRefused(ValueRef reply) {
    const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    // Only the Other case shows the server's own text; the rest put a question or the
    // closed-feature notice in its place.
    switch (canwu::shortageFollowUp(text, shareVekMgr().getPlayerData().gBase["task"].asInt())) {
        case canwu::Shortage::Gold: askQuestion("dialog_gold", register_(this, &CanWuLayer::onGoldShortSure)); break;
        case canwu::Shortage::Points: askQuestion("dialog_yue", register_(this, &CanWuLayer::onPointsShortSure)); break;
        case canwu::Shortage::Copper:
            askQuestion("dialog_money", register_(this, &CanWuLayer::onCopperShortSure));
            break;
        case canwu::Shortage::CopperClosed: toastFeatureClosed(); break;
        case canwu::Shortage::Other: toast(text); break;
    }
}

void CanWuLayer::onGoldShortSure(const Args&) {
    close();
    openScreen("MainUILayer.onRecharge");
}

void CanWuLayer::onPointsShortSure(const Args&) {
    const int stage = shareVekMgr().getPlayerData().nowFightFubenId;
    // close() may release the last reference to the screen, so what follows uses the local stage
    // and a shared object, no member.
    close();
    TaskTrace::getInstance().taskTraceFuben(stage);
}

void CanWuLayer::onCopperShortSure(const Args&) {
    close();
    openScreen("MainUILayer.onAddMoney");
}

// ---------------------------------------------------------------------------------------------
// Reveal

Ref<CCBIDialogBase> CanWuLayer::animationLayer() const {
    // Looked up by tag each time, so a layer that has been tapped away reads as null to any later
    // step.
    return std::dynamic_pointer_cast<CCBIDialogBase>(getChildByTag(kAnimationTag));
}

// Builds the whole reveal with its cells hidden, then leaves two timers to uncover it: the second
// effect after 1.5 s, the cells after 2.9 s. goods is not empty here, since onCanWuBack has turned
// that case away.
void CanWuLayer::startReveal(const std::vector<canwu::DrawnGoods>& goods) {
    state_ = State::Revealing;
    goodsCount_ = static_cast<int>(goods.size());
    // Leftovers of an earlier reveal go first, because later steps find the layer and the effect
    // by these tags and must not meet an old node.
    removeChildByTag(kAnimationTag);
    removeChildByTag(kEffectTag);
    Ref<CCBIDialogBase> layer = makeScreen<CCBIDialogBase>();
    layer->setIsUsedForQul(true);
    layer->CCBReaderLoad(kAnimationLayout);
    addChild(layer, kRevealZ, kAnimationTag);
    Ref<Node> effect = UtilTools::loadCCBIFromFile(kFirstEffect);
    // An effect that fails to load is replaced by an empty node, so the reveal goes on without it.
    if (!effect) effect = Node::create();
    effect->setPosition(kScreenCentre);
    addChild(effect, kRevealZ + 1, kEffectTag);

    const std::vector<Point> at = canwu::cellPositions(goods.size());
    for (size_t i = 0; i < goods.size(); ++i) {
        Ref<Node> cell = makeCell(goods[i]);
        cell->setPosition(at[i]);
        // Hidden and at scale 0 until its turn: onCellShown makes the cell visible, and the
        // ScaleTo after it grows the cell to full size.
        cell->setVisible(false);
        cell->setScale(0);
        // Positions count from 1, as in revealCells: goods[0] gets tag 201, goods[9] gets 210.
        layer->addChild(cell, 0, kCellTagBase + static_cast<int>(i) + 1);
    }
    // The layer is a child of the screen and owns these actions, so an owning capture would form a
    // cycle; the weak one lets the screen go and turns a late step into nothing.
    WeakRef<CanWuLayer> weak = refOf(this);
    layer->runAction(after(kSecondEffectAt, [weak] {
        if (Ref<CanWuLayer> self = weak.lock()) self->showSecondEffect();
    }));
    layer->runAction(after(kCellsAt, [weak] {
        if (Ref<CanWuLayer> self = weak.lock()) self->revealCells();
    }));
}

Ref<Node> CanWuLayer::makeCell(const canwu::DrawnGoods& goods) const {
    const ValueRef record = shareMap().getPropFromId(goods.goodsId);
    Ref<Node> cell = UtilTools::loadCCBIFromFile(kCellLayout);
    if (!cell) cell = Node::create();
    if (Ref<Label> name = std::dynamic_pointer_cast<Label>(cell->getChildByTag(kCellNameTag))) {
        name->setString(record["n"].asString());
    }
    Ref<Sprite> icon = std::dynamic_pointer_cast<Sprite>(cell->getChildByTag(kCellIconTag));
    const std::string frame = canwu::cellIconFrame(goods.goodsId, record["iconId"].isInt() ? record["iconId"].asInt() : 0);
    if (icon) {
        icon->setDisplayFrame(frame);
        if (canwu::isFragmentGoods(goods.goodsId)) {
            Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kFragmentBadge);
            badge->setScale(kCellBadgeScale);
            const Size size = icon->getContentSize();
            badge->setPosition(size.width / 2, size.height / 2);
            icon->addChild(badge, 1);
        }
    }
    const Ref<Node> glow = cell->getChildByTag(kCellGlowTag);
    // The glow stays lit only for a single item whose record type is 13. Such a cell also carries
    // its goods id as text, which onCellShown reads to open the card. Two or more of an item, even
    // of that type, get a count such as +3, no glow and no card.
    if (goods.num > 1) {
        Ref<Label> count = Label::create("+" + std::to_string(goods.num), "", kCountFontSize);
        count->setColor(kCountColour);
        const Size size = cell->getContentSize();
        count->setPosition(size.width * 0.8, size.height * 0.35);
        cell->addChild(count, 2);
        if (glow) glow->setVisible(false);
    } else if (record["t"].isInt() && record["t"].asInt() == 13) {
        cell->setUserValue(Value(std::to_string(goods.goodsId)));  // the new-art card's mark
    } else if (glow) {
        glow->setVisible(false);
    }
    return cell;
}

// Swaps the first effect for the second under the same tag, 1.4 s before revealCells takes it
// away.
void CanWuLayer::showSecondEffect() {
    removeChildByTag(kEffectTag);
    Ref<Node> effect = UtilTools::loadCCBIFromFile(kSecondEffect);
    if (!effect) effect = Node::create();
    effect->setPosition(kScreenCentre);
    addChild(effect, kRevealZ + 1, kEffectTag);
}

void CanWuLayer::revealCells() {
    removeChildByTag(kEffectTag);
    const Ref<CCBIDialogBase> layer = animationLayer();
    if (!layer) return;
    WeakRef<CanWuLayer> weak = refOf(this);
    for (int k = 1; k <= goodsCount_; ++k) {
        const Ref<Node> cell = layer->getChildByTag(kCellTagBase + k);
        if (!cell) continue;
        // Each cell waits 0.2 s times its position, so with ten goods the first shows at 0.2 s and
        // the last at 2.0 s. The order matters: the cell appears at scale 0, opens its card if it
        // has one, and grows last, so a card's pause holds back its growth too.
        std::vector<Ref<Action>> steps{DelayTime::create(kCellStep * k), CallFunc::create([weak, k] {
                                           if (Ref<CanWuLayer> self = weak.lock()) self->onCellShown(k);
                                       }),
                                       ScaleTo::create(kCellGrow, 1.0)};
        // Only the last cell ends the reveal. Its sequence is paused along with the others, so
        // endReveal waits for an open card to be closed.
        if (k == goodsCount_) {
            steps.push_back(CallFunc::create([weak] {
                if (Ref<CanWuLayer> self = weak.lock()) self->endReveal();
            }));
        }
        cell->runAction(Sequence::create(steps));
    }
}

void CanWuLayer::onCellShown(int position) {
    const Ref<CCBIDialogBase> layer = animationLayer();
    const Ref<Node> cell = layer ? layer->getChildByTag(kCellTagBase + position) : nullptr;
    if (!cell) return;
    cell->setVisible(true);
    const int goodsId = goodsIdOfText(cell->getUserValue().asString());
    if (goodsId == 0) return;
    // The mark is cleared once read, so a cell opens its card a single time.
    cell->setUserValue(Value());
    const ValueRef manual = shareMap().getPropFromId(goodsId);
    // The card takes its name from the manual's own record, but weapon type and quality from the
    // record its _kfId points to; a field that is not an integer becomes 0.
    const ValueRef art = shareMap().getOutFromId(manual["_kfId"].isInt() ? manual["_kfId"].asInt() : 0);
    Ref<CanWuNewSkill> card = CanWuNewSkill::create();
    card->init(manual["n"].asString(), art["_weaponType"].isInt() ? art["_weaponType"].asInt() : 0,
               art["quality"].isInt() ? art["quality"].asInt() : 0, register_(this, &CanWuLayer::onCardClosed));
    removeChildByTag(kCardTag);
    addChild(card, kCardZ, kCardTag);
    // The waiting cells stop here and go on from where they stood when onCardClosed resumes them,
    // so the next card does not open over this one.
    setCellsPaused(true);
}

void CanWuLayer::onCardClosed(const Args&) { setCellsPaused(false); }

void CanWuLayer::setCellsPaused(bool paused) {
    const Ref<CCBIDialogBase> layer = animationLayer();
    if (!layer) return;
    // Pausing reaches the layer's children, not actions on the layer itself; both of its timers
    // are due before the first cell shows.
    for (const Ref<Node>& cell : layer->getChildren()) {
        if (paused) {
            cell->pauseActions();
        } else {
            cell->resumeActions();
        }
    }
}

void CanWuLayer::endReveal() {
    // Set before the layer is looked up, so a missing layer cannot leave the screen refusing
    // draws.
    state_ = State::Idle;
    const Ref<CCBIDialogBase> layer = animationLayer();
    if (!layer) return;
    Ref<Label> tap = Label::create(kTapToContinue, "", kNoteFontSize);
    tap->setPosition(kTapTextAt);
    // One blink takes 0.5 + 0.5 = 1 s, so the text blinks for 100 s, and as Show comes last it
    // stays visible afterwards.
    tap->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.5), Hide::create(), DelayTime::create(0.5), Show::create()}), kBlinks));
    layer->addChild(tap, 1);
    layer->setIsUsedForQul(false);
    // Registered only now, so a tap cannot cut the reveal short before the last cell has grown.
    layer->registerScriptTouchHandler(register_(this, &CanWuLayer::onRevealTouch), kRevealTouchPriority, true);
}

void CanWuLayer::onRevealTouch(const Args& args) {
    // Waiting for the end of the touch keeps the layer in place, taking touches, until the whole
    // gesture is over.
    if (args.text(1) != "ended") return;
    removeChildByTag(kAnimationTag);
    // The guide moves on when the goods are tapped away, not when they arrive. A step without a
    // guide array shows nothing, but its next state is still stored.
    const canwu::GuideStep step = canwu::guideAfterReveal(guideState_);
    if (!step.guide.empty()) GuideLayer::getInstance().setGuideArray(step.guide);
    guideState_ = step.next;
}

// ---------------------------------------------------------------------------------------------
// Featured goods (VIP layout)

void CanWuLayer::showFeatured() {
    const Base2Data& block = GlobalData::getInstance().getBase2Data();
    featured_ = canwu::featuredGoods(block.monthCanWuPropId, block.dayCanWuPropIds, iconOf);
    showFeaturedGoods(weekNd, featured_.month, kMonthButtonTag);
    for (size_t i = 0; i < canwu::kDayGoods; ++i) {
        showFeaturedGoods(todayNd[i], featured_.day[i], kMonthButtonTag + 1 + static_cast<int>(i));
    }
}

void CanWuLayer::showFeaturedGoods(const Ref<Node>& holder, int goodsId, int tag) {
    // An id of 0 or below leaves the holder as the layout made it.
    if (!holder || goodsId <= 0) return;
    holder->removeAllChildren();
    const Size size = holder->getContentSize();
    const Point centre{size.width / 2, size.height / 2};
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(iconOf(goodsId)) + ".png");
    Ref<SpriteButton> button =
        SpriteButton::createByQul(icon, register_(this, &CanWuLayer::onFeaturedPressBegin),
                                  register_(this, &CanWuLayer::onFeaturedPressEnd), Callback());
    button->setIsNeedSingleClick(false);
    // An icon frame of unknown size: the button covers the holder.
    if (button->getContentSize().width <= 0) button->setContentSize({size.width / kFeaturedScale, size.height / kFeaturedScale});
    // The fallback size above was divided by this factor, so scaling brings it back to the
    // holder's: a holder 60 wide gives a button of 100, shown as 60.
    button->setScale(kFeaturedScale);
    button->setPosition(centre);
    button->setTag(tag);
    holder->addChild(button);
    const Size shown = button->getContentSize();
    Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kFragmentBadge);
    badge->setScale(kFeaturedBadgeScale);
    // The content size does not include the scale, so it is applied here to find the icon's upper
    // left corner: a button 100 wide reaches 100 * 0.6 / 2 = 30 from the centre, which puts the
    // badge at centre.x - 30.
    badge->setPosition(centre.x - shown.width * kFeaturedScale / 2, centre.y + shown.height * kFeaturedScale / 2);
    holder->addChild(badge, 1);
}

// Reverses the tags given in showFeatured: 100 is the month's holder, and 102 gives position 102 -
// 100 - 1 = 1, the second day holder. A tag outside 100 to 103 gives null, which both press
// handlers check.
Ref<Node> CanWuLayer::featuredHolder(int tag) const {
    if (tag == kMonthButtonTag) return weekNd;
    const int position = tag - kMonthButtonTag - 1;
    if (position >= 0 && position < static_cast<int>(canwu::kDayGoods)) return todayNd[static_cast<size_t>(position)];
    return nullptr;
}

void CanWuLayer::onFeaturedPressBegin(const Args& args) {
    const int tag = args.integer(1);
    const int goodsId = canwu::featuredGoodsForTag(featured_, tag);
    const Ref<Node> holder = featuredHolder(tag);
    if (!holder || goodsId <= 0) return;
    // A tip still standing is dropped first, so repeated presses do not stack two under one tag.
    holder->removeChildByTag(kTipsTag);
    Ref<TipsLayer> tips = TipsLayer::create();
    tips->init(goodsId);
    holder->addChild(tips, 1, kTipsTag);
}

void CanWuLayer::onFeaturedPressEnd(const Args& args) {
    if (const Ref<Node> holder = featuredHolder(args.integer(1))) holder->removeChildByTag(kTipsTag);
}

// ---------------------------------------------------------------------------------------------
// Close

void CanWuLayer::onExit(const Args&) { close(); }

void CanWuLayer::close() {
    if (!isDefeat_) {
        openScreen("MainUILayer.showAllBtn");
        openScreen("MainUILayer.updateCanwu");
    }
    // Keeps the screen alive past its removal, since clock_ is still written afterwards.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
    clock_ = nullptr;
}

}  // namespace vek
