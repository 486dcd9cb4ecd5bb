#include "host/engine/ActionManager.h"

#include "host/engine/Node.h"

namespace vek {

void ActionManager::add(const Ref<Node>& node) { nodes_.push_back(node); }

void ActionManager::update(double now) {
    std::vector<WeakRef<Node>> snapshot = std::move(scratch_);  // a nested phase makes its own
    snapshot.assign(nodes_.begin(), nodes_.end());             // nodes added below wait for the next phase
    for (const WeakRef<Node>& weak : snapshot) {
        if (Ref<Node> node = weak.lock()) node->stepActions(now);
    }
    // Keep, in order, the nodes that still run actions.
    size_t kept = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Ref<Node> node = nodes_[i].lock();
        if (!node) continue;
        if (node->data_.actions.empty()) {
            node->data_.inActionManager = false;
            continue;
        }
        if (kept != i) nodes_[kept] = std::move(nodes_[i]);
        ++kept;
    }
    nodes_.resize(kept);
    snapshot.clear();
    scratch_ = std::move(snapshot);
}

}  // namespace vek
