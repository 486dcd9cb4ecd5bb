/*
 * Drives the panel of one dungeon stage: its text, enemies, rewards and stars, and the buttons
 * that start a fight or sweep the stage. initLayer() stores the stage, loads the layout and fills
 * the panel from the table record. The enemy list and reward ids gathered there are what the card
 * buttons and long-press tips look up later. A sweep goes out through sendSweep() and returns to
 * listenSDMsg(), which shows the result and refreshes the counts or passes a refusal on.
 * Differences for elite stages hang on isElite() and on calls such as layoutFile() and
 * afterSweep().
 */
#include "fuben/FubenILayer.h"

#include "core/EnergyQuery.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/GuideClick.h"
#include "core/host/GuideLayer.h"
#include "core/host/SpriteButton.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/TipsLayer.h"
#include "fuben/FubenEnemyInfoLayer.h"
#include "fuben/FubenSDLayer.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/SpriteFrameCache.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr int kGuideSign = 10001;
constexpr int kGuideStep = 10002;
constexpr int kArtsGuideQuest = 1010;
constexpr const char* kArtsGuide = "61|62|68|69";
constexpr int kBossGuideQuest = 1018;
constexpr int kBossGuideStage = 10140;
constexpr const char* kBossGuide = "54|55|56|57|58|59";
constexpr double kRewardLabelDrop = 45;

int tickets() { return shareVekMgr().getPlayerData().getGoodsNumFromBag(fuben::kTicketGoods); }

// An empty server text shows no toast at all, instead of an empty box.
void toastDesp(ValueRef reply) {
    const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

void setShown(const Ref<Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

// A reward label under a slot's picture, replacing the parent's child of that tag.
void putRewardLabel(Node& parent, Point at, const std::string& text, int tag) {
    while (parent.getChildByTag(tag)) parent.removeChildByTag(tag);
    Ref<Label> label = Label::create(text, FubenILayer::kLabelFont, FubenILayer::kRewardFontSize);
    label->setPosition({at.x, at.y - kRewardLabelDrop});
    // The tag is how the next call for the same slot finds this label and removes it, so labels do
    // not pile up. Each slot therefore needs a tag of its own.
    parent.addChild(label, 0, tag);
}

}  // namespace

Ref<FubenILayer> FubenILayer::create() { return makeScreen<FubenILayer>(); }

void FubenILayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("fubenHint", fubenHint);
    b.member("tiliNum", tiliNum);
    b.member("freeNum", freeNum);
    b.member("saodangBtn_10", saodangBtn_10);
    b.member("saoDangBtn_1", saoDangBtn_1);
    b.member("picBoss", picBoss);
    b.handler("onForward", &FubenILayer::onForward);
    b.handler("onSaoDang", &FubenILayer::onSaoDang);
    b.handler("onLvUp", &FubenILayer::onLvUp);
    b.handler("onEnemyInfoA", &FubenILayer::onEnemyInfoA);
    b.handler("onEnemyInfoB", &FubenILayer::onEnemyInfoB);
    b.handler("onEnemyInfoC", &FubenILayer::onEnemyInfoC);
}

// The stage fields are set before the layout is loaded, and everything that touches nodes comes
// after it. reflushCount() also sets sweepCount_, which onLvUp() relies on.
void FubenILayer::initLayer(const Ref<FubenWLayer>& parent, int fid, int star, int count) {
    parent_ = parent;
    fid_ = fid;
    star_ = star;
    count_ = count;
    CCBReaderLoad(layoutFile());
    if (fubenHint) fubenHint->setDimensions({460, 70});
    if (!isElite() && tiliNum) tiliNum->setString(kEnergyShown);
    afterLayout();
    // Sweeping is offered from three stars on, so a stage cleared with two stars shows neither
    // sweep button.
    if (star_ < 3) {
        setShown(saoDangBtn_1, false);
        setShown(saodangBtn_10, false);
    }
    reflushCount();
    loadInfoFromID();
    updateStar();
}

ValueRef FubenILayer::stageRecord() const { return shareMap().getNormalFubenpFromId(fid_); }

void FubenILayer::loadInfoFromID() {
    const ValueRef record = stageRecord();
    if (fubenHint) fubenHint->setString(record["desp"].asString());
    // The window is held weakly, so the panel does not keep it alive. If it is gone, the stage
    // name is skipped and the rest is still filled.
    if (Ref<FubenWLayer> window = parent_.lock(); window && window->nameLabel()) {
        window->nameLabel()->setString(record["n"].asString());
    }
    setEnemy(record["npcs"]);
    setGain(record);
}

