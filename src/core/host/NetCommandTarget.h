#pragma once
// The host's wrapper around a reply handler made by register_. process(reply) calls the
// handler with the reply at position 2 of its packed argument list (position 1 is empty).

#include "host/base/Callback.h"
#include "host/base/Value.h"

namespace vek {

class NetCommandTarget {
public:
    NetCommandTarget() = default;
    explicit NetCommandTarget(Callback handler) : handler_(std::move(handler)) {}

    // False for a target without a handler ("none").
    explicit operator bool() const { return static_cast<bool>(handler_); }
    const Callback& handler() const { return handler_; }

    void process(Value reply) const;

private:
    Callback handler_;
};

}  // namespace vek
