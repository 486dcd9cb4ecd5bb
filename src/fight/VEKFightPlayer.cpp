/*
 * Plays a fighter's recorded actions at their time on the fight clock. Two queues work alike, one
 * for moves and one for bars and floating numbers: a push starts an idle queue, the head is played
 * at once or after a wait, and then the next head is looked at. The flags fighting_ and showing_
 * mark a running chain, so a push does not start a second one beside it. create must be followed
 * by initQul, which builds the looks and starts the timer that keeps name, shadow and aura at the
 * body.
 */
#include "fight/VEKFightPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/host/DataMap.h"
#include "core/host/MusicFactory.h"
#include "core/host/VekMgr.h"
#include "fight/BarMath.h"
#include "fight/BuffsControl.h"
#include "fight/FightLayer.h"
#include "fight/VekProgressTimer.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/engine/SpriteFrameCache.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutReader.h"

namespace vek {

namespace {

Ref<Scene> runningScene() { return rt().get<Director>().getRunningScene(); }

// A child of a layout node: of the node itself or of its layout root.
Ref<Node> layoutChild(const Ref<Node>& node, int tag) {
    if (!node) return nullptr;
    if (Ref<Node> child = node->getChildByTag(tag)) return child;
    if (auto ccbi = std::dynamic_pointer_cast<CCBINode>(node)) {
        if (ccbi->getRoot()) return ccbi->getRoot()->getChildByTag(tag);
    }
    return nullptr;
}

Ref<Action> removeAfter(double seconds) { return Sequence::create({DelayTime::create(seconds), RemoveSelf::create()}); }
}  // namespace

// Uses only the name, role id and body; the unnamed numbers have no effect here and count only
// when given to initQul.
Ref<VEKFightPlayer> VEKFightPlayer::create(const std::string& name, int roleId, int body, int, int, int, int, int) {
    auto figure = std::make_shared<VEKFightPlayer>();
    figure->name_ = name;
    figure->initBaseRole(roleId, body);
    return figure;
}

// Builds the whole look and may be called again: queues and flags start empty, and clearing cloth_
// lets updateFightCloth work anew. The bars are let go too, so data actions move none until they
// are set again.
void VEKFightPlayer::initQul(const std::string& name, int roleId, int body, int clothes, int hair, int weapon, int,
                             int colour) {
    fighting_ = showing_ = cloth_ = false;
    health_.reset();
    blue_.reset();
    buffs_.reset();
    aura_.reset();
    name_ = name;
    clothes_ = clothes;
    hair_ = hair;
    weapon_ = weapon;
    colour_ = colour;
    fightQueue_.clear();
    dataQueue_.clear();
    initBaseRole(roleId, body);
    left_ = name == shareVekMgr().getPlayerName();
    _addBody(body, "fight");
    _addCloth(clothes, "scene", colour);
    _addHair(hair, "fight");
    _addWeapon(weapon, "fight");
    _addEffect("fight");
    addName(name);
    addShadow();
    runAnimations("dj001");
    setRoleStatus(vek_status_role_wait);
    updatePlayer(Args());
    // A second initQul would otherwise leave the old timer running beside the new one.
    if (frameTimer_ != 0) unschedule(frameTimer_);
    frameTimer_ = schedule(register_(this, &VEKFightPlayer::updatePlayer), 0);
}

void VEKFightPlayer::onEnter() {
    VEKBaseRole::onEnter();
    // Restarts the timer that onExit stopped; one already set by initQul before the figure entered
    // is not doubled.
    if (frameTimer_ == 0 && !name_.empty()) frameTimer_ = schedule(register_(this, &VEKFightPlayer::updatePlayer), 0);
}

void VEKFightPlayer::onExit() {
    if (frameTimer_ != 0) unschedule(frameTimer_);
    frameTimer_ = 0;
    VEKBaseRole::onExit();
}

// The call is an action of the figure, which then owns fn. Callers capture the figure weakly,
// since a strong capture would keep it alive until the call has run.
void VEKFightPlayer::later(double seconds, std::function<void()> fn) {
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

// Gathers the place and scale of the body layout's child 0 and its first child for bodyPoint to
// combine. An absent part leaves its inputs at their defaults; with no body the result is a
// default point.
FigurePoint VEKFightPlayer::getBodyPoint() const {
    Ref<Node> body = getChildByTag(vek_zorder_role_body);
    if (!body) return {};
    Ref<Node> moving = layoutChild(body, 0);
    BodyPointInput in;
    in.scaleX = body->getScaleX();
    if (moving) {
        in.mX = moving->getPositionX();
        in.mY = moving->getPositionY();
        if (!moving->getChildren().empty()) {
            const Ref<Node>& b = moving->getChildren().front();
            in.bX = b->getPositionX();
            in.bY = b->getPositionY();
            in.bWidth = b->getContentSize().width;
            in.bScaleX = b->getScaleX();
        }
    }
    return bodyPoint(in);
}

void VEKFightPlayer::updatePlayer(const Args&) {
    const FigurePoint p = getBodyPoint();
    if (Ref<Node> label = getChildByTag(vek_zorder_role_name)) label->setPosition(p.x, p.y);
    if (Ref<Node> shadow = getChildByTag(vek_zorder_role_shadow)) shadow->setPositionX(p.x);
    if (Ref<Node> aura = aura_.lock()) aura->setPosition(p.x, p.y - 20);
}

// ---- fight queue

void VEKFightPlayer::pushFightAction(const VEKFightDesp& action) {
    fightQueue_.push_back(action);
    // A running chain reaches the new action by itself; starting another here would play actions
    // out of turn.
    if (!fighting_) goNextFightAction();
}

void VEKFightPlayer::goNextFightAction() {
    // An empty queue passes time 0, as front() must not be called on it.
    const QueueDecision d = decideQueueHead(fightQueue_.empty(), fightQueue_.empty() ? 0 : fightQueue_.front().time,
                                            shareVekMgr().pkSecondNow());
    switch (d.head) {
        case QueueHead::Empty: fighting_ = false; return;
        // Hold keeps the action queued and the flag as it was.
        case QueueHead::Hold: return;
        // The flag is set before playing, so a push made meanwhile only queues. Due actions follow
        // one another through nested calls until a head is not due or the queue ends.
        case QueueHead::PlayNow: fighting_ = true; playNextFightAction(); return;
        case QueueHead::Wait: {
            fighting_ = true;
            WeakRef<VEKFightPlayer> weak = std::static_pointer_cast<VEKFightPlayer>(shared_from_this());
            later(d.wait, [weak] {
                if (Ref<VEKFightPlayer> self = weak.lock()) self->playNextFightAction();
            });
            return;
        }
    }
}

void VEKFightPlayer::playNextFightAction() {
    if (fightQueue_.empty()) {
        fighting_ = false;
        return;
    }
    const VEKFightDesp action = fightQueue_.front();
    fightQueue_.pop_front();
    playFightAction(action);
    goNextFightAction();
}

// A leave record (3) only stops the inner-force bar's own rise, and a stop record (1) freezes the
// body parts; kinds other than 0, 1 and 3 do nothing.
void VEKFightPlayer::playFightAction(const VEKFightDesp& action) {
    switch (action.kind) {
        case 3:
            if (Ref<VekProgressTimer> bar = blue_.lock()) bar->stopAutoAdd();
            return;
        case 1: pauseAnimations(); return;
        case 0: playMove(action); return;
        default: return;
    }
}

void VEKFightPlayer::playMove(const VEKFightDesp& action) {
    Ref<Scene> scene = runningScene();
    // Move banner of a martial art.
    ValueRef art = shareMap().getOutFromId(action.moveId);
    // The banner shows only for a move id found in the table. Its places 140 and 820 both lie 340
    // from the middle of a 960 wide screen.
    if (art.isObject() && scene) {
        if (Ref<Node> banner = LayoutReader::readNode("pkscene/b_zswenzi.ccbi")) {
            if (auto label = std::dynamic_pointer_cast<Label>(layoutChild(banner, 1))) {
                label->setString(art["_kfName"].asString());
            }
            banner->setScale(1.3);
            banner->setPosition(left_ ? 140 : 820, 420);
            scene->addChild(banner, 10);
            banner->runAction(removeAfter(1.67));
        }
    }
    // Must come before the hit text, whose world position is worked out from the figure's own.
    setPosition(action.x, action.y);
    setFlipX(action.flip == 1);
    // Hit text.
    const std::string frame = hitTextFrame(action.floatText);
    if (!frame.empty() && scene) {
        if (Ref<Node> hit = LayoutReader::readNode("pkscene/tlsh.ccbi")) {
            if (auto sprite = std::dynamic_pointer_cast<Sprite>(layoutChild(hit, 1))) {
                sprite->setScale(1.6);
                if (rt().get<SpriteFrameCache>().hasFrame(frame)) sprite->setDisplayFrame(frame);
            }
            const FigurePoint p = getBodyPoint();
            hit->setPosition(convertToWorldSpace({p.x, p.y - 40}));
            scene->addChild(hit);
            hit->runAction(removeAfter(1.67));
        }
    }
    // Effect mask.
    if (Ref<Node> effect = getChildByTag(vek_zorder_role_effect)) {
        // The children carry the tags 1, 2, 4 and 8, so bit 2 stands for the child with tag 4.
        for (int bit = 0; bit < 4; ++bit) {
            if (Ref<Node> child = layoutChild(effect, 1 << bit)) child->setVisible(effectChildShown(action.effect, bit));
        }
    }
    // Without an animation the move ends here: place, facing and effects have changed, but depth,
    // sounds and status stay.
    if (action.animation.empty()) return;
    runAnimations(action.animation);
    ValueRef move = shareMap().getGongfuFromKey(action.animation);
    if (move.isObject()) {
        const int z = zOrderForMoveType(move["type"].asInt(0));
        _setZOrder(z);
        const ValueRef delays = move["delay"];
        const ValueRef names = move["name"];
        // With noScreenEffect 1 at most the first sound remains: three delays give 1, none gives
        // 0.
        const size_t sounds = action.noScreenEffect == 1 ? std::min<size_t>(1, delays.size()) : delays.size();
        for (size_t k = 0; k < sounds; ++k) {
            if (!names[k].isString()) continue;  // a delay without its sound plays nothing
            const std::string file = "music/" + names[k].asString() + ".wav";
            // Table delays are in milliseconds: 250 becomes 0.25 s. The file name is captured by
            // value because this loop is over when the sound starts.
            later(delays[k].asDouble(0) / 1000.0, [file] { MusicFactory::getInstance().playEffect_Fight(file); });
        }
        if (action.noScreenEffect != 1) {
            const ValueRef sDelays = move["sDelay"];
            const ValueRef sNames = move["sName"];
            WeakRef<VEKFightPlayer> weak = std::static_pointer_cast<VEKFightPlayer>(shared_from_this());
            for (size_t k = 0; k < sDelays.size(); ++k) {
                const int n = sNames[k].asInt(0);
                later(sDelays[k].asDouble(0) / 1000.0, [weak, n] {
                    if (Ref<VEKFightPlayer> self = weak.lock()) self->playScreenEffect(n);
                });
            }
        }
    }
    setRoleStatus(statusAfterMove(action.animation));
}

void VEKFightPlayer::pauseAnimations() {
    for (int tag : {vek_zorder_role_body, vek_zorder_role_cloth, vek_zorder_role_hair, vek_zorder_role_weapon_back,
                    vek_zorder_role_weapon_front, vek_zorder_role_effect}) {
        if (Ref<CCBINode> p = part(tag)) p->pauseAnimations();
    }
}

// Called after a delay, so the fight layer may be gone by then. 1 runs the layer's own shake, 2
// adds a layout to the layer's parent, 3 and 4 add theirs to the layer; the added layouts remove
// themselves.
void VEKFightPlayer::playScreenEffect(int n) {
    Ref<FightLayer> layer = s_fightLayer();
    if (!layer) return;
    switch (n) {
        case 1:
            if (Ref<AnimationManager> manager = layer->getAnimationMgr()) manager->runAnimations("shake");
            return;
        case 2:
            if (Node* parent = layer->getParent()) {
                if (Ref<Node> node = LayoutReader::readNode("pkscene/up.ccbi")) {
                    parent->addChild(node, 1);
                    node->runAction(removeAfter(0.17));
                }
            }
            return;
        case 3:
            if (Ref<Node> node = LayoutReader::readNode("pkscene/up2.ccbi")) {
                layer->addChild(node);
                node->runAction(removeAfter(1.34));
            }
            return;
        case 4:
            if (Ref<Node> node = LayoutReader::readNode("pkscene/up3.ccbi")) {
                layer->addChild(node);
                node->runAction(removeAfter(0.17));
            }
            return;
        default: return;
    }
}

// ---- data queue

void VEKFightPlayer::pushDataAction(const VEKDataDesp& action) {
    dataQueue_.push_back(action);
    if (!showing_) goNextDataAction();
}

// Same rules as goNextFightAction, with showing_ as the flag. The queues wait separately, so a
// long wait in one does not delay the other.
void VEKFightPlayer::goNextDataAction() {
    const QueueDecision d = decideQueueHead(dataQueue_.empty(), dataQueue_.empty() ? 0 : dataQueue_.front().time,
                                            shareVekMgr().pkSecondNow());
    switch (d.head) {
        case QueueHead::Empty: showing_ = false; return;
        case QueueHead::Hold: return;
        case QueueHead::PlayNow: showing_ = true; playNextDataAction(); return;
        case QueueHead::Wait: {
            showing_ = true;
            WeakRef<VEKFightPlayer> weak = std::static_pointer_cast<VEKFightPlayer>(shared_from_this());
            later(d.wait, [weak] {
                if (Ref<VEKFightPlayer> self = weak.lock()) self->playNextDataAction();
            });
            return;
        }
    }
}

void VEKFightPlayer::playNextDataAction() {
    if (dataQueue_.empty()) {
        showing_ = false;
        return;
    }
    const VEKDataDesp action = dataQueue_.front();
    dataQueue_.pop_front();
    playDataAction(action);
    goNextDataAction();
}

// The bars are held weakly and may be absent; the floating numbers are shown all the same.
void VEKFightPlayer::playDataAction(const VEKDataDesp& action) {
    if (Ref<VekProgressTimer> bar = blue_.lock()) {
        bar->showNowValueWithBackControl(action.blue);
        if (bar->valueLabel()) bar->valueLabel()->setString(barLabel(action.blue, bar->getMaxValue()));
        bar->setSpeed(action.blueSpeed);
    }
    if (Ref<VekProgressTimer> bar = health_.lock()) {
        bar->showNowValue(action.health, 0.2);
        if (bar->valueLabel()) bar->valueLabel()->setString(barLabel(action.health, bar->getMaxValue()));
    }
    for (const FloatNumber& number : floatNumbersFor(action.style, action.amount, action.amount2)) showFloatNumber(number);
}

void VEKFightPlayer::showFloatNumber(const FloatNumber& number) {
    Ref<LabelAtlas> label =
        LabelAtlas::create(number.text, number.image, number.glyphWidth, number.glyphHeight, number.firstGlyph);
    label->setAnchorPoint({0.5, 0.5});
    label->setOpacity(0);
    if (number.tinted) label->setColor({210, 32, 210});
    const FigurePoint p = getBodyPoint();
    // A second number is a child of the figure, 40 above the body point, and moves with it. The
    // first hangs on the scene in world coordinates and so stays behind when the figure moves;
    // without a running scene it is dropped.
    if (number.second) {
        label->setPosition(p.x, p.y + 40);
        addChild(label, 10);
    } else {
        Ref<Scene> scene = runningScene();
        if (!scene) return;
        label->setPosition(convertToWorldSpace({p.x, p.y}));
        scene->addChild(label);
    }
    // Rising and fading share one second: 0.33 in, 0.34 full and 0.33 out make 1.0, and then the
    // label removes itself.
    label->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(1.0, Point{0, 64}),
                        Sequence::create({FadeIn::create(0.33), DelayTime::create(0.34), FadeOut::create(0.33)})}),
         RemoveSelf::create()}));
}

