#pragma once
// Calls a callback once, with no arguments, when its turn comes.

#include <functional>

#include "host/base/Callback.h"
#include "host/engine/actions/Action.h"

namespace vek {

class CallFunc : public InstantAction {
public:
    static Ref<CallFunc> create(Callback callback) { return std::make_shared<CallFunc>(std::move(callback)); }
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(Callback callback) : callback_(std::move(callback)) {}

protected:
    void execute(Node& target) override;

private:
    Callback callback_;
};

}  // namespace vek
