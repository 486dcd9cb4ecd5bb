#pragma once
// The black fade transition: 0.3 s to black, the callback at the darkest point, 0.3 s back,
// then its node removes itself. The node stands on the running scene at z-order and tag 512;
// whatever the callback changes is hidden under the black and shown as it fades out.
//
//     auto effect = ChangeEffect::create();
//     effect->setCallBack([](const Args& args) { ... });
//     effect->changeEffect(Args::of(...));   // the callback gets these arguments
//
// A running transition keeps its instance alive; an instance keeps its callback and may run
// again, each run with a new node.

#include <functional>

#include "host/base/Args.h"
#include "host/engine/Node.h"

namespace vek {

class ChangeEffect : public Object {
public:
    static constexpr int kZOrder = 512;
    static constexpr int kTag = 512;
    static constexpr double kFadeSeconds = 0.3;

    using Func = std::function<void(const Args& args)>;

    static Ref<ChangeEffect> create();

    void setCallBack(Func func) { callBackFunc_ = std::move(func); }
    // Runs the transition; nothing happens while no callback is set.
    void changeEffect(Args args = Args());

    // The two timed steps.
    void funcBack();
    void removeSelf();

    Ref<Node> getThisNode() const { return thisNode_.lock(); }
    const Args& getArgs() const { return args_; }

private:
    Func callBackFunc_;
    WeakRef<Node> thisNode_;  // the scene owns it
    Args args_;
};

}  // namespace vek
