/*
 * Steps a conversation forward line by line and, past the last line, sends the quest's accept or
 * hand-in request or closes. init picks greeting or quest mode; in quest mode setForTask chooses
 * the lines by quest state, and playLine shows one and schedules qulCallback, which a tap also
 * reaches. talkTimes is the 1-based number of the next line and talkCount the length of the list;
 * an empty one tells qulCallback that there is nothing to step through. Quest id and state are
 * read from the player data again at each step, so a change between steps alters what follows.
 */
#include "task/NpcDialog.h"

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/Utils.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/ScaleTo.h"
#include "host/engine/actions/Sequence.h"
#include "host/ui/Toast1.h"
#include "task/TaskLayer.h"
#include "task/TaskOpeners.h"

namespace vek {

namespace {

constexpr int kHiddenEffectTags[] = {2, 3};
constexpr int kUnlockRefresh = 10;

PlayerData& player() { return shareVekMgr().getPlayerData(); }
int currentQuest() { return player().gBase["task"].asInt(0); }
int currentState() { return player().gBase["taskState"].asInt(0); }

std::string portraitFrame(int head) { return "head" + std::to_string(head) + ".png"; }

void show(const Ref<Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

void hideEffectParts(const Ref<Node>& effect) {
    for (int tag : kHiddenEffectTags) {
        if (Ref<Node> part = effect->getChildByTag(tag)) part->setVisible(false);
    }
}

// Falls back to an empty node when the layout doesn't load, because the callers position the
// result, search its children and add to it without a null check.
Ref<Node> loadEffect(const char* layout) {
    Ref<Node> effect = UtilTools::loadCCBIFromFile(layout);
    return effect ? effect : Node::create();
}

void refreshUnlockModel() {
    if (Ref<GlobalData::UnlockModel> model = GlobalData::getInstance().getMainUIData()) {
        model->updateOpenUi(kUnlockRefresh);
    }
}

void refreshTracker() {
    if (Ref<TaskLayer> tracker = getTaskUI()) tracker->updateData();
}

Value command(int cmd) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    return request;
}

}  // namespace

Ref<NpcDialog> NpcDialog::create() { return makeScreen<NpcDialog>(); }

void NpcDialog::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("npcIcon", npcIcon);
    b.member("npcName", npcName);
    b.member("say", say);
    b.member("playerIcon", playerIcon);
    b.member("playerName", playerName);
    b.member("nextLabel", nextLabel);
}

void NpcDialog::init(int npcId, int headId, const std::string& name, const std::string& greeting) {
    // Kept because each later step passes the same four values to setForTask again.
    _npcId = npcId;
    _head = headId;
    _name = name;
    _say = greeting;
    // Must come before either mode is set up: show and setText skip null members silently, so
    // filling them ahead of the layout would leave the window without its texts.
    CCBReaderLoad(kLayout);
    // completeCallBack looks up the rewards by this id, since the player data may name another
    // quest by the time the reply arrives.
    _curTaskId = currentQuest();
    const std::optional<task::TaskRecord> record = task::loadTaskRecord(_curTaskId);
    setAllowSize(0, 0, 960, 640);
    setQulCallBack(register_(this, &NpcDialog::qulCallback));
    const int city = player().gPlayer["sceneId"].asInt(0);
    if (task::dialogModeFor(record, npcId, city, player().roleLevel()) == task::DialogMode::Quest) {
        setForTask(_npcId, _head, _name, _say);
    } else {
        setForDefault(_head, _name, _say);
    }
}

void NpcDialog::setForDefault(int headId, const std::string& name, const std::string& greeting) {
    show(playerIcon, false);
    show(playerName, false);
    show(npcIcon, true);
    show(npcName, true);
    if (npcIcon) npcIcon->setDisplayFrame(portraitFrame(headId));
    setText(npcName, UtilTools::GB2312ToUTF8(name));
    setText(say, UtilTools::GB2312ToUTF8(greeting));
    setText(nextLabel, task::kHintClose);
}

void NpcDialog::setForTask(int npcId, int headId, const std::string& name, const std::string& greeting) {
    // Clears the previous line first: its pending step would otherwise advance the new line early,
    // and its overlay would stay on top of it.
    removeSkillAndGoods();
    const int state = currentState();
    // Without a record the lists are empty and talkCount becomes 0, so playLine works from a
    // default line and the following step goes past the lines at once.
    const task::TaskRecord record = task::loadTaskRecord(currentQuest()).value_or(task::TaskRecord{});
    // Set on the first step only; later calls must keep the progress made so far.
    if (!talkTimes) talkTimes = 1;
    switch (state) {
        case task::kStateNotAccepted:
            talkCount = static_cast<int>(record.jieTaskDialog.size());
            playLine(record.jieTaskDialog, state);
            break;
        case task::kStateAccepted:
            // No line is played in this state, so no timer starts. When the dialogue opens here
            // talkCount stays empty, and the next tap closes it.
            if (npcId == record.jieNPCId) {
                showNpc(record.jiaoTaskBeforeDialog);
                setText(nextLabel, task::kHintClose);
            } else {
                setForDefault(headId, name, greeting);
            }
            break;
        case task::kStateFulfilled:
            talkCount = static_cast<int>(record.jiaoTaskDialog.size());
            playLine(record.jiaoTaskDialog, state);
            break;
        default: break;
    }
}

