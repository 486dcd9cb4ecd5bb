#pragma once
// Runs an action a number of times in a row; each round restarts it (and so reads its start
// values again: a repeated MoveBy adds up). An instant inner action runs all rounds at once.

#include "host/engine/actions/Action.h"

namespace vek {

class Repeat : public Action {
public:
    static Ref<Repeat> create(const Ref<Action>& action, unsigned times);
    Repeat(Ref<Action> action, unsigned times);

    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void progressTo(double elapsed) override;
    void stop() override;
    void cancel() override;

private:
    Ref<Action> inner_;
    unsigned times_;
    unsigned rounds_ = 0;
    bool innerStarted_ = false;
};

}  // namespace vek
