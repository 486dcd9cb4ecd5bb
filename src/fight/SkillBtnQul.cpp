/*
 * Draws one move's button from its state and the decisions of the button rules. create makes the
 * button, initSkill resets its state and adds the rings, and initData must follow because that
 * reset clears cost and uses. updateBlue records the gathered force and can only disable;
 * checkSkill is what enables the button again. startCDCircle blocks the button and animates the
 * ring, whose last action calls endCDCircle to recheck it.
 */
#include "fight/SkillBtnQul.h"

#include "host/engine/Actions.h"

namespace vek {

Ref<SkillBtnQul> SkillBtnQul::create(const Ref<Sprite>& normal, const Ref<Sprite>& disabled) {
    auto button = std::make_shared<SkillBtnQul>();
    button->normal_ = normal ? normal : Sprite::create();
    button->disabled_ = disabled ? disabled : Sprite::create();
    button->setContentSize(button->normal_->getContentSize());
    const Size size = button->getContentSize();
    for (const Ref<Sprite>& look : {button->normal_, button->disabled_}) {
        look->setPosition(size.width / 2, size.height / 2);
        button->addChild(look);
    }
    button->setEnabled(true);
    return button;
}

// Both sprites lie on the same centre, so one is hidden whenever the other shows.
void SkillBtnQul::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    if (normal_) normal_->setVisible(enabled);
    if (disabled_) disabled_->setVisible(!enabled);
}

void SkillBtnQul::initSkill(const Ref<Sprite>& costSprite, const Ref<Sprite>& coolDownSprite, Callback tapHandler) {
    state_ = SkillButtonState{};
    coolDown_ = 0;
    maxUses_ = 0;
    setCallback(std::move(tapHandler));
    const Size size = getContentSize();
    costRing_ = ProgressTimer::create(costSprite ? costSprite : Sprite::create());
    costRing_->setType(ProgressType::Radial);
    costRing_->setPercentage(0);
    costRing_->setPosition(size.width / 2, size.height / 2);
    addChild(costRing_, 1);
    coolDownRing_ = ProgressTimer::create(coolDownSprite ? coolDownSprite : Sprite::create());
    coolDownRing_->setType(ProgressType::Radial);
    coolDownRing_->setReverseDirection(true);
    coolDownRing_->setPercentage(0);
    coolDownRing_->setPosition(size.width / 2, size.height / 2);
    addChild(coolDownRing_, 2);
}

void SkillBtnQul::initData(double cost, double coolDownMs, int maxUses) {
    state_.cost = cost;
    // 1500 ms become 1.5, as the ring's action takes seconds.
    coolDown_ = coolDownMs / 1000.0;
    state_.uses = maxUses;
    maxUses_ = maxUses;
}

void SkillBtnQul::updateBlue(double innerForce) {
    const SkillBlueLook look = skillBlueLook(state_, innerForce);
    state_.nowBlue = look.nowBlue;
    if (look.disable) setEnabled(false);
    if (costRing_) costRing_->setVisible(look.costRingVisible);
    if (look.hideCoolDownRing && coolDownRing_) coolDownRing_->setVisible(false);
    // The look of a spent button carries a default 0 percent, which is not written to the ring.
    if (state_.uses > 0 && costRing_) costRing_->setPercentage(look.costPercent);
}

void SkillBtnQul::checkSkill() {
    const bool enabled = skillButtonEnabled(state_);
    setEnabled(enabled);
    // While the button stays disabled, the cost ring keeps the visibility it had.
    if (enabled && costRing_) costRing_->setVisible(false);
}

// The count of uses is not lowered here; setNowCount sets it.
void SkillBtnQul::startCDCircle() {
    state_.inCoolDown = true;
    setEnabled(false);
    if (costRing_) costRing_->setVisible(true);
    if (!coolDownRing_) return;
    coolDownRing_->setVisible(true);
    // Stopping an earlier run keeps its ending from cutting the new cool-down short.
    coolDownRing_->stopAllActions();
    // The button holds the ring and the ring its actions, so a strong capture would form a cycle
    // while the action runs.
    WeakRef<SkillBtnQul> weak = std::static_pointer_cast<SkillBtnQul>(shared_from_this());
    coolDownRing_->runAction(Sequence::create({ProgressFromTo::create(coolDown_, 99.9, 0), CallFunc::create([weak] {
                                                   if (Ref<SkillBtnQul> self = weak.lock()) self->endCDCircle();
                                               })}));
}

void SkillBtnQul::endCDCircle() {
    // Cleared before checkSkill, which refuses a button still cooling down.
    state_.inCoolDown = false;
    if (coolDownRing_) coolDownRing_->setPercentage(0);
    checkSkill();
    // A spent button shows no rings; no later inner-force update reaches it.
    if (state_.uses <= 0) {
        if (costRing_) costRing_->setVisible(false);
        if (coolDownRing_) coolDownRing_->setVisible(false);
    }
    runAction(Sequence::create({ScaleTo::create(0.05, 1.4), ScaleTo::create(0.05, 1.0)}));
}

}  // namespace vek
