#pragma once
// The trial's strip of eighteen stages: an enemy button and a box button per stage (each
// carrying its stage as tag), kill marks on beaten enemies, box marks, the bouncing arrow over
// the next thing to do and the dust over the stages not reached yet. The screen hands it the
// callbacks for box and enemy taps; they get the stage at position 1.

#include <array>
#include <vector>

#include "bronzeMan/BoxCell.h"
#include "bronzeMan/BronzeRules.h"
#include "bronzeMan/KillPic.h"
#include "core/base/CCBICellBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Sprite.h"

namespace vek {

class BronzeListLayer : public CCBICellBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren2.ccbi";
    static constexpr double kDustHeight = 220;
    static constexpr double kDustScaleX = 7.5;
    static constexpr double kDustScaleY = 5;
    static constexpr double kArrowOverEnemy = 20;
    static constexpr double kArrowOverBox = 30;
    static constexpr double kJumpHeight = 15;
    static constexpr double kJumpSeconds = 1.5;
    static constexpr double kArrowLead = 450;
    static constexpr int kBounceTag = 0xb0;
    static constexpr int kDustMoveTag = 0xd0;

    static Ref<BronzeListLayer> create();
    const char* kind() const override { return "BronzeListLayer"; }

    void init(const std::vector<TrialBox>& boxes, const std::vector<TrialEnemy>& enemies, int hp);
    void resetLayer(const std::vector<TrialBox>& boxes, const std::vector<TrialEnemy>& enemies, int hp);
    void setBtnCallback(Callback onBox, Callback onEnemy);
    double getArrowPos() const;
    void setDustPosition(double seconds);

    // The buttons' callbacks.
    void onGift(const Args& args);
    void onEnemy(const Args& args);

    // What the strip shows (tests and tools).
    const Ref<Sprite>& getArrow() const { return arrow_; }
    const Ref<Sprite>& getDust() const { return dust_; }
    Ref<ControlButton> enemyButton(int stage) const;
    Ref<ControlButton> giftButton(int stage) const;
    // Null where none stands.
    Ref<KillPic> stageMark(int stage) const;
    const Ref<KillPic>& finalMark() const { return finalMark_; }
    Ref<BoxCell> boxMark(int stage) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void placeArrow(const Ref<ControlButton>& button, double above);
    void removeMark(Ref<KillPic>& mark);
    Ref<KillPic> makeMark(const Ref<ControlButton>& button, int timeline);

    std::array<Ref<ControlButton>, kTrialStages> enemyBtn_;
    std::array<Ref<ControlButton>, kTrialStages> giftBtn_;
    std::array<Ref<KillPic>, kTrialStages> stageMarks_;
    std::array<Ref<BoxCell>, kTrialStages> boxMarks_;
    Ref<KillPic> finalMark_;
    Ref<Sprite> arrow_;
    Ref<Sprite> dust_;
    Callback onBox_;
    Callback onEnemy_;
};

}  // namespace vek
