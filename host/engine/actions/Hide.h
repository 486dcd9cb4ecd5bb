#pragma once
// Makes the node invisible.

#include "host/engine/actions/Action.h"

namespace vek {

class Hide : public InstantAction {
public:
    static Ref<Hide> create() { return std::make_shared<Hide>(); }

protected:
    void execute(Node& target) override;
};

}  // namespace vek
