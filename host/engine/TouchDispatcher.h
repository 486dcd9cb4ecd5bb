#pragma once
// Hands touches to the handlers of the running scene: rt().get<TouchDispatcher>().
//
// At "began" the dispatcher collects the nodes of the running scene that take touches now
// (running, visible, with visible ancestors; invisible subtrees are skipped, and so are the
// children of a node whose touchReachesChildren refuses the point) and offers the
// touch by ascending touch priority (lower number first); among equal priorities the node
// drawn on top goes first. A handler that answers "began" with true claims the touch and gets
// its moved, ended and cancelled phases; a claiming handler that swallows stops the offer.
// Handlers that are gone or no longer running by a later phase are skipped.

#include <map>
#include <vector>

#include "host/base/Object.h"
#include "host/engine/Touch.h"

namespace vek {

class Node;

class TouchDispatcher {
public:
    void dispatch(TouchPhase phase, Point location, int id = 0);
    void began(Point location, int id = 0) { dispatch(TouchPhase::Began, location, id); }
    void moved(Point location, int id = 0) { dispatch(TouchPhase::Moved, location, id); }
    void ended(Point location, int id = 0) { dispatch(TouchPhase::Ended, location, id); }
    void cancelled(Point location, int id = 0) { dispatch(TouchPhase::Cancelled, location, id); }
    // began + ended at one point.
    void tap(Point location, int id = 0);

    // True while a touch of that id, claimed by a handler when it began, has not ended.
    bool isDown(int id = 0) const { return active_.count(id) > 0; }

    // The handlers that would be offered a touch now, in offer order (tests and tools).
    std::vector<Ref<Node>> handlers() const;

private:
    struct Active {
        Touch touch;
        std::vector<WeakRef<Node>> claimed;
    };
    std::map<int, Active> active_;
};

}  // namespace vek
