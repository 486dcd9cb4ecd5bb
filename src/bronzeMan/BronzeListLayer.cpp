/*
 * Draws the horizontal strip of trial stages and passes its taps on. init loads the layout,
 * creates the arrow and dust sprites and ends in resetLayer, which can run again for each new
 * state: it reports the marks now standing to drawStrip and applies the returned plan to buttons,
 * marks and arrow. The dust is not in that plan; setDustPosition takes its x from the arrow, so it
 * has to be called after resetLayer.
 */
#include "bronzeMan/BronzeListLayer.h"

#include "host/engine/Actions.h"

namespace vek {

namespace {

constexpr int kMarkZ = 2;
constexpr int kArrowZ = 3;
constexpr int kDustZ = 4;

// Stages count from 1 and the arrays from 0. Stage 0 would wrap to a huge size_t, so a stage from
// outside goes through isStage first.
size_t index(int stage) { return static_cast<size_t>(stage - 1); }
bool isStage(int stage) { return stage >= 1 && stage <= kTrialStages; }

}  // namespace

Ref<BronzeListLayer> BronzeListLayer::create() { return makeScreen<BronzeListLayer>(); }

void BronzeListLayer::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    for (int stage = 1; stage <= kTrialStages; ++stage) {
        b.member("enemyBtn" + std::to_string(stage), enemyBtn_[index(stage)]);
        b.member("giftBtn" + std::to_string(stage), giftBtn_[index(stage)]);
    }
    b.handler("onGift", &BronzeListLayer::onGift);
    b.handler("onEnemy", &BronzeListLayer::onEnemy);
}

void BronzeListLayer::init(const std::vector<TrialBox>& boxes, const std::vector<TrialEnemy>& enemies, int hp) {
    CCBReaderLoad(kLayout);
    arrow_ = Sprite::createWithSpriteFrameName("sign_click.png");
    addChild(arrow_, kArrowZ);
    dust_ = Sprite::createWithSpriteFrameName("pic_dust.png");
    // Anchored at the middle of its left edge, the dust spreads rightwards from its position, so
    // its x is the border where it starts to cover the strip.
    dust_->setAnchorPoint(Point{0, 0.5});
    dust_->setScale(kDustScaleX, kDustScaleY);
    dust_->setPosition(0, kDustHeight);
    addChild(dust_, kDustZ);
    resetLayer(boxes, enemies, hp);
}

void BronzeListLayer::resetLayer(const std::vector<TrialBox>& boxes, const std::vector<TrialEnemy>& enemies, int hp) {
    // The marks on screen are the memory of the last draw. drawStrip needs them to tell a box
    // opened since then from one that was open already, and to avoid a second kill mark.
    StripMarks before;
    for (size_t i = 0; i < before.stageMark.size(); ++i) {
        before.stageMark[i] = static_cast<bool>(stageMarks_[i]);
        before.boxOpenable[i] = boxMarks_[i] && boxMarks_[i]->getIsCanOpen();
    }
    before.finalMark = static_cast<bool>(finalMark_);
    const StripDraw draw = drawStrip(before, boxes, enemies.size(), hp);

    for (int stage = 1; stage <= kTrialStages; ++stage) {
        const size_t i = index(stage);
        const Ref<ControlButton>& enemy = enemyBtn_[i];
        if (enemy) enemy->setEnabled(draw.enemyEnabled[i]);
        if (!draw.marks.stageMark[i]) removeMark(stageMarks_[i]);
        // A new timeline comes only for a slot that had no mark, so this assignment does not drop
        // one that is still a child.
        if (draw.newStageMark[i] != 0) stageMarks_[i] = makeMark(enemy, draw.newStageMark[i]);

        const Ref<ControlButton>& gift = giftBtn_[i];
        if (gift) gift->setEnabled(draw.giftEnabled[i]);
        // Created once per stage and kept; later resets only switch its timeline.
        if (!boxMarks_[i] && gift) {
            boxMarks_[i] = BoxCell::create();
            boxMarks_[i]->init();
            boxMarks_[i]->setPosition(gift->getPosition());
            addChild(boxMarks_[i], kMarkZ);
        }
        if (boxMarks_[i]) {
            boxMarks_[i]->runActionByIndex(draw.boxTimeline[i]);
            boxMarks_[i]->setIsCanOpen(draw.marks.boxOpenable[i]);
        }
    }
    if (!draw.marks.finalMark) removeMark(finalMark_);
    if (draw.newFinalMark) finalMark_ = makeMark(enemyBtn_[index(kTrialStages)], 1);

    switch (draw.arrow) {
        case StripDraw::Arrow::Stays: break;
        case StripDraw::Arrow::OverEnemy: placeArrow(enemyBtn_[index(draw.arrowStage)], kArrowOverEnemy); break;
        case StripDraw::Arrow::OverBox: placeArrow(giftBtn_[index(draw.arrowStage)], kArrowOverBox); break;
        case StripDraw::Arrow::Hidden:
            arrow_->stopActionByTag(kBounceTag);
            arrow_->setVisible(false);
            break;
    }
}

