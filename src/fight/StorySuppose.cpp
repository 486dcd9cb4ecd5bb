/*
 * Plays a story from its table step by step. init loads the steps, setStoryContent shows the
 * current one, and each kind of step arranges its own later call of delayCallback, which shows the
 * next step or closes the scene. A step must lead to exactly one such call: with none the story
 * would stall, with two it would run ahead. Delayed calls hold the scene weakly and do nothing
 * once it is gone. Talk box, subtitle layer and figures are built on first use and kept for later
 * steps.
 */
#include "fight/StorySuppose.h"

#include "core/Utils.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/FightLayer.h"
#include "fight/StoryRules.h"
#include "fight/VEKFightPlayer.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/layout/LayoutReader.h"

namespace vek {

namespace {
std::string playerShortName() { return UtilTools::GB2312ToUTF8(getShortName(shareVekMgr().getPlayerName())); }
}  // namespace

// Gives a scene that shows nothing yet; init must follow. It has to be a shared pointer because
// init and the delayed calls use shared_from_this.
Ref<StorySuppose> StorySuppose::create() {
    auto story = std::make_shared<StorySuppose>();
    story->setTouchEnabled(true);
    return story;
}

void StorySuppose::init(int dialogId, int talkType) {
    dialogId_ = dialogId;
    talkType_ = talkType;
    const ValueRef plot = shareMap().getDataFormFile("fubenPlots.data")[std::to_string(dialogId)][std::to_string(talkType)];
    steps_ = plot["plotStep"].copy();
    count_ = static_cast<int>(steps_.size());
    facings_.clear();
    actors_.clear();
    subtitles_.reset();
    talkBox_.reset();
    if (count_ == 0) {
        // With no steps there is nothing to show, but the fight layer must still get its call.
        // Closing is put off by 0.01 s so that init returns before the scene leaves its parent.
        WeakRef<StorySuppose> weak = std::static_pointer_cast<StorySuppose>(shared_from_this());
        runAction(Sequence::create({DelayTime::create(story_soon), CallFunc::create([weak] {
                                        if (auto self = weak.lock()) self->switchCallMethod();
                                    })}));
        return;
    }
    current_ = 1;
    setStoryContent();
}

Ref<VEKFightPlayer> StorySuppose::actor(int actorId) const {
    auto it = actors_.find(actorId);
    return it == actors_.end() ? nullptr : it->second;
}

// Plans the next step as an action of the scene. The tag lets a touch cancel just this plan; a
// negative time counts as 0.
void StorySuppose::moveOnAfter(double seconds) {
    WeakRef<StorySuppose> weak = std::static_pointer_cast<StorySuppose>(shared_from_this());
    Ref<Action> next = Sequence::create({DelayTime::create(seconds < 0 ? 0 : seconds), CallFunc::create([weak] {
                                             if (auto self = weak.lock()) self->delayCallback();
                                         })});
    next->setTag(kNextStepTag);
    runAction(next);
}

void StorySuppose::setStoryContent() {
    if (current_ > count_) return;
    const ValueRef step = steps_[current_ - 1];
    const StoryStepKind kind = storyStepKind(step["type"].asInt(0));
    const int actorId = step["playactor"].asInt(0);
    // Counted on before the step is shown, so the move-on finds the next step already chosen.
    // While step 1 of 3 shows, current_ is 2; after step 3 it is 4, which delayCallback takes as
    // the end.
    ++current_;
    switch (kind) {
        case StoryStepKind::Talk: {
            // A speaker faces the way that actor's last animation step set; one without such a
            // step gets 0 and so the npc panel.
            auto it = facings_.find(actorId);
            playTalkContent(actorId, it == facings_.end() ? 0 : it->second, step["ChatMsg"].asString(),
                            step["delayTime"].asDouble(0));
            return;
        }
        case StoryStepKind::Subtitle:
            playSubTitle(step["subtitleMsg"].asString(), step["delayTime"].asDouble(0), step["isChoke"].asInt(0));
            return;
        case StoryStepKind::SkillCard:
            playGiveSkill(step["id"].asInt(0), step["name"].asString(), step["delayTime"].asDouble(0));
            return;
        case StoryStepKind::ActorAnimation:
            facings_[actorId] = step["face"].asInt(0);
            playActorAnimation(step["type"].asInt(0), actorId, step["x"].asDouble(0), step["face"].asInt(0),
                               step["playNum"].asInt(0), step["isChoke"].asInt(0));
            return;
        case StoryStepKind::Nothing:
            // A step that shows nothing still moves the story on.
            moveOnAfter(story_soon);
            return;
    }
}

void StorySuppose::delayCallback() {
    if (current_ <= count_) {
        setStoryContent();
    } else {
        switchCallMethod();
    }
}

// Called by subtitle, card and animation steps. A touch left active would call delayCallback while
// a skill card, whose move-on has no tag to cancel, still runs, and the story would advance twice.
void StorySuppose::stopTalkTouches() {
    if (talkBox_) talkBox_->setTouchEnabled(false);
}

void StorySuppose::playTalkContent(int actorId, int facing, const std::string& text, double delay) {
    if (!talkBox_) {
        talkBox_ = makeScreen<CCBIContentDialogBase>();
        talkBox_->CCBReaderLoad("dialog/c_npcdialog_2.ccbi");
        addChild(talkBox_, 2);
        talkBox_->setAllowSize(0, 0, 960, 640);
        talkBox_->setQulCallBack(register_(this, &StorySuppose::touchForNext));
    }
    talkBox_->setTouchEnabled(true);
    const bool npcSide = talkUsesNpcPanel(facing);
    auto icon = talkBox_->getNodeAs<Sprite>(npcSide ? "npcIcon" : "playerIcon");
    auto name = talkBox_->getNodeAs<Label>(npcSide ? "npcName" : "playerName");
    // The box is reused, so the other side's icon and name from an earlier line must be hidden.
    for (const char* hidden : {npcSide ? "playerIcon" : "npcIcon", npcSide ? "playerName" : "npcName"}) {
        if (Ref<Node> node = talkBox_->getNode(hidden)) node->setVisible(false);
    }
    std::string head;
    std::string shown;
    if (actorId == story_player_id) {
        head = "head" + shareVekMgr().getPlayerData().gRole["head"].asString() + ".png";
        shown = playerShortName();
    } else {
        const ValueRef role = shareMap().getRoleFromId(actorId);
        head = "head" + role["head"].asString() + ".png";
        shown = role["player"].asString();
    }
    if (icon) {
        icon->setVisible(true);
        icon->setDisplayFrame(head);
    }
    if (name) {
        name->setVisible(true);
        name->setString(shown);
    }
    if (auto say = talkBox_->getNodeAs<Label>("say")) say->setString(fillPlayerName(text, playerShortName()));
    // current_ has already moved on, so the shown step's number is one less.
    if (auto next = talkBox_->getNodeAs<Label>("nextLabel")) next->setString(storyNextPrompt(current_ - 1, count_));
    moveOnAfter(delay);
}

void StorySuppose::touchForNext(const Args&) {
    // Only the pending move-on goes; a subtitle's removal keeps its time.
    stopActionByTag(kNextStepTag);
    delayCallback();
}

void StorySuppose::playSubTitle(const std::string& text, double delay, int isChoke) {
    stopTalkTouches();
    if (!subtitles_) {
        subtitles_ = LayerColor::create({0, 0, 0, 255}, 960, 640);
        addChild(subtitles_, 1);
    }
    // Lines already there slide up by 20; the new one is added after this loop, so it stays in the
    // middle of the 960 by 640 layer.
    for (const Ref<Node>& line : subtitles_->getChildren()) line->runAction(MoveBy::create(0.2, Point{0, 20}));
    Ref<Label> line = Label::create(text, "", 20);
    line->setPosition(480, 320);
    subtitles_->addChild(line);
    WeakRef<StorySuppose> weak = std::static_pointer_cast<StorySuppose>(shared_from_this());
    WeakRef<LayerColor> layer = subtitles_;
    // Removes the whole layer, not just one line. subtitles_ is cleared only if it still is this
    // layer, so a newer one is not lost.
    Ref<Action> removal = Sequence::create({DelayTime::create(delay), CallFunc::create([weak, layer] {
                                                Ref<StorySuppose> self = weak.lock();
                                                Ref<LayerColor> l = layer.lock();
                                                if (!self || !l) return;
                                                l->removeFromParentAndCleanup(true);
                                                if (self->subtitles_ == l) self->subtitles_.reset();
                                            })});
    removal->setTag(kSubtitleEndTag);
    runAction(removal);
    // With isChoke 0 the story goes on after 0.01 s while the text stays for its delay; any other
    // value holds the story for that delay.
    moveOnAfter(isChoke == 0 ? story_soon : delay);
}

// The move-on sits at the end of the card's own actions: 0.2 s to the middle, the delay, 0.2 s to
// the side. With a delay of 2 the next step comes after about 2.4 s.
void StorySuppose::playGiveSkill(int artId, const std::string& name, double delay) {
    stopTalkTouches();
    Ref<LayerColor> dim = LayerColor::create({0, 0, 0, 150}, 960, 640);
    addChild(dim, 1);
    Ref<Node> card = Node::create();
    card->setPosition(480, 0);
    Ref<Node> layout = LayoutReader::readNode("wu/c_canwu_single.ccbi");
    // An empty node stands in for a layout that can't be read, so the card's actions still run and
    // the story goes on.
    if (!layout) layout = Node::create();
    for (int tag : {3, 2}) {
        if (Ref<Node> child = layout->getChildByTag(tag)) child->setVisible(false);
    }
    Ref<Sprite> frame = Sprite::createWithSpriteFrameName("btn_shortcut_4.png");
    const Size layoutSize = layout->getContentSize();
    frame->setPosition(layoutSize.width / 2, layoutSize.height / 2);
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(artId) + ".png");
    icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(icon);
    layout->addChild(frame);
    card->addChild(layout);
    dim->addChild(card);
    WeakRef<StorySuppose> weak = std::static_pointer_cast<StorySuppose>(shared_from_this());
    WeakRef<LayerColor> weakDim = dim;
    card->runAction(Sequence::create({MoveTo::create(0.2, Point{480, 320}), CallFunc::create([weakDim, name] {
                                          Ref<LayerColor> d = weakDim.lock();
                                          if (!d) return;
                                          Ref<Label> title = Label::create(name, "", 26);
                                          title->setColor({230, 230, 10});
                                          title->setPosition(480, 240);
                                          title->setScale(0);
                                          d->addChild(title);
                                          title->runAction(ScaleTo::create(0.2, 1));
                                      }),
                                      DelayTime::create(delay), MoveTo::create(0.2, Point{860, 100}),
                                      CallFunc::create([weak] {
                                          if (auto self = weak.lock()) self->delayCallback();
                                      })}));
}