// ---- looks

void VEKFightPlayer::removeBuffEffect() {
    if (Ref<Node> aura = aura_.lock()) aura->removeFromParentAndCleanup(true);
    aura_.reset();
}

// Swaps the scene clothes for the fight layout of this body. This happens once until the next
// initQul; further calls return at once, so callers need not check.
void VEKFightPlayer::updateFightCloth() {
    if (cloth_) return;
    removeChildByTag(vek_zorder_role_cloth);
    Ref<CCBINode> cloth = CCBINode::create();
    cloth->loadCCBIWithAnimation(fightClothLayout(getBodyId()));
    cloth->setPosition(getContentSize().width / 2, 0);
    vekAddChild(cloth, vek_zorder_role_cloth, vek_zorder_role_cloth);
    cloth->setBaseScale(1.25);
    Ref<Node> first;
    if (Ref<Node> holder = layoutChild(cloth, 0)) {
        if (!holder->getChildren().empty()) first = holder->getChildren().front();
    }
    if (first) {
        first->setScale(1.25);
        Value hue = Value::object();
        // Colour numbers are steps of 30 in hue: 4 gives 120.
        hue.set("hue", colour_ * 30);
        first->setUserValue(hue);
    }
    if (!left_) {
        cloth->setBaseColor({180, 100, 180});
        if (first) first->setColor({180, 100, 180});
    }
    // The new part was added after the facing was set, so the present one is applied again.
    setFlipX(getFlipX());
    cloth_ = true;
}

// Plays the animation count times and returns the total length, which the story scene can wait
// for: 3 plays of 1.5 s start at 0, 1.5 and 3 s and return 4.5. A count of 0 or less plays nothing
// and returns 0. Without a body the length is 0, so the repeats have no gap.
double VEKFightPlayer::runAnimationsWithTimes(const std::string& name, int count) {
    repeated_ = name;
    Ref<CCBINode> body = part(vek_zorder_role_body);
    const double length = body ? body->getAnimationTime(name) : 0.0;
    WeakRef<VEKFightPlayer> weak = std::static_pointer_cast<VEKFightPlayer>(shared_from_this());
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            runAnimations(repeated_);
        } else {
            later(length * i, [weak] {
                // The name is read when the repeat fires, so a later call with another animation
                // changes the repeats still pending.
                if (Ref<VEKFightPlayer> self = weak.lock()) self->runAnimations(self->repeated_);
            });
        }
    }
    return count > 0 ? length * count : 0.0;
}

}  // namespace vek
