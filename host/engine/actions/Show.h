#pragma once
// Makes the node visible.

#include "host/engine/actions/Action.h"

namespace vek {

class Show : public InstantAction {
public:
    static Ref<Show> create() { return std::make_shared<Show>(); }

protected:
    void execute(Node& target) override;
};

}  // namespace vek