void NpcDialog::playLine(const std::vector<task::TaskLine>& lines, int state) {
    const size_t index = static_cast<size_t>(*talkTimes - 1);
    const task::TaskLine line = index < lines.size() ? lines[index] : task::TaskLine{};
    const std::string text = task::fillDialogMsg(line.dialogMsg, displayedName());
    // npcId changes meaning with the order: the speaker of a spoken line, the number in the icon's
    // frame name for art, or a goods id.
    switch (line.order) {
        case task::kOrderSpoken:
            if (line.npcId == task::kPlayerSpeaker) {
                showPlayer(text);
            } else {
                showNpc(text);
            }
            break;
        case task::kOrderArt:
            hidePortraits();
            setText(say, text);
            showArt(line);
            break;
        case task::kOrderGoods:
            hidePortraits();
            setText(say, text);
            showGoods(line, state);
            break;
        default: break;
    }
    // Taken before the increment, so the hint belongs to the line now on screen.
    setText(nextLabel, task::nextLineHint(*talkTimes, *talkCount, state));
    ++*talkTimes;
    // Runs on the dialogue itself, so that stopAllActions in qulCallback can cancel it. If a tap
    // left it running, the old timer would fire during the next line and cut it short.
    runAction(Sequence::create({DelayTime::create(line.delayTime), CallFunc::create(register_(this, &NpcDialog::qulCallback))}));
}

void NpcDialog::addDimLayer() {
    colorLayer = LayerColor::create(Color4B{0, 0, 0, static_cast<uint8_t>(kOverlayAlpha)}, 960, 640);
    colorLayer->setPosition(kLayerAt);
    addChild(colorLayer, kOverlayZOrder);
}

// Stacks the dim layer at z-order 50, the effect at 51 and the badge at 52. The badge carries the
// reveal's sequence, apart from the dialogue's own timer, so the overlay's end doesn't advance the
// conversation.
void NpcDialog::showArt(const task::TaskLine& line) {
    addDimLayer();
    fx1 = loadEffect(kArtEffect);
    fx1->setPosition(kEffectAt);
    fx1->setScale(kArtEffectScale);
    hideEffectParts(fx1);
    addChild(fx1, kOverlayZOrder + 1);

    Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
    badge->setPosition(kBadgeStart);
    badge->setScale(kBadgeScale);
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(line.npcId) + ".png");
    const Size size = badge->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    badge->addChild(icon);
    skillBg = badge;
    addChild(badge, kOverlayZOrder + 2);
    // Movement and scaling take 0.1 + 0.1 + 0.01 = 0.21 seconds; the wait after them is worked out
    // from the line's time.
    badge->runAction(Sequence::create(
        {MoveTo::create(0.1, kEffectAt), ScaleTo::create(0.1, 1.1), ScaleTo::create(0.01, 1.0),
         DelayTime::create(task::revealWait(line.delayTime, task::kArtRevealAnimation)),
         CallFunc::create(register_(this, [](NpcDialog& self, const Args&) { self.removeOverlay(); }))}));
}

void NpcDialog::showGoods(const task::TaskLine& line, int state) {
    addDimLayer();
    ValueRef goods = shareMap().getPropFromId(line.npcId);
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(goods["iconId"].asString() + ".png");
    const bool accepting = state == task::kStateNotAccepted;
    fx1 = loadEffect(accepting ? kArtEffect : kHandInEffect);
    fx1->setPosition(kEffectAt);
    hideEffectParts(fx1);
    if (accepting) {
        const Size size = fx1->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
    } else {
        icon->setPosition(kEffectAt);
    }
    // As a child of the effect the icon goes away together with fx1, so skillBg stays empty for
    // goods.
    fx1->addChild(icon);
    addChild(fx1, kOverlayZOrder + 1);
    icon->runAction(Sequence::create(
        {ScaleTo::create(0.1, 1.1), ScaleTo::create(0.01, 1.0),
         DelayTime::create(task::revealWait(line.delayTime, task::kGoodsRevealAnimation)),
         CallFunc::create(register_(this, [](NpcDialog& self, const Args&) { self.removeOverlay(); }))}));
}

