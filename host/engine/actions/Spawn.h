#pragma once
// Runs its parts at the same time; lasts as long as the longest.

#include <vector>

#include "host/engine/actions/Action.h"

namespace vek {

class Spawn : public Action {
public:
    static Ref<Spawn> create(std::vector<Ref<Action>> actions);
    explicit Spawn(std::vector<Ref<Action>> actions);

    double getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void progressTo(double elapsed) override;
    void stop() override;
    void cancel() override;

private:
    std::vector<Ref<Action>> actions_;
    std::vector<bool> finished_;
    double duration_ = 0;
};

}  // namespace vek
