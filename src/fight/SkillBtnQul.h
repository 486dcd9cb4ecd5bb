#pragma once
// The button of one special move: enabled only when the move can be used, with a radial cost
// ring (inner force gathered toward the cost), a reverse radial cool-down ring and a count of
// uses left.

#include "fight/SkillButtonRules.h"
#include "host/engine/Geometry.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"

namespace vek {

class SkillBtnQul : public MenuItem {
public:
    static Ref<SkillBtnQul> create(const Ref<Sprite>& normal, const Ref<Sprite>& disabled);
    const char* kind() const override { return "SkillBtnQul"; }

    void initSkill(const Ref<Sprite>& costSprite, const Ref<Sprite>& coolDownSprite, Callback tapHandler);
    // Cool-down in milliseconds.
    void initData(double cost, double coolDownMs, int maxUses);

    void updateBlue(double innerForce);
    void checkSkill();
    void startCDCircle();

    void setNowCount(int n) { state_.uses = n; }
    int getNowCount() const { return state_.uses; }
    int getMaxCount() const { return maxUses_; }
    void setLeftCount(const Ref<LabelAtlas>& label) { leftCount_ = label; }
    const Ref<LabelAtlas>& getLeftCount() const { return leftCount_; }
    void setIsAllowTouch(bool allow) { state_.allowTouch = allow; }
    bool getIsAllowTouch() const { return state_.allowTouch; }
    void setFinalPos(double x, double y) { finalPos_ = {x, y}; }
    Point getFinalPos() const { return finalPos_; }
    bool isInCoolDown() const { return state_.inCoolDown; }
    double getCost() const { return state_.cost; }
    double getNowBlue() const { return state_.nowBlue; }
    double getCoolDownSeconds() const { return coolDown_; }

    const Ref<ProgressTimer>& costRing() const { return costRing_; }
    const Ref<ProgressTimer>& coolDownRing() const { return coolDownRing_; }

    void setEnabled(bool enabled) override;

private:
    void endCDCircle();

    Ref<Sprite> normal_;
    Ref<Sprite> disabled_;
    Ref<ProgressTimer> costRing_;
    Ref<ProgressTimer> coolDownRing_;
    Ref<LabelAtlas> leftCount_;
    SkillButtonState state_;
    double coolDown_ = 0;
    int maxUses_ = 0;
    Point finalPos_;
};

}  // namespace vek
