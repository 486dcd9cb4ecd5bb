/*
 * Keeps one fighter's row of buff icons in step with the full buff lists pushed to it. pushBuffs
 * compares a list with the row and schedules delayed actions on the icon holders. A new holder is
 * built hidden at once but joins shown_ only when its delay ends; that moment fixes its slot,
 * starts its countdown and hangs its aura on the figure. Removal fades the holder, drops its aura
 * and closes the gap. shown_ keeps the slot order, while the children also include icons still
 * waiting, so the two lists are not interchangeable.
 */
#include "fight/BuffsControl.h"

#include <algorithm>

#include "core/host/DataMap.h"
#include "fight/BuffRowRules.h"
#include "fight/VEKFightPlayer.h"
#include "core/host/LeftNum.h"
#include "core/host/SpriteButton.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/layout/CCBINode.h"

namespace vek {

namespace {
Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

// The holder's countdown and description box by kind as well as tag: the button carries the
// buff id as its tag, which may be the same number.
Ref<LeftNum> countdownOf(const Ref<Node>& holder) {
    for (const Ref<Node>& child : holder->getChildren()) {
        if (child->getTag() != BuffsControl::kCountdownTag) continue;
        if (auto count = std::dynamic_pointer_cast<LeftNum>(child)) return count;
    }
    return nullptr;
}

void removeDescription(const Ref<Node>& holder) {
    // Walks a copy, so removing a child cannot disturb the loop.
    const std::vector<Ref<Node>> children = holder->getChildren();
    for (const Ref<Node>& child : children) {
        if (child->getTag() == BuffsControl::kDescTag && !std::dynamic_pointer_cast<SpriteButton>(child)) {
            child->removeFromParentAndCleanup(true);
        }
    }
}
}  // namespace

Ref<BuffsControl> BuffsControl::create() { return std::make_shared<BuffsControl>(); }

// Resets the bookkeeping only and leaves child nodes alone. The figure is dropped here, so setRoll
// has to come after it.
void BuffsControl::init(bool isLeftRow) {
    left_ = isLeftRow;
    shown_.clear();
    figure_.reset();
    auras_.clear();
}

void BuffsControl::pushBuffs(double delay, const std::vector<int>& ids, const std::vector<double>& lifes) {
    // A negative delay, from a record already past its time, counts as 0.
    const double due = std::max(0.0, delay);
    std::vector<int> present;
    // Icons still entering count as present, so an id pushed again before it shows is updated
    // instead of built twice.
    for (const Ref<Node>& child : getChildren()) present.push_back(child->getTag());
    std::vector<int> shown;
    for (const Ref<Node>& icon : shown_) shown.push_back(icon->getTag());
    const BuffDiff diff = diffBuffs(present, shown, ids, lifes);

    for (int id : diff.removed) {
        Ref<Node> holder = getChildByTag(id);
        if (!holder) continue;
        // Weak references let the row or the icon go before the action ends; the callback then
        // does nothing.
        WeakRef<BuffsControl> row = std::static_pointer_cast<BuffsControl>(shared_from_this());
        WeakRef<Node> weakHolder = holder;
        // The icon is removed at due + 0.2, ahead of the other changes at due + 0.3. With due 1 it
        // goes at 1.2 and new icons show at 1.3, when shown_ is already shorter and the gap
        // closed, so they take the right slots.
        holder->runAction(Sequence::create({DelayTime::create(due), FadeOut::create(0.2), CallFunc::create([row, weakHolder] {
                                                Ref<BuffsControl> self = row.lock();
                                                Ref<Node> h = weakHolder.lock();
                                                if (self && h) self->removeIcon(h);
                                            })}));
    }
    for (const BuffEntry& entry : diff.updated) {
        Ref<Node> holder = getChildByTag(entry.id);
        if (!holder) continue;
        WeakRef<Node> weakHolder = holder;
        const int life = entry.seconds;
        holder->runAction(after(due + 0.3, [weakHolder, life] {
            if (Ref<Node> h = weakHolder.lock()) {
                if (Ref<LeftNum> count = countdownOf(h)) {
                    count->changeValueFromQul(life);
                }
            }
        }));
    }
    for (const BuffEntry& entry : diff.added) {
        // The hidden holder becomes a child now, so iconFor and the next pushBuffs find it before
        // it shows.
        Ref<Node> holder = makeIcon(entry.id, entry.seconds);
        WeakRef<BuffsControl> row = std::static_pointer_cast<BuffsControl>(shared_from_this());
        WeakRef<Node> weakHolder = holder;
        const int id = entry.id;
        holder->runAction(after(due + 0.3, [row, weakHolder, id] {
            Ref<BuffsControl> self = row.lock();
            Ref<Node> h = weakHolder.lock();
            if (!self || !h) return;
            self->showIcon(h);
            self->hangAura(h, id);
        }));
    }
}

Ref<Node> BuffsControl::makeIcon(int id, int life) {
    ValueRef buff = shareMap().getBuffFromId(id);
    Ref<Sprite> image = Sprite::createWithSpriteFrameName(std::to_string(buff["_icon"].asInt(0)) + ".png");
    Ref<SpriteButton> button = SpriteButton::createByQul(image, register_(this, &BuffsControl::onLongBegin),
                                                         register_(this, &BuffsControl::onLongEnd), Callback());
    button->setTag(id);
    Ref<Node> holder = Node::create();
    // Holder and button both carry the buff id as their tag: the row finds the holder by it, and
    // onLongBegin then finds the button inside by the same number.
    holder->addChild(button, 0, id);
    Ref<LeftNum> count = LeftNum::create(std::to_string(life), "common/txt_num4.png", 18, 24, 33);
    count->setAnchorPoint({0, 0.5});
    count->setPosition(button->getContentSize().width / 2, 0);
    count->setColor({250, 250, 50});
    count->label()->setColor({250, 250, 50});
    holder->addChild(count, 1, kCountdownTag);
    const BuffPoint start = buffEntryPoint(left_);
    holder->setPosition(start.x, start.y);
    // Starts at triple size; showIcon shrinks it to half while it flies to its slot.
    holder->setScale(3);
    holder->setVisible(false);
    addChild(holder, 0, id);
    return holder;
}

void BuffsControl::showIcon(const Ref<Node>& holder) {
    // The slot is the count before the push: with two icons shown, the third takes slot 2, at x
    // -240 on the left row or 240 on the right.
    const int slot = static_cast<int>(shown_.size());
    shown_.push_back(holder);
    holder->setVisible(true);
    holder->runAction(Spawn::create({MoveTo::create(0.3, Point{buffSlotX(left_, slot), 0}), ScaleTo::create(0.3, 0.5)}));
    if (Ref<LeftNum> count = countdownOf(holder)) {
        // The countdown starts when the icon is shown, not when it is built, from the number it
        // holds at that moment.
        count->startAutoSubOne(count->getNum());
    }
}

// The figure carries one aura under kAuraTag, so a new one replaces the old whichever buff hung
// it. A buff without a "_tx" string leaves the present aura in place, and without a figure nothing
// happens.
void BuffsControl::hangAura(const Ref<Node>& holder, int id) {
    Ref<VEKFightPlayer> figure = figure_.lock();
    if (!figure) return;
    ValueRef buff = shareMap().getBuffFromId(id);
    if (!buff["_tx"].isString()) return;
    Ref<CCBINode> aura = CCBINode::create();
    aura->loadCCBIWithAnimation("pkscene/" + buff["_tx"].asString() + ".ccbi");
    figure->removeChildByTag(kAuraTag);
    figure->addChild(aura, kAuraTag, kAuraTag);
    figure->setBuffEffect(aura);
    // Remembers which aura this holder hung, so that removeIcon can compare it with the figure's
    // current one.
    auras_[holder.get()] = aura;
}

void BuffsControl::removeIcon(const Ref<Node>& holder) {
    // Read before the holder leaves the row: this x marks the gap to close.
    const double x = holder->getPositionX();
    // The caller's reference keeps the holder alive from here on, so its address still works as
    // the key into auras_.
    holder->removeFromParentAndCleanup(true);
    auto aura = auras_.find(holder.get());
    if (aura != auras_.end()) {
        Ref<Node> node = aura->second.lock();
        Ref<VEKFightPlayer> figure = figure_.lock();
        // Taken off only while it is still the figure's current aura; one hung later by another
        // buff stays.
        if (figure && node && figure->getBuffEffect() == node) figure->removeBuffEffect();
        auras_.erase(aura);
    }
    auto it = std::find(shown_.begin(), shown_.end(), holder);
    if (it == shown_.end()) return;
    shown_.erase(it);
    for (const Ref<Node>& icon : shown_) {
        const double ix = icon->getPositionX();
        // Only icons farther out than the gap move, one slot back toward x 0. On the right row,
        // removing the icon at 120 moves the one at 240 to 120 and leaves the one at 0.
        const bool beyond = left_ ? ix < x : ix > x;
        if (beyond) icon->setPositionX(ix + (left_ ? buff_weight : -buff_weight));
    }
}

void BuffsControl::removeAllBuffs() {
    // An icon still entering goes at once, so it cannot show up in the next fight.
    const std::vector<Ref<Node>> holders = getChildren();
    for (const Ref<Node>& holder : holders) {
        if (std::find(shown_.begin(), shown_.end(), holder) == shown_.end()) holder->removeFromParentAndCleanup(true);
    }
    for (const Ref<Node>& icon : shown_) {
        WeakRef<Node> weak = icon;
        icon->runAction(after(0.1, [weak] {
            if (Ref<Node> h = weak.lock()) h->removeFromParentAndCleanup(true);
        }));
    }
    // The records are emptied at once, while the shown icons stay as children for another 0.1 s.
    // The figure is forgotten too, so setRoll is needed again before another aura can hang.
    shown_.clear();
    figure_.reset();
    auras_.clear();
}

void BuffsControl::onLongBegin(const Args& args) {
    const int id = args.integer(1);
    Ref<Node> holder = getChildByTag(id);
    if (!holder) return;
    Ref<Node> button = holder->getChildByTag(id);
    const double buttonHeight = button ? button->getContentSize().height : 0;
    // Clears an earlier box first, so the holder never has two.
    removeDescription(holder);
    Ref<Sprite> box = Sprite::createWithSpriteFrameName("window_2.png");
    box->setContentSize({200, 60});
    box->setAnchorPoint({0.5, 1});
    box->setPosition(buffDescX(left_), -buttonHeight / 2);
    const double scale = holder->getScale();
    // Undoes the holder's scale, which the box inherits: at 0.5 the box gets 2 and appears at its
    // own size. A scale of 0 falls back to 1 to avoid the division.
    box->setScale(scale != 0 ? 1.0 / scale : 1.0);
    Ref<Label> text = Label::create(shareMap().getBuffFromId(id)["_desc"].asString(), "", 18, {200, 60},
                                    TextHAlignment::Left);
    text->setColor({255, 255, 1});
    text->setAnchorPoint({0, 0});
    text->setPosition(6, -6);
    box->addChild(text);
    holder->addChild(box, 2, kDescTag);
}

void BuffsControl::onLongEnd(const Args& args) {
    // The icon may have left during the press; then there is no holder and nothing to do.
    if (Ref<Node> holder = getChildByTag(args.integer(1))) removeDescription(holder);
}

}  // namespace vek