// Moves a slot's head and back to the spot that the layout gave to another place. Places count
// from 1 while the arrays count from 0. The arrays hold saved positions, so moving one slot does
// not disturb the target of the next.
void FubenILayer::placeSlot(int slot, int place, const std::array<Point, fuben::kEnemySlots>& heads,
                            const std::array<Point, fuben::kEnemySlots>& backs) {
    const size_t to = static_cast<size_t>(place - 1);
    if (Ref<Node> head = getNode("head" + std::to_string(slot))) head->setPosition(heads[to]);
    if (Ref<Node> back = getNode("btnBk" + std::to_string(slot))) back->setPosition(backs[to]);
}

// Works in three passes: save each slot's layout position and hide it, fill and show one slot per
// enemy, then shift the used slots if some stay empty. Saving has to come first, since the last
// pass overwrites the node positions it reads from.
void FubenILayer::setEnemy(ValueRef npcs) {
    std::array<Point, fuben::kEnemySlots> heads{};
    std::array<Point, fuben::kEnemySlots> backs{};
    for (int slot = 1; slot <= fuben::kEnemySlots; ++slot) {
        const size_t at = static_cast<size_t>(slot - 1);
        if (Ref<Node> head = getNode("head" + std::to_string(slot))) {
            heads[at] = head->getPosition();
            head->setVisible(false);
        }
        if (Ref<Node> back = getNode("btnBk" + std::to_string(slot))) {
            backs[at] = back->getPosition();
            back->setVisible(false);
        }
    }
    enemies_.clear();
    const std::vector<int> ids = fuben::stageEnemyIds(npcs);
    enemyNumber_ = static_cast<int>(ids.size());
    for (int i = 1; i <= enemyNumber_; ++i) {
        const ValueRef role = shareMap().getRoleFromId(ids[static_cast<size_t>(i - 1)]);
        // Entries are stored in enemy order, not slot order: enemy i is at index i - 1. openCard()
        // counts on this when it turns a slot back into an enemy.
        enemies_.push_back(fuben::enemyEntryOf(role, [](int art) { return shareMap().getOutFromId(art); }));
        const int slot = fuben::enemySlot(i, enemyNumber_);
        if (Ref<Sprite> head = getNodeAs<Sprite>("head" + std::to_string(slot))) {
            head->setDisplayFrame("head" + std::to_string(enemies_.back().head) + ".png");
            head->setVisible(true);
        }
        setShown(getNode("btnBk" + std::to_string(slot)), true);
    }
    // With no enemies there is nothing to move, and with every slot in use the layout's own
    // positions already fit.
    if (enemyNumber_ <= 0 || enemyNumber_ >= fuben::kEnemySlots) return;
    // The boss picture belongs to the last slot and must keep its distance from that slot's back.
    // With the back at (400, 100) and the picture at (410, 130) the offset is (10, 30); if the
    // slot moves to (300, 100), the picture goes to (310, 130).
    const Point bossOffset = picBoss ? picBoss->getPosition() - backs[fuben::kEnemySlots - 1] : Point{};
    // The used slots are the last ones. With three slots and two enemies the loop starts at 3 - 2
    // + 1 = 2 and moves slots 2 and 3.
    for (int slot = fuben::kEnemySlots - enemyNumber_ + 1; slot <= fuben::kEnemySlots; ++slot) {
        placeSlot(slot, fuben::placeOfSlot(slot, enemyNumber_), heads, backs);
    }
    if (picBoss) {
        const int bossPlace = fuben::placeOfSlot(fuben::kEnemySlots, enemyNumber_);
        picBoss->setPosition(backs[static_cast<size_t>(bossPlace - 1)] + bossOffset);
    }
}

