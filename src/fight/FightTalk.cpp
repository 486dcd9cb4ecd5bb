/*
 * Plays a short dialogue line by line and then reports back to the fight. init copies the lines
 * for a dialog and talk type, and showLine displays the current one and starts a timer for the
 * next. The timer and a touch both lead to nextLine, which shows another line or calls finish. The
 * finished_ flag makes the ending happen once, however the two meet.
 */
#include "fight/FightTalk.h"

#include "core/Utils.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/FightLayer.h"
#include "fight/StoryRules.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<FightTalk> FightTalk::create() { return makeScreen<FightTalk>(); }

void FightTalk::init(int dialogId, int talkType) {
    talkType_ = talkType;
    CCBReaderLoad("dialog/c_npcdialog_2.ccbi");
    setAllowSize(0, 0, 960, 640);
    setQulCallBack(register_(this, &FightTalk::touchForNext));
    lines_ = shareMap().getDataFormFile("fubenDialog.data")[std::to_string(dialogId)][std::to_string(talkType)]["plot2"].copy();
    current_ = 0;
    // Without lines the box still has to end, or the fight would never be told. A short delayed
    // action does it, so that finish does not remove the box while init is still running.
    if (lines_.size() == 0) {
        // The action belongs to this node, so it holds a weak reference; a strong one would make
        // the two keep each other alive.
        WeakRef<FightTalk> weak = std::static_pointer_cast<FightTalk>(shared_from_this());
        runAction(Sequence::create({DelayTime::create(story_soon), CallFunc::create([weak] {
                                        if (auto self = weak.lock()) self->finish();
                                    })}));
        return;
    }
    showLine();
}

void FightTalk::showLine() {
    const ValueRef line = lines_[current_];
    // Both sides are hidden first because the speaker may change between lines; the side in use is
    // shown again below.
    for (const char* member : {"npcIcon", "npcName", "playerIcon", "playerName"}) {
        if (Ref<Node> node = getNode(member)) node->setVisible(false);
    }
    const int speaker = line["npcId"].asInt(0);
    const std::string shortName = UtilTools::GB2312ToUTF8(getShortName(shareVekMgr().getPlayerName()));
    const bool player = speaker == story_player_id;
    std::string head;
    std::string name;
    if (player) {
        head = "head" + shareVekMgr().getPlayerData().gRole["head"].asString() + ".png";
        name = shortName;
    } else {
        const ValueRef role = shareMap().getRoleFromId(speaker);
        head = "head" + role["head"].asString() + ".png";
        name = role["player"].asString();
    }
    if (auto icon = getNodeAs<Sprite>(player ? "npcIcon" : "playerIcon")) {
        icon->setVisible(true);
        icon->setDisplayFrame(head);
    }
    if (auto label = getNodeAs<Label>(player ? "npcName" : "playerName")) {
        label->setVisible(true);
        label->setString(name);
    }
    if (auto say = getNodeAs<Label>("say")) say->setString(fillPlayerName(line["dialogMsg"].asString(), shortName));
    if (current_ + 1 < static_cast<int>(lines_.size())) {
        if (auto next = getNodeAs<Label>("nextLabel")) next->setString("（点击继续）");
    }
    WeakRef<FightTalk> weak = std::static_pointer_cast<FightTalk>(shared_from_this());
    Ref<Action> next = Sequence::create({DelayTime::create(line["DelayTime"].asDouble(0)), CallFunc::create([weak] {
                                             if (auto self = weak.lock()) self->nextLine();
                                         })});
    // The tag lets touchForNext find and stop this timer.
    next->setTag(kNextLineTag);
    runAction(next);
}

void FightTalk::touchForNext(const Args&) {
    // Without this, the old line's timer would go on running after a touch and cut the new line
    // short.
    stopActionByTag(kNextLineTag);
    nextLine();
}

void FightTalk::nextLine() {
    if (finished_) return;
    ++current_;
    // With 3 lines the index runs from 0 to 2, and the step to 3 finishes the talk.
    if (current_ < static_cast<int>(lines_.size())) {
        showLine();
    } else {
        finish();
    }
}

void FightTalk::finish() {
    if (finished_) return;
    // Set before the removal and the callback, so a second call arriving during either returns at
    // once.
    finished_ = true;
    // talkType_ is read after the removal, so the box must outlive it.
    const Ref<FightTalk> keep = std::static_pointer_cast<FightTalk>(shared_from_this());
    removeFromParentAndCleanup(true);
    fightTalkOver(talkType_);
}

}  // namespace vek
