#include "host/engine/ActionManager.h"

#include "host/engine/Node.h"

namespace vek {

void ActionManager::add(const Ref<Node>& node) { nodes_.push_back(node); }

void ActionManager::update(double now) {
    const std::vector<WeakRef<Node>> snapshot = nodes_;  // nodes added below wait for the next phase
    for (const WeakRef<Node>& weak : snapshot) {
        if (Ref<Node> node = weak.lock()) node->stepActions(now);
    }
    std::vector<WeakRef<Node>> kept;
    kept.reserve(nodes_.size());
    for (const WeakRef<Node>& weak : nodes_) {
        Ref<Node> node = weak.lock();
        if (!node) continue;
        if (node->data_.actions.empty()) {
            node->data_.inActionManager = false;
            continue;
        }
        kept.push_back(weak);
    }
    nodes_.swap(kept);
}

}  // namespace vek