// Slot 1 is always copper and the stage's goods follow from slot 2. The ids go into rewards_ and
// the buttons into rewardButtons_, both at index slot - 1; clearing them first drops what an
// earlier record left.
void FubenILayer::setGain(ValueRef record) {
    rewards_ = {fuben::kCopperGoods, 0, 0};
    rewardButtons_ = {};
    const Callback begins[] = {register_(this, &FubenILayer::longTouch1), register_(this, &FubenILayer::longTouch2),
                               register_(this, &FubenILayer::longTouch3)};
    const Callback ends[] = {register_(this, &FubenILayer::longTouchEnd1),
                             register_(this, &FubenILayer::longTouchEnd2),
                             register_(this, &FubenILayer::longTouchEnd3)};
    // Builds a picture that reacts to a long press: the begin callback shows the tips and the end
    // callback hides them. Single clicks are switched off, and the callback arrays are indexed by
    // slot - 1.
    auto button = [&](int slot, const Ref<Sprite>& picture, Node& parent, Point at) {
        Ref<SpriteButton> press = SpriteButton::createByQul(picture, begins[slot - 1], ends[slot - 1], Callback());
        press->setIsNeedSingleClick(false);
        press->setPosition(at);
        parent.addChild(press);
        rewardButtons_[static_cast<size_t>(slot - 1)] = press;
    };

    if (Ref<Node> icon = getNode("icon1"); icon && icon->getParent()) {
        // The layout's icon is just a marker. It is hidden, and the button takes its position
        // within the same parent.
        icon->setVisible(false);
        Ref<Sprite> copper = Sprite::createWithSpriteFrameName(std::to_string(fuben::kCopperGoods) + ".png");
        copper->setScale(kRewardScale);
        button(1, copper, *icon->getParent(), icon->getPosition());
        putRewardLabel(*icon->getParent(), icon->getPosition(), std::to_string(record["moneyMin"].asInt(0)),
                       kRewardLabelTag);
    }

    for (int slot = 2; slot <= fuben::kRewardSlots; ++slot) {
        setShown(getNode("icon" + std::to_string(slot)), false);
        setShown(getNode("bgIcon" + std::to_string(slot)), false);
    }
    const std::vector<int> goods = fuben::rewardGoods(record["falls"], GlobalData::getInstance().getBase2Data().zhiye);
    for (size_t j = 1; j <= goods.size(); ++j) {
        // Goods number 1 goes to slot 2, because slot 1 is taken by copper. Its label gets the tag
        // kRewardLabelTag + 1, which keeps it apart from the copper label at kRewardLabelTag.
        const int slot = static_cast<int>(j) + 1;
        const int goodsId = goods[j - 1];
        rewards_[static_cast<size_t>(slot - 1)] = goodsId;
        setShown(getNode("bgIcon" + std::to_string(slot)), true);
        Ref<Node> icon = getNode("icon" + std::to_string(slot));
        if (!icon || !icon->getParent()) continue;
        const ValueRef prop = shareMap().getPropFromId(goodsId);
        const std::string frame = goodsIconFrame(goodsId, prop["iconId"].asInt(0));
        // Without this test a goods id with no loaded frame would be asked for a sprite. Such a
        // slot gets no button, so rewardButton() returns null for it, but its name label is still
        // added.
        if (rt().get<SpriteFrameCache>().hasFrame(frame)) {
            Ref<Sprite> picture = Sprite::createWithSpriteFrameName(frame);
            // A fragment keeps its picture at full size and carries a badge at half size, while
            // other goods are scaled by kRewardScale.
            if (isFragmentGoods(goodsId)) {
                Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kFragmentBadge);
                badge->setScale(0.5);
                picture->addChild(badge);
            } else {
                picture->setScale(kRewardScale);
            }
            button(slot, picture, *icon->getParent(), icon->getPosition());
        }
        putRewardLabel(*icon->getParent(), icon->getPosition(), prop["n"].asString(),
                       kRewardLabelTag + static_cast<int>(j));
    }
}

Ref<Node> FubenILayer::rewardButton(int slot) const {
    if (slot < 1 || slot > fuben::kRewardSlots) return nullptr;
    return rewardButtons_[static_cast<size_t>(slot - 1)];
}

void FubenILayer::showTips(int slot) {
    const int goodsId = rewards_[static_cast<size_t>(slot - 1)];
    Ref<Node> icon = getNode("icon" + std::to_string(slot));
    Ref<TipsLayer> tips = TipsLayer::create();
    tips->init(goodsId);
    // The icon's position is relative to its own parent, while the tips are a child of this panel.
    // The point is therefore taken to world space and back into the panel's space.
    if (icon && icon->getParent()) tips->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
    while (getChildByTag(kTipsTag + slot)) removeChildByTag(kTipsTag + slot);
    addChild(tips, 1, kTipsTag + slot);
}

void FubenILayer::hideTips(int slot) {
    while (getChildByTag(kTipsTag + slot)) removeChildByTag(kTipsTag + slot);
}

void FubenILayer::longTouch1(const Args&) { showTips(1); }
void FubenILayer::longTouch2(const Args&) { showTips(2); }
void FubenILayer::longTouch3(const Args&) { showTips(3); }
void FubenILayer::longTouchEnd1(const Args&) { hideTips(1); }
void FubenILayer::longTouchEnd2(const Args&) { hideTips(2); }
void FubenILayer::longTouchEnd3(const Args&) { hideTips(3); }

void FubenILayer::updateStar() {
    for (int i = 1; i <= 3; ++i) {
        if (Ref<Sprite> star = getNodeAs<Sprite>("star" + std::to_string(i))) {
            // With star_ at 2, stars 1 and 2 get "star2.png" and star 3 gets "star1.png".
            star->setDisplayFrame(i <= star_ ? "star2.png" : "star1.png");
        }
    }
}

// Works out the sweep count from the tickets in the bag and today's remaining tries and keeps it,
// so the button title and the later request start from the same number. It must run again after a
// sweep, which can change both inputs.
void FubenILayer::reflushCount() {
    const int have = tickets();
    if (freeNum) freeNum->setString(std::to_string(have));
    sweepCount_ = fuben::sweepCount(isElite(), have, triesLeftToday());
    if (saodangBtn_10) saodangBtn_10->setTitle(fuben::sweepTitle(sweepCount_));
}

