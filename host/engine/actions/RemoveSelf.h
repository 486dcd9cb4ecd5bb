#pragma once
// Removes the node from its parent (with clean-up unless told otherwise).

#include "host/engine/actions/Action.h"

namespace vek {

class RemoveSelf : public InstantAction {
public:
    static Ref<RemoveSelf> create(bool cleanup = true) { return std::make_shared<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

protected:
    void execute(Node& target) override;

private:
    bool cleanup_;
};

}  // namespace vek
