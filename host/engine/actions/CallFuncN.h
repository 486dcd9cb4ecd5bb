#pragma once
// Calls a callback once with the node that runs the action at position 1.

#include "host/base/Callback.h"
#include "host/engine/actions/Action.h"

namespace vek {

class CallFuncN : public InstantAction {
public:
    static Ref<CallFuncN> create(Callback callback) { return std::make_shared<CallFuncN>(std::move(callback)); }
    explicit CallFuncN(Callback callback) : callback_(std::move(callback)) {}

protected:
    void execute(Node& target) override;

private:
    Callback callback_;
};

}  // namespace vek