void FubenILayer::onEnemyInfoA(const Args&) { openCard(1); }
void FubenILayer::onEnemyInfoB(const Args&) { openCard(2); }
void FubenILayer::onEnemyInfoC(const Args&) { openCard(3); }

// A card button knows its slot, and enemyInSlot() turns that into an enemy number for the current
// enemy count. A slot without an enemy, or a number past the stored entries, opens nothing.
void FubenILayer::openCard(int slot) {
    const std::optional<int> enemy = fuben::enemyInSlot(slot, enemyNumber_);
    if (!enemy || static_cast<size_t>(*enemy) > enemies_.size()) return;
    Ref<FubenEnemyInfoLayer> card = FubenEnemyInfoLayer::create();
    card->init(enemies_[static_cast<size_t>(*enemy - 1)]);
    addChild(card);
}

// ---- fight

void FubenILayer::onForward(const Args&) {
    if (isElite()) {  // no guide step, no current dungeon
        startFight();
        return;
    }
    PlayerData& player = shareVekMgr().getPlayerData();
    // Moves a player standing at guide sign 10001 on to 10002, so a second press does not repeat
    // this step.
    if (player.gBase["sign"].asInt(0) == kGuideSign) {
        if (Ref<GuideClick> pointer = GuideClick::shareGuide(kGuideStep)) pointer->setIsForceGuide(true);
        player.setSign(kGuideStep);
    }
    GlobalData& cache = GlobalData::getInstance();
    const int quest = player.gBase["task"].asInt(0);
    // The flag in GlobalData makes this guide start once, even if the player fights again while
    // still on the same quest.
    if (!cache.getIshaveWuxueGuide() && quest == kArtsGuideQuest) {
        GuideLayer::getInstance().setGuideArray(kArtsGuide);
        cache.setIshaveWuxueGuide(true);
    }
    startFight();
    cache.setCurFubenId(fid_);
    const ValueRef summary = shareMap().getNormalFubenFromKey(std::to_string(fid_));
    // All four conditions must hold: the stage's "times" above 1, quest 1018 current, its state at
    // 1 and this exact stage. The quest number was read before the fight screen was opened.
    if (summary["times"].asInt(0) > 1 && quest == kBossGuideQuest && player.gBase["taskState"].asInt(0) == 1 &&
        fid_ == kBossGuideStage) {
        GuideLayer::getInstance().setGuideArray(kBossGuide);
    }
}

void FubenILayer::startFight() {
    // The last argument tells the fight screen whether the stage is elite, with 1 for elite and 0
    // for normal, the same coding that sendSweep() uses for "strong".
    openScreen("BronzeReadyFightLayer", refOf(static_cast<Node*>(this)), 1, fid_, isElite() ? 1 : 0);
}

// ---- sweeps

void FubenILayer::onSaoDang(const Args&) { sendSweep(1); }

// The stored count is turned into a request count by fuben::sweepRequestCount() before it is sent,
// so the number in the title is not passed on unchecked.
void FubenILayer::onLvUp(const Args&) { sendSweep(fuben::sweepRequestCount(sweepCount_)); }

// Both sweep buttons end here and differ just in the count. The reply arrives later in
// listenSDMsg().
void FubenILayer::sendSweep(int count) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", command_FubenSD);
    VekMgr::addJsonInt(request, "fid", fid_);
    VekMgr::addJsonInt(request, "strong", isElite() ? 1 : 0);
    VekMgr::addJsonInt(request, "count", count);
    shareVekMgr().sendMsgFromQul(request, register_(this, &FubenILayer::listenSDMsg));
}

void FubenILayer::listenSDMsg(const Args& args) {
    // The panel may have left the stage while the request was under way; a late reply is then
    // dropped before any child is added.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    // A reply without "result" reads as -1 and so counts as refused.
    if (reply["result"].asInt(-1) != 0) {
        sweepRefused(reply);
        return;
    }
    Ref<FubenSDLayer> dialog = FubenSDLayer::create();
    dialog->init(args);
    addChild(dialog);
    // Comes after the reply, when the bag may hold fewer tickets, so that the shown number and the
    // next sweep are up to date.
    reflushCount();
    afterSweep();
}

void FubenILayer::sweepRefused(ValueRef reply) {
    // A refusal for lack of energy leads to an offer to get more, and the return keeps the
    // server's text from being shown on top of it. Other refusals are shown as that text.
    if (refusedForEnergy(reply)) {
        askEnergy(refOf(static_cast<Node*>(this)), kEnergyFromStagePanel);
        return;
    }
    toastDesp(reply);
}


}  // namespace vek
