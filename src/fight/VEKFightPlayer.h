#pragma once
// The fighter on the fight scene and the actor of the story scenes: the host role figure with
// two first-in-first-out queues, one of fight actions (moves, stops, leaves) and one of data
// actions (bars and floating numbers), each action played when the fight clock reaches its
// time.

#include <deque>
#include <string>

#include "core/host/VEKBaseRole.h"
#include "fight/FigureRules.h"
#include "fight/VEKDataDesp.h"
#include "fight/VEKFightDesp.h"

namespace vek {

class BuffsControl;
class VekProgressTimer;

class VEKFightPlayer : public VEKBaseRole {
public:
    // Makes the figure; the caller then calls initQul with the same arguments (horse unused).
    static Ref<VEKFightPlayer> create(const std::string& name, int roleId, int body, int clothes, int hair, int weapon,
                                      int horse, int colour);
    const char* kind() const override { return "VEKFightPlayer"; }

    void initQul(const std::string& name, int roleId, int body, int clothes, int hair, int weapon, int horse,
                 int colour);

    // ---- queues
    void pushFightAction(const VEKFightDesp& action);
    void pushDataAction(const VEKDataDesp& action);
    bool getIsFighting() const { return fighting_; }
    bool getIsShowing() const { return showing_; }
    size_t pendingFightActions() const { return fightQueue_.size(); }
    size_t pendingDataActions() const { return dataQueue_.size(); }

    // ---- borrowed parts
    void setHealth(const Ref<VekProgressTimer>& bar) { health_ = bar; }
    void setBlue(const Ref<VekProgressTimer>& bar) { blue_ = bar; }
    Ref<VekProgressTimer> getHealth() const { return health_.lock(); }
    Ref<VekProgressTimer> getBlue() const { return blue_.lock(); }
    void setIsLeft(bool left) { left_ = left; }
    bool getIsLeft() const { return left_; }
    void setBuffsControl(const Ref<BuffsControl>& row) { buffs_ = row; }
    Ref<BuffsControl> getBuffsControl() const { return buffs_.lock(); }
    void setBuffEffect(const Ref<Node>& aura) { aura_ = aura; }
    Ref<Node> getBuffEffect() const { return aura_.lock(); }
    void removeBuffEffect();

    // ---- looks
    void updateFightCloth();
    bool hasFightCloth() const { return cloth_; }
    // Runs a body animation `count` times back to back; the total length in seconds.
    double runAnimationsWithTimes(const std::string& name, int count);
    void pauseAnimations();
    void playScreenEffect(int n);
    FigurePoint getBodyPoint() const;
    const std::string& getRoleName() const { return name_; }
    int getColour() const { return colour_; }

    void onEnter() override;
    void onExit() override;

private:
    void goNextFightAction();
    void playNextFightAction();
    void goNextDataAction();
    void playNextDataAction();
    void playFightAction(const VEKFightDesp& action);
    void playMove(const VEKFightDesp& action);
    void playDataAction(const VEKDataDesp& action);
    void showFloatNumber(const FloatNumber& number);
    void updatePlayer(const Args& args);
    void later(double seconds, std::function<void()> fn);

    std::string name_;
    int clothes_ = 0;
    int hair_ = 0;
    int weapon_ = 0;
    int colour_ = 0;
    bool left_ = false;
    bool fighting_ = false;
    bool showing_ = false;
    bool cloth_ = false;
    std::deque<VEKFightDesp> fightQueue_;
    std::deque<VEKDataDesp> dataQueue_;
    std::string repeated_;
    WeakRef<VekProgressTimer> health_;
    WeakRef<VekProgressTimer> blue_;
    WeakRef<BuffsControl> buffs_;
    WeakRef<Node> aura_;
    uint64_t frameTimer_ = 0;
};

}  // namespace vek
