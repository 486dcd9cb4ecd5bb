/*
 * Shows the role's realm level at each position and lets the player raise the selected one. Levels
 * are not stored here but read from the player data on each refresh: updateJingJie redraws all
 * positions, updateSelected the details of curPos_. onLvUp chooses between a message, a dialog and
 * a direct raise; the confirmed roads meet in doLvUp, which sends the request, and onLvupData
 * redraws from the reply.
 */
#include "meridian/JingJieLayer.h"

#include "core/TextFill.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "core/widgets/TipsLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Label.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "host/layout/CCBINode.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Dialog3.h"
#include "meridian/JmAddLayer.h"
#include "meridian/JmHelpLayer.h"
#include "meridian/MeridianShared.h"

namespace vek {

namespace {

constexpr const char* kTable = "jingjie.data";
constexpr const char* kFont = "fonts/label.ttf";
constexpr const char* kRingFrame = "jingmai_4.png";
constexpr const char* kTickFrame = "btn_select2.png";
constexpr const char* kArrowFrame = "arrow3.png";

// Kept in the runtime's store and not in the layer, so the choice is not lost when a layer closes.
// It starts on.
struct RealmReminder {
    bool on = true;
};

Levels currentRealms() { return levelsOf(shareVekMgr().getPlayerData().gRole["jingjie"]); }

ValueRef jingjieTable() { return shareMap().getDataFormFile(kTable); }

}  // namespace

bool realmReminderOn() { return rt().get<RealmReminder>().on; }
void setRealmReminder(bool on) { rt().get<RealmReminder>().on = on; }

Ref<JingJieLayer> JingJieLayer::create() { return makeScreen<JingJieLayer>(); }

void JingJieLayer::bindings(LayoutBindings& b) {
    for (int p = 0; p < kPositions; ++p) {
        // Layout names count from 1 and the arrays from 0: "m1" binds to buttons_[0] and "nd1" to
        // holders_[0].
        b.member("m" + std::to_string(p + 1), buttons_[static_cast<size_t>(p)]);
        b.member("nd" + std::to_string(p + 1), holders_[static_cast<size_t>(p)]);
    }
    b.member("btnLvUp", btnLvUp);
    b.member("btnProtect", btnProtect);
    b.member("effectNd", effectNd);
    b.member("needNd", needNd);
    b.member("ownNd", ownNd);
    b.member("rateNd", rateNd);
    b.member("iconNd", iconNd);
    b.handler("onSelect", &JingJieLayer::onSelect);
    b.handler("onLvUp", &JingJieLayer::onLvUp);
    b.handler("onProtect", &JingJieLayer::onProtect);
    b.handler("onAdd", &JingJieLayer::onAdd);
    b.handler("onHelp", &JingJieLayer::onHelp);
}

Ref<Node> JingJieLayer::button(int position) const {
    return position >= 0 && position < kPositions ? buttons_[static_cast<size_t>(position)] : nullptr;
}

Ref<Node> JingJieLayer::ring(int position) const {
    // Null also when the holder was not bound or updateJingJie has not yet given it a ring.
    if (position < 0 || position >= kPositions || !holders_[static_cast<size_t>(position)]) return nullptr;
    return holders_[static_cast<size_t>(position)]->getChildByTag(kRingTag);
}

bool JingJieLayer::switchOn(int position) const {
    return position >= 0 && position < kPositions && protectMap_[static_cast<size_t>(position)];
}

// curPos_ is used as an index without a check, so whatever sets it must keep it in 0 to kPositions
// - 1, as onSelect does.
int JingJieLayer::selectedLevel() const { return currentRealms()[static_cast<size_t>(curPos_)]; }

void JingJieLayer::initLayer() {
    // The layout has to be loaded first because the updates below work on the nodes it binds. The
    // arrow must exist before updateSelected moves it.
    CCBReaderLoad(kLayout);
    curPos_ = 0;
    protectMap_.fill(false);
    arrow_ = makeArrowMarker(*this);
    updateJingJie();
    updateSelected();
}

void JingJieLayer::updateJingJie() {
    const Levels realms = currentRealms();
    for (int p = 0; p < kPositions; ++p) {
        const int level = realms[static_cast<size_t>(p)];
        showButtonLevel(buttons_[static_cast<size_t>(p)], level);
        const Ref<Node>& holder = holders_[static_cast<size_t>(p)];
        if (!holder) continue;
        // Looking the ring up by its tag lets a later refresh reuse it, so repeated updates change
        // the percentage and do not stack rings.
        Ref<ProgressTimer> progress = std::dynamic_pointer_cast<ProgressTimer>(holder->getChildByTag(kRingTag));
        if (!progress) {
            progress = ProgressTimer::create(Sprite::createWithSpriteFrameName(kRingFrame));
            progress->setType(ProgressType::Radial);
            const Size size = holder->getContentSize();
            progress->setPosition(size.width / 2, size.height / 2);
            holder->addChild(progress, 0, kRingTag);
        }
        // A level of half kRealmCap fills half the ring and the cap itself fills it; the factor
        // 100.0 keeps the division from being cut to whole numbers.
        progress->setPercentage(100.0 * level / kRealmCap);
    }
}

bool JingJieLayer::canUseProtect() const { return protectionAvailable(jingjieTable(), selectedLevel()); }

int JingJieLayer::getPrice() const { return realmView(jingjieTable(), selectedLevel()).protectGold; }

void JingJieLayer::updateSelected() {
    const RealmView view = realmView(jingjieTable(), selectedLevel());
    showEffect(view);
    setNodeText(rateNd, percentText(view.rate));
    // These two are kept because onLvUp decides by them, so they must be refreshed whenever the
    // selection, the level or the bag count shown changes.
    need_ = view.need;
    // A goods id of 0 or less means the level names no material: the owned count is then 0 and the
    // icon holder stays empty.
    own_ = view.goods > 0 ? shareVekMgr().getPlayerData().getGoodsNumFromBag(view.goods) : 0;
    setNodeText(needNd, std::to_string(need_));
    setNodeText(ownNd, std::to_string(own_));
    if (iconNd) {
        // Emptied first, otherwise each selection would lay another icon over the last.
        iconNd->removeAllChildren();
        if (view.goods > 0) {
            const ValueRef record = shareMap().getPropFromId(view.goods);
            Ref<Sprite> icon = Sprite::createWithSpriteFrameName(goodsIconFrame(view.goods, record["iconId"].asInt(0)));
            const Size size = iconNd->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            iconNd->addChild(icon);
        }
    }
    moveArrowMarker(arrow_, *this, button(curPos_));
    if (btnProtect) {
        Ref<Node> tick = btnProtect->getChildByTag(kTickTag);
        if (!tick) {
            tick = Sprite::createWithSpriteFrameName(kTickFrame);
            const Size size = btnProtect->getContentSize();
            tick->setPosition(size.width / 2, size.height / 2);
            btnProtect->addChild(tick, 1, kTickTag);
        }
        // The tick needs both conditions, so a switch left on stays hidden while the level cannot
        // use protection.
        tick->setVisible(switchOn(curPos_) && view.protectable);
    }
    if (btnLvUp) btnLvUp->setEnabled(view.canRaise);
}

void JingJieLayer::showEffect(const RealmView& view) {
    if (!effectNd) return;
    effectNd->removeAllChildren();
    // x is the left edge of the next piece. A label 50 wide moves it by 60, while the arrow takes
    // a fixed 40.
    double x = 0;
    auto label = [&](const std::string& text) {
        Ref<Label> l = Label::create(text, kFont, 20);
        l->setAnchorPoint(Point{0, 0.5});
        l->setPosition(x, 0);
        effectNd->addChild(l);
        x += l->getContentSize().width + 10;
    };
    label(positionName(curPos_));
    label("+" + percentText(view.bonus));
    Ref<Sprite> arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    arrow->setAnchorPoint(Point{0, 0.5});
    arrow->setPosition(x, 0);
    effectNd->addChild(arrow);
    x += 40;
    label("+" + percentText(view.nextBonus));
}

void JingJieLayer::onSelect(const Args& args) {
    Ref<Node> sender = args.as<Node>(2);
    if (!sender) return;
    // Button tags count from 1, so tag 3 selects position 2. Any tag outside the range is dropped
    // before it can reach the arrays.
    const int position = sender->getTag() - 1;
    if (position < 0 || position >= kPositions) return;
    curPos_ = position;
    updateSelected();
}

void JingJieLayer::onProtect(const Args&) {
    // A reference, so the changes below land in protectMap_. Each position has its own switch, and
    // selecting another one leaves it as it is.
    bool& on = protectMap_[static_cast<size_t>(curPos_)];
    if (!canUseProtect()) {
        // A raise that cannot fall is never protected: an on switch goes off.
        on = false;
        toastText(tableText("jj_unuse_bhf"));
    } else {
        on = !on;
    }
    updateSelected();
}

void JingJieLayer::onLvUp(const Args&) {
    // Asked again on each tap, because the level, and with it the protection, may have changed
    // since the switch was set.
    const bool protectable = canUseProtect();
    const bool on = protectMap_[static_cast<size_t>(curPos_)];
    switch (raiseRoad(need_, own_, protectable, realmReminderOn(), on)) {
        case RaiseRoad::ShortOfGoods: toastText(tableText("nd_no_enough")); break;
        case RaiseRoad::Reminder: {
            Ref<Dialog3> dialog = Dialog3::createFromCCBI();
            // Confirming raises without more questions. The second callback is left empty, and the
            // third turns the reminder off for later raises.
            dialog->setQulCallBack(register_(this, &JingJieLayer::doLvUp), {},
                                   register_(this, &JingJieLayer::changeAlertBaoHu));
            dialog->addWithString(tableText("jj_no_bhf"));
            break;
        }
        case RaiseRoad::PriceDialog: {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &JingJieLayer::doLvUp));
            // The price is that of the selected position's current level, put into the table's
            // text.
            dialog->addWithString(fillText(tableText("jj_bhf"), {getPrice()}));
            break;
        }
        case RaiseRoad::Straight: doLvUp(); break;
    }
}