void StorySuppose::playActorAnimation(int kind, int actorId, double x, int face, int count, int isChoke) {
    stopTalkTouches();
    Ref<VEKFightPlayer> figure = actor(actorId);
    // A figure is built once for an actor and reused, so later steps move the same figure and keep
    // its clothes.
    if (!figure) {
        std::string name;
        int body = 0, clothes = 0, hair = 0, weapon = 0, colour = 0;
        if (actorId == story_player_id) {
            VekMgr& mgr = shareVekMgr();
            PlayerData& data = mgr.getPlayerData();
            name = mgr.getPlayerName();
            body = data.gRole["bone"].asInt(0);
            if (auto prop = data.getPropBase(s_type_wuQi)) weapon = prop->i;
            if (auto prop = data.getPropBase(s_type_yiFu)) {
                clothes = prop->i;
                colour = prop->y;
            }
            if (auto prop = data.getPropBase(s_type_maoZi)) hair = prop->i;
        } else {
            const ValueRef role = shareMap().getRoleFromId(actorId);
            // Table names are turned into GB2312 to match the player's name, which initQul
            // compares with.
            name = UtilTools::UTF8ToGB2312(role["player"].asString());
            body = role["bone"].asInt(0);
            clothes = role["clothes"].asInt(0);
            hair = role["hair"].asInt(0);
            weapon = role["weapon"].asInt(0);
            colour = role["color"].asInt(0);
        }
        figure = VEKFightPlayer::create(name, actorId, body, clothes, hair, weapon, -1, colour);
        figure->initQul(name, actorId, body, clothes, hair, weapon, -1, colour);
        figure->setPositionY(190);
        figure->setScale(0.8);
        addChild(figure, 0);
        actors_[actorId] = figure;
        if (talkType_ == 1) figure->updateFightCloth();
    }
    figure->setPositionX(x);
    figure->setFlipX(face != 0);
    // Animation 999 alone leaves the clothes as they are; any other puts on the fight clothes,
    // which then stay. With talk type 1 a new figure wears them already.
    if (kind != 999) figure->updateFightCloth();
    const std::string animation = shareMap().getDataFormFile("id2name.data")[std::to_string(kind)].asString();
    const double length = figure->runAnimationsWithTimes(animation, count);
    // Unless isChoke is 0, the story waits for all repeats: 2 plays of 1.5 s hold it for 3 s.
    moveOnAfter(isChoke == 0 ? story_soon : length);
}

// Closes the scene and hands back once; further calls return at once.
void StorySuppose::switchCallMethod() {
    if (finished_) return;
    finished_ = true;
    // Leaving the parent may drop the last other reference, and talkType_ is still read after
    // that.
    const Ref<StorySuppose> keep = std::static_pointer_cast<StorySuppose>(shared_from_this());
    removeFromParentAndCleanup(true);
    fightTalkOver(talkType_);
}

}  // namespace vek
