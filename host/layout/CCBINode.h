#pragma once
// A node holding one layout with its timelines (figure parts, effects, count-downs).

#include <string>

#include "host/engine/Node.h"
#include "host/engine/actions/Action.h"

namespace vek {

class AnimationManager;

class CCBINode : public Node {
public:
    static Ref<CCBINode> create();
    const char* kind() const override { return "CCBINode"; }

    // Loads the layout with its timelines and adds its root as the child; false (nothing
    // added) when the file cannot be read. A second load replaces the first.
    bool loadCCBIWithAnimation(const std::string& layoutPath);
    const Ref<Node>& getRoot() const { return root_; }
    const Ref<AnimationManager>& getAnimationManager() const { return animations_; }

    void runAnimations(const std::string& name);
    // Starts the timeline and gives a DelayTime as long as it (0 s for an unknown name).
    Ref<Action> runAnimationsReturnTime(const std::string& name);
    // Seconds; 0 for an unknown name or without layout.
    double getAnimationTime(const std::string& name) const;
    // Stops the running timeline where it is.
    void pauseAnimations();
    bool isPaused() const { return paused_; }
    // The layout root's scale.
    void setBaseScale(double scale);
    double getBaseScale() const { return baseScale_; }
    // The layout root's colour.
    void setBaseColor(Color3B color);
    Color3B getBaseColor() const { return baseColor_; }

protected:
    void describeFields(std::string& out) const override;

private:
    std::string path_;
    Ref<Node> root_;
    Ref<AnimationManager> animations_;
    double baseScale_ = 1;
    Color3B baseColor_;
    bool paused_ = false;
};

}  // namespace vek