void JingJieLayer::changeAlertBaoHu(const Args&) { setRealmReminder(false); }

void JingJieLayer::doLvUp(const Args&) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", LVUP_CMD);
    VekMgr::addJsonInt(request, "pos", curPos_);
    // The flag is worked out at sending time, after any dialog, from the current level and switch.
    VekMgr::addJsonInt(request, "baohu", protectFlag(canUseProtect(), protectMap_[static_cast<size_t>(curPos_)]));
    // Off until the reply arrives, so a second tap cannot send the same raise twice.
    if (btnLvUp) btnLvUp->setEnabled(false);
    sendRequest(request, register_(this, &JingJieLayer::onLvupData));
}

void JingJieLayer::onLvupData(const Args& args) {
    // The reply may come after the layer has left the stage; its nodes are then left alone.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    // The default of -1 makes a reply without a "result" count as a failure.
    if (reply["result"].asInt(-1) == 0) {
        toastText(tableText(outcomeKey(reply)));
        // The rings come from updateJingJie, and the cost, owned goods and rates from
        // updateSelected, so a success needs both.
        updateJingJie();
        updateSelected();
    } else {
        const std::string text = serverText(reply);
        if (!text.empty()) toastText(text);
    }
    // Needed after a failure too, since doLvUp switched the button off and that branch redraws
    // nothing. At the cap it stays off.
    if (btnLvUp) btnLvUp->setEnabled(selectedLevel() < kRealmCap);
}

void JingJieLayer::onAdd(const Args&) { JingJieAddLayer::create()->initAndShow(*this); }

void JingJieLayer::onHelp(const Args&) {
    Ref<JingJieHelpLayer> help = JingJieHelpLayer::create();
    help->init();
    // Added as a child with order 20, so it draws above this layer's children of lower order and
    // goes away with the layer.
    addChild(help, 20);
}

}  // namespace vek
