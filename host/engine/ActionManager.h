#pragma once
// The actions phase of Director::step: advances the actions of every node that runs some,
// in the order the nodes first ran an action. Holds the nodes weakly.

#include <vector>

#include "host/base/Object.h"

namespace vek {

class Node;

class ActionManager {
public:
    // A node that has started running actions (Node::runAction registers itself).
    void add(const Ref<Node>& node);
    void update(double now);
    size_t trackedNodes() const { return nodes_.size(); }

private:
    std::vector<WeakRef<Node>> nodes_;
    std::vector<WeakRef<Node>> scratch_;  // the phase's snapshot, kept to spare an allocation per step
};

}  // namespace vek
