/*
 * Delivers touches in two stages. A began phase walks the running scene in drawing order, sorts
 * the nodes that take touches and offers the touch down that list; the claimers are then stored
 * under the touch id. Later phases skip the walk and go straight to the stored claimers, so a
 * touch without a claimer is dropped.
 */
#include "host/engine/TouchDispatcher.h"

#include <algorithm>
#include <optional>

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

struct Candidate {
    Ref<Node> node;
    int priority;
    size_t drawIndex;
};

// Drawing order: children below 0 first, then the node, then the others. With a location,
// the children of a node that keeps that point from them are left out.
void collect(const Ref<Node>& node, const std::optional<Point>& at, std::vector<Candidate>& out, size_t& index) {
    if (!node->isVisible() || !node->isRunning()) return;
    const bool kidsReached = !at || node->touchReachesChildren(*at);
    const std::vector<Ref<Node>> kids = kidsReached ? node->getChildren() : std::vector<Ref<Node>>{};
    size_t i = 0;
    // Stops at the first child with a z-order of 0 or more, so the split relies on getChildren
    // being sorted by z-order.
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) collect(kids[i], at, out, index);
    if (node->takesTouches()) out.push_back({node, node->touchPriority(), index});
    ++index;
    for (; i < kids.size(); ++i) collect(kids[i], at, out, index);
}

std::vector<Ref<Node>> offerOrder(const std::optional<Point>& at) {
    std::vector<Ref<Node>> order;
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return order;
    const Ref<Scene> scene = runtime->get<Director>().getRunningScene();
    if (!scene) return order;
    std::vector<Candidate> found;
    size_t index = 0;
    collect(scene, at, found, index);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.drawIndex > b.drawIndex;  // drawn on top first
    });
    for (Candidate& c : found) order.push_back(std::move(c.node));
    return order;
}

}  // namespace

std::vector<Ref<Node>> TouchDispatcher::handlers() const { return offerOrder(std::nullopt); }

void TouchDispatcher::tap(Point location, int id) {
    began(location, id);
    ended(location, id);
}

void TouchDispatcher::dispatch(TouchPhase phase, Point location, int id) {
    if (phase == TouchPhase::Began) {
        // A second began for an id still down first cancels the old touch at its last location, so
        // its claimers get a closing phase before they are replaced.
        if (active_.count(id)) dispatch(TouchPhase::Cancelled, active_[id].touch.location, id);
        Active active;
        active.touch = Touch{id, location, location, location};
        for (const Ref<Node>& node : offerOrder(location)) {
            if (!node->isRunning() || !node->takesTouches()) continue;  // changed by an earlier handler
            if (!node->onTouchBegan(active.touch)) continue;
            active.claimed.push_back(node);
            if (node->swallowsTouches()) break;
        }
        // Stored only after the offer ends, so isDown does not yet count this touch while its
        // began handlers run.
        if (!active.claimed.empty()) active_[id] = std::move(active);
        return;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    // The loop works on a copy because a handler may dispatch again and change active_ under it.
    Active active = it->second;
    // Erased before the callbacks, so isDown is already false inside onTouchEnded and
    // onTouchCancelled unless a handler begins the id again.
    if (phase != TouchPhase::Moved) active_.erase(it);
    for (const WeakRef<Node>& weak : active.claimed) {
        // The claim is weak and does not keep a node alive; the lock holds it just for its own
        // callback.
        const Ref<Node> node = weak.lock();
        if (!node || !node->isRunning()) continue;
        switch (phase) {
            case TouchPhase::Moved: node->onTouchMoved(active.touch); break;
            case TouchPhase::Ended: node->onTouchEnded(active.touch); break;
            case TouchPhase::Cancelled: node->onTouchCancelled(active.touch); break;
            case TouchPhase::Began: break;
        }
    }
}

}  // namespace vek