void BronzeListLayer::placeArrow(const Ref<ControlButton>& button, double above) {
    if (!button || !arrow_) return;
    // A bounce left running would go on moving the sprite alongside the new one.
    arrow_->stopActionByTag(kBounceTag);
    const Point at = button->getPosition();
    arrow_->setPosition(at.x, at.y + button->getContentSize().height / 2 + above);
    // The jump has no sideways part, so the arrow's x stays fixed while it bounces and can be read
    // at any moment.
    Ref<Action> bounce = RepeatForever::create(JumpBy::create(kJumpSeconds, Point{0, 0}, kJumpHeight, 1));
    bounce->setTag(kBounceTag);
    arrow_->runAction(bounce);
    arrow_->setVisible(true);
}

Ref<KillPic> BronzeListLayer::makeMark(const Ref<ControlButton>& button, int timeline) {
    Ref<KillPic> mark = KillPic::create();
    mark->init();
    if (button) mark->setPosition(button->getPosition());
    addChild(mark, kMarkZ);
    mark->runActionByIndex(timeline);
    return mark;
}

// Takes the slot by reference and clears it, because a null slot is how the next resetLayer sees
// that no mark stands.
void BronzeListLayer::removeMark(Ref<KillPic>& mark) {
    if (!mark) return;
    mark->removeFromParentAndCleanup(true);
    mark = nullptr;
}

void BronzeListLayer::setBtnCallback(Callback onBox, Callback onEnemy) {
    onBox_ = std::move(onBox);
    onEnemy_ = std::move(onEnemy);
}

double BronzeListLayer::getArrowPos() const { return (arrow_ ? arrow_->getPosition().x : 0) + kArrowLead; }

void BronzeListLayer::setDustPosition(double seconds) {
    if (!dust_ || !arrow_) return;
    // Stops a slide still under way, which would otherwise carry the dust on towards its old
    // target.
    dust_->stopActionByTag(kDustMoveTag);
    const Point to{arrow_->getPosition().x, kDustHeight};
    if (seconds == 0) {
        dust_->setPosition(to);
        return;
    }
    Ref<Action> move = MoveTo::create(seconds, to);
    move->setTag(kDustMoveTag);
    dust_->runAction(move);
}

void BronzeListLayer::onGift(const Args& args) {
    const Ref<Node> button = args.as<Node>(2);
    if (!button || !onBox_) return;
    // The local copy stays alive even if the call replaces onBox_ or destroys this layer.
    const Callback call = onBox_;
    call(button->getTag());
}

void BronzeListLayer::onEnemy(const Args& args) {
    const Ref<Node> button = args.as<Node>(2);
    if (!button || !onEnemy_) return;
    const Callback call = onEnemy_;
    call(button->getTag());
}

Ref<ControlButton> BronzeListLayer::enemyButton(int stage) const {
    return isStage(stage) ? enemyBtn_[index(stage)] : nullptr;
}
Ref<ControlButton> BronzeListLayer::giftButton(int stage) const {
    return isStage(stage) ? giftBtn_[index(stage)] : nullptr;
}
Ref<KillPic> BronzeListLayer::stageMark(int stage) const {
    return isStage(stage) ? stageMarks_[index(stage)] : nullptr;
}
Ref<BoxCell> BronzeListLayer::boxMark(int stage) const {
    return isStage(stage) ? boxMarks_[index(stage)] : nullptr;
}

}  // namespace vek
