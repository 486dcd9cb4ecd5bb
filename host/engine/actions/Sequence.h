#pragma once
// Runs its parts one after the other on one time line: each part starts (and reads its
// start values) when the one before it ends, inside the same step when that end falls there.

#include <vector>

#include "host/engine/actions/Action.h"

namespace vek {

class Sequence : public Action {
public:
    static Ref<Sequence> create(std::vector<Ref<Action>> actions);
    explicit Sequence(std::vector<Ref<Action>> actions);

    double getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void progressTo(double elapsed) override;
    void stop() override;
    void cancel() override;

private:
    std::vector<Ref<Action>> actions_;
    std::vector<double> starts_;
    double duration_ = 0;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace vek