// Reached both from the reveal's own sequence and from the next step, in either order. Resetting
// each reference makes a second call do nothing.
void NpcDialog::removeOverlay() {
    for (Ref<Node>* part : {&skillBg, &fx1}) {
        if (*part) (*part)->removeFromParentAndCleanup(true);
        part->reset();
    }
    if (colorLayer) colorLayer->removeFromParentAndCleanup(true);
    colorLayer.reset();
}

void NpcDialog::removeSkillAndGoods() {
    stopAllActions();
    removeOverlay();
}

// Shows the NPC the dialogue was opened with; a line's npcId doesn't change the portrait or the
// name.
void NpcDialog::showNpc(const std::string& text) {
    show(npcIcon, true);
    show(npcName, true);
    show(playerIcon, false);
    show(playerName, false);
    if (npcIcon) npcIcon->setDisplayFrame(portraitFrame(_head));
    setText(npcName, UtilTools::GB2312ToUTF8(_name));
    setText(say, text);
}

void NpcDialog::showPlayer(const std::string& text) {
    show(playerIcon, true);
    show(playerName, true);
    show(npcIcon, false);
    show(npcName, false);
    if (playerIcon) playerIcon->setDisplayFrame(portraitFrame(player().gRole["head"].asInt(0)));
    setText(playerName, displayedName());
    setText(say, text);
}

void NpcDialog::hidePortraits() {
    for (const Ref<Node>& part : {Ref<Node>(npcIcon), Ref<Node>(npcName), Ref<Node>(playerIcon), Ref<Node>(playerName)}) {
        show(part, false);
    }
}

std::string NpcDialog::displayedName() const {
    return UtilTools::GB2312ToUTF8(getShortName(shareVekMgr().getPlayerName()));
}

void NpcDialog::qulCallback(const Args&) {
    // A tap or timer may still arrive while a request is out or after the window has closed;
    // stepping on then could send the request twice.
    if (closed_ || waiting_) return;
    // Whichever of tap and timer comes first cancels the other, so one line gives one step.
    stopAllActions();
    if (!talkTimes) {
        close();
        return;
    }
    if (!talkCount) {
        close();
        return;
    }
    // With three lines, talkTimes is 2 after the first and 3 after the second, so both go on;
    // after the third it is 4, and the quest state decides the ending.
    if (*talkTimes <= *talkCount) {
        setForTask(_npcId, _head, _name, _say);
        return;
    }
    switch (currentState()) {
        case task::kStateNotAccepted: getTask(); break;
        case task::kStateFulfilled: completeTask(); break;
        default: close(); break;
    }
}

void NpcDialog::getTask() {
    // This quest sends no accept request from here: the dialogue opens another screen in its place
    // and closes.
    if (currentQuest() == kSchoolQuest) {
        openScreen(taskopen::ZhiYeLayer);
        close();
        return;
    }
    // Set before sending, so that a reply handled during the call itself would still leave the
    // flag cleared.
    waiting_ = true;
    shareVekMgr().sendMsgFromQul(command(GET_CMD), register_(this, &NpcDialog::getCallBack));
}

// Doesn't read the reply: the dialogue closes, then the tracker and the unlock model are
// refreshed, whatever the result was.
void NpcDialog::getCallBack(const Args&) {
    if (closed_) return;
    waiting_ = false;
    close();
    refreshTracker();
    refreshUnlockModel();
}

void NpcDialog::completeTask() {
    waiting_ = true;
    shareVekMgr().sendMsgFromQul(command(COMPLETE_CMD), register_(this, &NpcDialog::completeCallBack));
}

void NpcDialog::completeCallBack(const Args& args) {
    if (closed_) return;
    waiting_ = false;
    refreshTracker();
    ValueRef reply = args.value(2);
    // Only a numeric 0 counts as handed in; a missing or non-numeric result takes the branch that
    // shows the server's text.
    const bool handedIn = reply["result"].isNumber() && reply["result"].asInt(-1) == 0;
    std::string text;
    if (handedIn) {
        const task::TaskRecord record = task::loadTaskRecord(_curTaskId).value_or(task::TaskRecord{});
        text = task::rewardToastText(record, [](int goodsId) {
            ValueRef goods = shareMap().getPropFromId(goodsId);
            return goods["n"].isString() ? goods["n"].asString() : std::string();
        });
    } else {
        // A reply without a text in "desp" gives an empty string, and then no toast appears.
        text = UtilTools::GB2312ToUTF8(reply["desp"].isString() ? reply["desp"].asString() : std::string());
    }
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
    close();
    refreshUnlockModel();
}

void NpcDialog::close() {
    // Set before the removal, so a reply or step that comes in later returns at its first check.
    closed_ = true;
    removeFromParentAndCleanup(true);
}

}  // namespace vek
