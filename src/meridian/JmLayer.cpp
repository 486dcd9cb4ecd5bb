/*
 * Runs the meridian tab on the player data's levels, the jingmai table and the points and cooldown
 * in the base data. updateJm() finds the meridian that is due and selects it; updateSelected()
 * then draws cost, bonuses and arrow for the selection, so it has to come second. updateTime()
 * follows points and countdown separately on each frame. Raises and purchases are sent as
 * requests, and their reply handlers redraw on result 0 or show a prompt or toast.
 */
#include "meridian/JmLayer.h"

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/TextFill.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/Sprite.h"
#include "host/layout/CCBINode.h"
#include "host/ui/Dialog2.h"
#include "meridian/JmAddLayer.h"
#include "meridian/JmHelpLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"
#include "xinfa/ShortagePrompt.h"

namespace vek {

namespace {

constexpr const char* kTable = "jingmai.data";
constexpr const char* kFont = "fonts/label.ttf";
constexpr const char* kMarkFrame = "jingmai_2.png";
constexpr const char* kArrowFrame = "arrow3.png";

Levels currentMai() { return levelsOf(shareVekMgr().getPlayerData().gRole["mai"]); }

ValueRef jingmaiTable() { return shareMap().getDataFormFile(kTable); }

Ref<Label> effectLabel(const std::string& text, double x) {
    Ref<Label> label = Label::create(text, kFont, 20);
    label->setAnchorPoint(Point{0, 0.5});
    label->setPosition(x, 0);
    return label;
}

}  // namespace

Ref<JmLayer> JmLayer::create() { return makeScreen<JmLayer>(); }

void JmLayer::bindings(LayoutBindings& b) {
    // The layout names count from 1 and the array from 0: "m1" is bound to buttons_[0].
    for (int p = 0; p < kPositions; ++p) b.member("m" + std::to_string(p + 1), buttons_[static_cast<size_t>(p)]);
    b.member("btnLvUp", btnLvUp);
    b.member("btnBuy", btnBuy);
    b.member("totalNd", totalNd);
    b.member("zhenQiNd", zhenQiNd);
    b.member("effectNd", effectNd);
    b.member("pointTf", pointTf);
    b.member("timeTf", timeTf);
    b.member("timeBackTf", timeBackTf);
    b.member("rootTf", rootTf);
    b.handler("onSelect", &JmLayer::onSelect);
    b.handler("onLvUp", &JmLayer::onLvUp);
    b.handler("onBuy", &JmLayer::onBuy);
    b.handler("onAdd", &JmLayer::onAdd);
    b.handler("onHelp", &JmLayer::onHelp);
}

Ref<Node> JmLayer::button(int position) const {
    return position >= 0 && position < kPositions ? buttons_[static_cast<size_t>(position)] : nullptr;
}

void JmLayer::initLayer() {
    CCBReaderLoad(kLayout);
    cdTime_ = 0;
    // The layout has to be loaded by now: updateJm() and updateSelected() work on the buttons and
    // labels it binds.
    arrow_ = makeArrowMarker(*this);
    updateJm();
    updateSelected();
    timer_ = schedule(register_(this, &JmLayer::updateTime), 0);
    // Called once by hand so that points and countdown are right before the first timer tick.
    updateTime();
    registerScriptHandler(register_(this, &JmLayer::onNodeEvent));
}

void JmLayer::onNodeEvent(const Args& args) {
    // A timer_ of 0 means nothing is scheduled, so a repeated exit event does not unschedule
    // twice.
    if (args.value(1)["name"].asString() != "exit" || timer_ == 0) return;
    unschedule(timer_);
    timer_ = 0;
}

void JmLayer::updateJm() {
    const Levels mai = currentMai();
    const MeridianOrder order = meridianOrder(mai);
    curLv_ = order.curLv;
    curPos_ = order.curPos;
    for (int p = 0; p < kPositions; ++p) {
        const Ref<MenuItem>& item = buttons_[static_cast<size_t>(p)];
        if (!item) continue;
        Ref<Node> mark = item->getChildByTag(kMarkTag);
        // The mark is made once per button and found again by its tag; making it on each call
        // would pile up sprites, as this runs after every successful raise.
        if (!mark) {
            mark = Sprite::createWithSpriteFrameName(kMarkFrame);
            const Size size = item->getContentSize();
            mark->setPosition(size.width / 2, size.height / 2);
            item->addChild(mark, 2, kMarkTag);
        }
        mark->setVisible(order.marked[static_cast<size_t>(p)]);
        showButtonLevel(item, mai[static_cast<size_t>(p)]);
    }
    // The selection jumps back to the meridian that is due, so after a raise the arrow moves on
    // with the order.
    curSelect_ = curPos_;
}

void JmLayer::updateSelected() {
    const MeridianView view = meridianView(jingmaiTable(), currentMai(), curSelect_, curPos_);
    setNodeText(totalNd, std::to_string(GlobalData::getInstance().getBase2Data().qi));
    setNodeText(zhenQiNd, std::to_string(view.cost));
    showEffect(view);
    if (btnLvUp) btnLvUp->setEnabled(view.canRaise);
    moveArrowMarker(arrow_, *this, button(curSelect_));
}

void JmLayer::showEffect(const MeridianView& view) {
    if (!effectNd) return;
    effectNd->removeAllChildren();
    double x = 0;
    // Each node is placed at the current x before add() moves x on. With a name 40 wide and a
    // bonus 30 wide, the bonus starts at 50, the arrow at 90 and the next bonus at 130.
    auto add = [&](const Ref<Node>& node, double width) {
        effectNd->addChild(node);
        x += width;
    };
    Ref<Label> name = effectLabel(positionName(curSelect_), x);
    add(name, name->getContentSize().width + 10);
    Ref<Label> now = effectLabel("+" + std::to_string(view.bonus), x);
    add(now, now->getContentSize().width + 10);
    Ref<Sprite> arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    arrow->setAnchorPoint(Point{0, 0.5});
    arrow->setPosition(x, 0);
    add(arrow, 40);
    add(effectLabel("+" + std::to_string(view.nextBonus), x), 0);
}

void JmLayer::updateTime(const Args&) {
    const Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    const long long now = shareVekMgr().getServerTime();
    // cdTime_ is a moment in server time, not a remainder, and is carried from frame to frame. The
    // time left is the difference: 1300 against a clock of 1000 leaves 300.
    cdTime_ = refreshCdTime(cdTime_, now, base2.xiulianCD);
    const PointsView view = pointsView(base2.xiulian, cdTime_, now);
    if (view.clearsCdTime) cdTime_ = 0;
    // shownPoints_ starts at -1, so a first count of 0 is still drawn. The raise and buy buttons
    // trade places here, with exactly one of them visible.
    if (shownPoints_ != base2.xiulian) {
        shownPoints_ = base2.xiulian;
        setNodeText(pointTf, std::to_string(base2.xiulian));
        if (btnLvUp) btnLvUp->setVisible(view.raiseShown);
        if (btnBuy) btnBuy->setVisible(!view.raiseShown);
    }
    const int mode = view.countdownShown ? 1 : 0;
    // The time left is held at 0 while no countdown shows; otherwise the running clock would look
    // like a change and rewrite the labels.
    const long long left = view.countdownShown ? cdTime_ - now : 0;
    if (mode == shownMode_ && left == shownLeft_) return;
    shownMode_ = mode;
    shownLeft_ = left;
    if (timeTf) timeTf->setVisible(view.countdownShown);
    if (timeBackTf) timeBackTf->setVisible(view.countdownShown);
    if (rootTf) rootTf->setVisible(!view.countdownShown);
    if (view.countdownShown) setNodeText(timeTf, view.countdown);
}

void JmLayer::onSelect(const Args& args) {
    Ref<Node> sender = args.as<Node>(2);
    if (!sender) return;
    // Button tags count from 1, so tag 5 selects position 4; tags outside the range are ignored.
    const int position = sender->getTag() - 1;
    if (position < 0 || position >= kPositions) return;
    curSelect_ = position;
    updateSelected();
}

void JmLayer::onLvUp(const Args&) {
    // Without points the tap leads to the purchase instead, and no raise is sent.
    if (GlobalData::getInstance().getBase2Data().xiulian <= 0) {
        onBuy();
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", LVUP_CMD);
    // The raise goes to the meridian that is due, not to the selected one; curSelect_ only decides
    // what is displayed.
    VekMgr::addJsonInt(request, "pos", curPos_);
    // Disabled until the reply arrives, so a second tap cannot send the raise again.
    if (btnLvUp) btnLvUp->setEnabled(false);
    sendRequest(request, register_(this, &JmLayer::onLvupData));
}

void JmLayer::onLvupData(const Args& args) {
    // The reply can arrive after the tab was switched or the window closed, and then there is
    // nothing to redraw.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (btnLvUp) btnLvUp->setEnabled(true);
    // A reply without a result reads as -1 and so counts as a failure. On success updateSelected()
    // sets the button again from canRaise, overriding the enabling above.
    if (reply["result"].asInt(-1) == 0) {
        updateJm();
        updateSelected();
        return;
    }
    const std::string text = serverText(reply);
    // The case is told apart by the exact server text; any other wording ends up as a toast.
    if (text == kShortOfQi) {
        Ref<ZhenqiPrompt> prompt = ZhenqiPrompt::create();
        prompt->init(register_(this, &JmLayer::onQiRefilled));
        addChild(prompt, 10);
    } else if (!text.empty()) {
        toastText(text);
    }
}

void JmLayer::onQiRefilled(const Args&) {
    if (isRunning()) updateSelected();
}

// Buying takes two requests: this one asks for the price, and the purchase is sent from buy() once
// the dialog showing that price is confirmed.
void JmLayer::onBuy(const Args&) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", MAI_PRICE_CMD);
    if (btnBuy) btnBuy->setEnabled(false);
    sendRequest(request, register_(this, &JmLayer::onMaiPriceData));
}

void JmLayer::onMaiPriceData(const Args& args) {
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (btnBuy) btnBuy->setEnabled(true);
    if (reply["result"].asInt(-1) != 0) {
        const std::string text = serverText(reply);
        if (!text.empty()) toastText(text);
        return;
    }
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(register_(this, &JmLayer::buy));
    dialog->addWithString(fillText(tableText("jm_buy"), {static_cast<long long>(reply["maiPrice"].asInt64(0))}));
}

void JmLayer::buy(const Args&) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", BUY_CMD);
    sendRequest(request, register_(this, &JmLayer::onBuyData));
}

void JmLayer::onBuyData(const Args& args) {
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) == 0) {
        // Points and buttons are not touched here; updateTime() redraws them when it sees the
        // count change.
        updateSelected();
        return;
    }
    const std::string text = serverText(reply);
    if (text == kShortOfGold) {
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(register_(this, &JmLayer::onDialog2Sure));
        dialog->addWithString(tableText("dialog_gold"));
    } else if (!text.empty()) {
        toastText(text);
    }
}

void JmLayer::onDialog2Sure(const Args&) {
    // The window goes first, and this tab with it, so nothing after this line may rely on the tab
    // still being on the scene.
    if (Ref<JmWindow> window = getJMWindow()) window->onExit();
    openScreen("MainUILayer.onRecharge");
}

void JmLayer::onAdd(const Args&) { JmAddLayer::create()->initAndShow(*this); }

void JmLayer::onHelp(const Args&) {
    Ref<JmHelpLayer> help = JmHelpLayer::create();
    help->init();
    addChild(help, 20);
}

}  // namespace vek
