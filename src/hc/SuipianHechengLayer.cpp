/*
 * Drives the panel that turns fragments into a manual. initLayer stores which recipe to use, and
 * updateInfo looks it up and keeps its numbers in the fields that the buttons work from. onHc
 * checks the typed count against those numbers and sends the request, and hcCallback ends the wait
 * and refreshes the panel on success. onCl slides a stage list for the fragment in and out beside
 * the panel.
 */
#include "hc/SuipianHechengLayer.h"

#include <string>

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"
#include "package/FindLayer.h"
#include "package/GoodsIcon.h"

namespace vek {

namespace {

// An iconId of 12 gives the frame "12.png"; a missing one reads as 0.
Ref<Sprite> iconOfGoods(int goodsId) {
    return Sprite::createWithSpriteFrameName(std::to_string(shareMap().getPropFromId(goodsId)["iconId"].asInt(0)) + ".png");
}

}  // namespace

Ref<SuipianHechengLayer> SuipianHechengLayer::create() { return makeScreen<SuipianHechengLayer>(); }

void SuipianHechengLayer::bindings(LayoutBindings& b) {
    b.member("hcNode", hcNode);
    b.member("clNode", clNode);
    b.member("clNum", clNum);
    b.member("clMoney", clMoney);
    b.member("inputNum", inputNum);
    b.member("fbNd", fbNd);
    b.handler("onCl", &SuipianHechengLayer::onCl);
    b.handler("onMax", &SuipianHechengLayer::onMax);
    b.handler("onHc", &SuipianHechengLayer::onHc);
}

void SuipianHechengLayer::setRect(const Rect& rect) {
    setAllowSize(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void SuipianHechengLayer::initLayer(int lb_, int lx_, int bookId_) {
    CCBReaderLoad(kLayout);
    CCBReaderLoad(kSingleLayout);
    setRect(kClosedRect);
    // These three have to be set before updateInfo, which looks the recipe up by them.
    lb = lb_;
    lx = lx_;
    bookId = bookId_;
    updateInfo();
    isFbOpen = false;
}

std::optional<hcrules::FragmentRecipe> SuipianHechengLayer::getInfo(int lb_, int lx_, int bookId_) const {
    return hcrules::findFragmentRecipe(shareMap().getDataFormFile("hecheng.data"), lb_, lx_, bookId_);
}

// Reads the recipe and the bag again, so it serves both the opening and the refresh after a
// success. The typed count goes back to 1 each time.
void SuipianHechengLayer::updateInfo() {
    if (const std::optional<hcrules::FragmentRecipe> recipe = getInfo(lb, lx, bookId)) {
        replaceContent(hcNode, iconOfGoods(bookId));
        replaceContent(clNode, iconOfGoods(recipe->materialsId));
        materialsId = recipe->materialsId;
        needNum = recipe->needNum;
        bagNum = shareVekMgr().getPlayerData().getGoodsNumFromBag(materialsId);
        if (clNum) clNum->setString(std::to_string(bagNum) + " / " + std::to_string(needNum));
        needMoney = recipe->needMoney;
        if (clMoney) clMoney->setString(std::to_string(needMoney));
    } else {
        // Zeros mark the panel as having no recipe: usable tests needNum and then turns every
        // button away.
        materialsId = needNum = bagNum = needMoney = 0;
    }
    if (inputNum) inputNum->setRealString("1");
}

// A recipe that was found has a needNum of at least 1, so a lower value means that none was found.
// `what` only names the ignored action in the log.
bool SuipianHechengLayer::usable(const char* what) const {
    if (needNum >= 1) return true;
    logWarn(std::string("fragment synthesis: no recipe for manual ") + std::to_string(bookId) + ", " + what + " ignored");
    return false;
}

// Works as a switch on isFbOpen: one press brings the stage list out and widens the touch
// rectangle, the next takes both back.
void SuipianHechengLayer::onCl(const Args&) {
    if (!usable("the fragment") || !fbNd) return;
    if (!isFbOpen) {
        Ref<FindFubenLayer> side = FindFubenLayer::create();
        side->setPosition(kSideStart);
        fbNd->addChild(side, 0, FB_LAYER_TAG);
        side->initLayer(materialsId, needNum, false);
        stopAllActions();
        runAction(MoveTo::create(kSlide, kPanelAside));
        side->setPosition(0, 0);
        side->stopAllActions();
        side->runAction(MoveTo::create(kSlide, kSideOut));
        isFbOpen = true;
        setRect(kOpenRect);
        return;
    }
    if (Ref<Node> side = fbNd->getChildByTag(FB_LAYER_TAG)) {
        side->stopAllActions();
        side->runAction(MoveTo::create(kSlide, Point{0, 0}));
    }
    WeakRef<SuipianHechengLayer> weak = weakOf(this);
    stopAllActions();
    // The list is removed at the end of the slide, so that it stays visible while it moves back.
    runAction(Sequence::create({MoveTo::create(kSlide, Point{0, 0}), CallFunc::create([weak] {
                                    if (Ref<SuipianHechengLayer> self = weak.lock()) self->removeFBLayer();
                                })}));
    isFbOpen = false;
    setRect(kClosedRect);
}

void SuipianHechengLayer::removeFBLayer() {
    if (fbNd) fbNd->removeAllChildren();
}

// Holding 47 fragments at 10 each gives 4. Holding 5 gives 0, raised to 1, and onHc then refuses
// that count for lack of fragments.
void SuipianHechengLayer::onMax(const Args&) {
    if (!usable("the maximum")) return;
    if (const std::optional<int> count = hcrules::fragmentMax(bagNum, needNum); count && inputNum)
        inputNum->setRealString(std::to_string(*count));
}

void SuipianHechengLayer::onHc(const Args&) {
    if (waiting_ || !usable("the synthesis") || !inputNum) return;
    VekMgr& mgr = shareVekMgr();
    const TypedCount typed = parseTypedCount(inputNum->getRealString());
    // Copper is read at the press, while bagNum dates from the last updateInfo.
    const long long copper = mgr.getPlayerData().gBase["money"].asInt64(0);
    if (const std::optional<std::string> refusal = hcrules::fragmentRefusal(bagNum, needNum, typed, copper, needMoney)) {
        packageToast(mgr.getStringFromKey(*refusal));
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", HC_CMD);
    // The request names the manual to be made, not the fragment used up.
    VekMgr::addJsonInt(request, "goodsId", bookId);
    VekMgr::addJsonInt(request, "maxNum", typed.value);
    // Set after the checks, so a refused press does not block the next one, and before the send,
    // so that the reply is what clears it.
    waiting_ = true;
    mgr.sendMsgFromQul(request, register_(this, &SuipianHechengLayer::hcCallback));
}

void SuipianHechengLayer::hcCallback(const Args& args) {
    // Cleared before the early return, so the wait ends whatever the reply says.
    waiting_ = false;
    if (!isRunning()) return;  // the panel closed while the request was out
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and counts as a failure; its text is still shown below.
    if (reply["result"].asInt(-1) == 0) {
        updateInfo();
        openScreen("WuxueInfo.updateJieData");
    }
    toastReplyText(reply);
}

}  // namespace vek
