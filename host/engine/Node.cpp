/*
 * Implements the scene graph: the tree, the transforms derived from it, the enter and exit events
 * that spread through it, and the actions and timers of a node. A node counts as running between
 * onEnter() and onExit(). A child added under a running parent enters at once, while a removed
 * child exits first, is then cleaned up if asked, and is unlinked last. Actions sit in the node's
 * own list and advance in stepActions(), whereas timers are handed to the Scheduler. Handlers may
 * change the tree or the action list, so the walks that call them go over copies.
 */
#include "host/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/ActionManager.h"
#include "host/engine/Director.h"
#include "host/engine/Scheduler.h"
#include "host/engine/actions/Action.h"

namespace vek {

namespace {

std::string number(double v) {
    char buf[32];
    // Negative zero equals 0, so it is replaced here; "%g" would otherwise print it as "-0".
    std::snprintf(buf, sizeof buf, "%g", v == 0 ? 0.0 : v);
    return buf;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else still holds must not point at a parent that is gone.
    for (const Ref<Node>& c : data_.children) {
        if (c->data_.parent == this) c->data_.parent = nullptr;
    }
}

Ref<Node> Node::create() { return std::make_shared<Node>(); }

// --- Tree

void Node::addChild(const Ref<Node>& child) {
    if (child) addChild(child, child->data_.zOrder, child->data_.tag);
}

void Node::addChild(const Ref<Node>& child, int zOrder) {
    if (child) addChild(child, zOrder, child->data_.tag);
}

void Node::addChild(const Ref<Node>& child, int zOrder, int tag) {
    if (!child) {
        logWarn("addChild: no child given");
        return;
    }
    if (child->data_.parent) {
        logWarn("addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node itself, so adding a node to itself is refused too. A cycle
    // would make the walks up the parents endless and keep its nodes alive through their own
    // strong references.
    for (const Node* n = this; n; n = n->data_.parent) {
        if (n == child.get()) {
            logWarn("addChild: a node cannot be its own descendant");
            return;
        }
    }
    child->data_.tag = tag;
    insertChild(child, zOrder);
    child->data_.parent = this;
    // Entering comes last, so an enter handler already sees the child in place with its parent,
    // tag and z-order set.
    if (data_.running && !child->data_.running) child->onEnter();
}

void Node::insertChild(const Ref<Node>& child, int zOrder) {
    child->data_.zOrder = zOrder;
    child->data_.arrival = data_.nextArrival++;
    auto& kids = data_.children;
    // Finds the first sibling with a greater z-order, which puts the child behind its equals:
    // adding z 0 to siblings 0, 0, 1 inserts at index 2. This relies on the list being sorted.
    auto at = std::upper_bound(kids.begin(), kids.end(), zOrder,
                               [](int z, const Ref<Node>& n) { return z < n->data_.zOrder; });
    kids.insert(at, child);
}

Ref<Node> Node::getChildByTag(int tag) const {
    // Without this check the search would return the first child that has no tag.
    if (tag == kNoTag) return nullptr;
    for (const Ref<Node>& c : data_.children) {
        if (c->data_.tag == tag) return c;
    }
    return nullptr;
}

Ref<Node> Node::getChildByName(const std::string& name) const {
    for (const Ref<Node>& c : data_.children) {
        if (c->data_.name == name) return c;
    }
    return nullptr;
}

const std::vector<Ref<Node>>& Node::getChildren() const { return data_.children; }
size_t Node::getChildrenCount() const { return data_.children.size(); }
Node* Node::getParent() const { return data_.parent; }
Ref<Node> Node::getParentRef() const { return refOf(data_.parent); }

void Node::removeChild(const Ref<Node>& child, bool cleanup) {
    if (!child || child->data_.parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Ref<Node> child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The temporary reference keeps this node alive until removeChild() returns, even if the
    // parent held the last other one.
    if (data_.parent) data_.parent->removeChild(refOf(this), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const std::vector<Ref<Node>> kids = data_.children;
    for (const Ref<Node>& c : kids) {
        // A handler run for an earlier child may have removed this one or moved it to another
        // parent.
        if (c->data_.parent == this) detachChild(c, cleanup);
    }
}

void Node::detachChild(const Ref<Node>& child, bool cleanup) {
    const Ref<Node> keep = child;  // alive until the end, whatever the handlers do
    if (child->data_.running) child->onExit();
    // Must follow onExit(), because clean-up drops the handler that receives the exit event.
    if (cleanup) child->cleanup();
    if (child->data_.parent != this) return;  // an exit handler already took it away
    auto& kids = data_.children;
    kids.erase(std::remove(kids.begin(), kids.end(), child), kids.end());
    child->data_.parent = nullptr;
}

void Node::reorderChild(const Ref<Node>& child, int zOrder) {
    if (!child || child->data_.parent != this) return;
    auto& kids = data_.children;
    // The child is taken out and inserted afresh, so it moves behind its siblings of equal z-order
    // even when its own z-order does not change.
    kids.erase(std::remove(kids.begin(), kids.end(), child), kids.end());
    insertChild(child, zOrder);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    data_.scriptHandler = Callback();
    dropCallbacks();
    // Children are cleaned up but stay attached; unlinking is left to detachChild().
    const std::vector<Ref<Node>> kids = data_.children;
    for (const Ref<Node>& c : kids) c->cleanup();
}

// --- Identity

int Node::getTag() const { return data_.tag; }
void Node::setTag(int tag) { data_.tag = tag; }
const std::string& Node::getName() const { return data_.name; }
void Node::setName(const std::string& name) { data_.name = name; }
int Node::getZOrder() const { return data_.zOrder; }

void Node::setZOrder(int zOrder) {
    if (data_.parent) {
        // Goes through the parent because writing the z-order directly would leave the parent's
        // list unsorted, which insertChild() depends on.
        data_.parent->reorderChild(refOf(this), zOrder);
    } else {
        data_.zOrder = zOrder;
    }
}

const Value& Node::getUserValue() const { return data_.userValue; }
void Node::setUserValue(Value value) { data_.userValue = std::move(value); }
int Node::getUserInt() const { return data_.userInt; }
void Node::setUserInt(int value) { data_.userInt = value; }
const Ref<Object>& Node::getUserObject() const { return data_.userObject; }
void Node::setUserObject(Ref<Object> object) { data_.userObject = std::move(object); }
const Ref<Object>& Node::getTimelines() const { return data_.timelines; }
void Node::setTimelines(Ref<Object> timelines) { data_.timelines = std::move(timelines); }

// --- Geometry

Point Node::getPosition() const { return data_.position; }
void Node::setPosition(Point position) { data_.position = position; }
void Node::setPositionX(double x) { data_.position.x = x; }
void Node::setPositionY(double y) { data_.position.y = y; }
Point Node::getAnchorPoint() const { return data_.anchor; }
void Node::setAnchorPoint(Point anchor) { data_.anchor = anchor; }

Point Node::getAnchorPointInPoints() const {
    const Size size = data_.contentSize;
    return {data_.anchor.x * size.width, data_.anchor.y * size.height};
}

bool Node::isIgnoreAnchorPointForPosition() const { return data_.ignoreAnchor; }
void Node::ignoreAnchorPointForPosition(bool ignore) { data_.ignoreAnchor = ignore; }
Size Node::getContentSize() const { return data_.contentSize; }
void Node::setContentSize(Size size) { data_.contentSize = size; }
double Node::getScale() const { return data_.scaleX; }
double Node::getScaleX() const { return data_.scaleX; }
double Node::getScaleY() const { return data_.scaleY; }
void Node::setScale(double scale) { data_.scaleX = data_.scaleY = scale; }
void Node::setScale(double scaleX, double scaleY) {
    data_.scaleX = scaleX;
    data_.scaleY = scaleY;
}
void Node::setScaleX(double scaleX) { data_.scaleX = scaleX; }
void Node::setScaleY(double scaleY) { data_.scaleY = scaleY; }
double Node::getRotation() const { return data_.rotation; }
void Node::setRotation(double degrees) { data_.rotation = degrees; }
bool Node::isFlipX() const { return data_.flipX; }
bool Node::isFlipY() const { return data_.flipY; }
void Node::setFlipX(bool flip) { data_.flipX = flip; }
void Node::setFlipY(bool flip) { data_.flipY = flip; }

AffineTransform Node::nodeToParentTransform() const {
    // Rotation and scale act around the anchor; with the anchor ignored the position names
    // the bottom-left corner of the unscaled frame.
    const Point anchor = getAnchorPointInPoints();
    Point origin = data_.position;
    // Shifting by the anchor cancels the later move by -anchor, so at scale 1 without rotation the
    // local origin lands exactly on the position.
    if (data_.ignoreAnchor) origin = origin + anchor;
    double c = 1, s = 0;
    if (data_.rotation != 0) {
        // The sign is turned so that positive degrees rotate clockwise with y pointing up: at 90
        // the local x axis maps to (0, -1).
        const double radians = -data_.rotation * M_PI / 180.0;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    AffineTransform m{c * data_.scaleX, s * data_.scaleX, -s * data_.scaleY, c * data_.scaleY, origin.x, origin.y};
    const AffineTransform toAnchor{1, 0, 0, 1, -anchor.x, -anchor.y};
    // The move to the anchor is applied first, then scale and rotation. With position (100, 50),
    // size 40 by 20, anchor (0.5, 0.5) and scale 2, the local corner (0, 0) becomes (-20, -10) and
    // then (60, 30).
    return m.after(toAnchor);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform is applied after what has been gathered so far, from the nearest
    // parent up to the root.
    for (const Node* p = data_.parent; p; p = p->data_.parent) t = p->nodeToParentTransform().after(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect{{0, 0}, data_.contentSize});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect{{0, 0}, data_.contentSize});
}

Point Node::convertToNodeSpace(Point world) const { return nodeToWorldTransform().inverted().apply(world); }
Point Node::convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
Point Node::convertToNodeSpaceAR(Point world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Point Node::convertToWorldSpaceAR(Point local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

// --- Look

bool Node::isVisible() const { return data_.visible; }
void Node::setVisible(bool visible) { data_.visible = visible; }
int Node::getOpacity() const { return data_.opacity; }
// Values out of range are pulled to the nearest end, so 300 is stored as 255 and -5 as 0.
void Node::setOpacity(int opacity) { data_.opacity = std::clamp(opacity, 0, 255); }
Color3B Node::getColor() const { return data_.color; }
void Node::setColor(Color3B color) { data_.color = color; }

// --- Scene events

bool Node::isRunning() const { return data_.running; }

void Node::onEnter() {
    // Set before the children are walked, so a child added by a handler during the walk is entered
    // by addChild().
    data_.running = true;
    const std::vector<Ref<Node>> kids = data_.children;
    for (const Ref<Node>& c : kids) {
        // Skips a child that was removed or has already entered, and stops entering more once a
        // handler has made this node exit.
        if (c->data_.parent == this && !c->data_.running && data_.running) c->onEnter();
    }
    // Sent after the children have entered, so their enter events come before the parent's.
    if (data_.running) sendEvent("enter");
}

void Node::onExit() {
    data_.running = false;
    // The reverse of entering: the node's own event goes out before its children exit, and the
    // copy of the list is taken afterwards, so it includes the handler's changes.
    sendEvent("exit");
    const std::vector<Ref<Node>> kids = data_.children;
    for (const Ref<Node>& c : kids) {
        if (c->data_.parent == this && c->data_.running) c->onExit();
    }
}

void Node::registerScriptHandler(Callback handler) { data_.scriptHandler = std::move(handler); }
void Node::unregisterScriptHandler() { data_.scriptHandler = Callback(); }

void Node::sendEvent(const char* name) {
    // The copy keeps the callback usable while it runs, even if it unregisters or replaces itself.
    const Callback handler = data_.scriptHandler;
    if (!handler) return;
    Value record = Value::object();
    record.set("name", name);
    handler(record);
}

// --- Actions

Ref<Action> Node::runAction(const Ref<Action>& action) {
    if (!action) return nullptr;
    Ref<Node> self = refOf(this);
    if (!self) {
        logWarn("runAction: the node is not owned by a shared_ptr");
        return nullptr;
    }
    // Running an action this node already runs restarts it rather than stepping it twice.
    auto& list = data_.actions;
    list.erase(std::remove(list.begin(), list.end(), action), list.end());
    action->startWithTarget(this);
    action->clockElapsed_ = 0;
    // The clock starts at the present time, so the first step adds only what has passed since this
    // call.
    action->lastClock_ = rt().get<Director>().now();
    list.push_back(action);
    // The flag keeps the node from being added to the manager again for each further action.
    if (!data_.inActionManager) {
        data_.inActionManager = true;
        rt().get<ActionManager>().add(self);
    }
    return action;
}

void Node::stopAction(const Ref<Action>& action) {
    auto& list = data_.actions;
    auto it = std::find(list.begin(), list.end(), action);
    if (it == list.end()) return;
    // Holds the action after it leaves the list, so that cancel() runs on a live object which the
    // node no longer counts as running.
    const Ref<Action> doomed = *it;
    list.erase(it);
    doomed->cancel();
}

void Node::stopActionByTag(int tag) {
    auto& list = data_.actions;
    auto it = std::find_if(list.begin(), list.end(), [tag](const Ref<Action>& a) { return a->getTag() == tag; });
    if (it == list.end()) return;
    const Ref<Action> doomed = *it;
    list.erase(it);
    doomed->cancel();
}

Ref<Action> Node::getActionByTag(int tag) const {
    for (const Ref<Action>& a : data_.actions) {
        if (a->getTag() == tag) return a;
    }
    return nullptr;
}

void Node::stopAllActions() {
    std::vector<Ref<Action>> doomed;
    // The list is empty before the first cancel(), so an action started meanwhile goes into the
    // new list and is not cancelled here.
    doomed.swap(data_.actions);
    for (const Ref<Action>& a : doomed) a->cancel();
}

size_t Node::numberOfRunningActions() const { return data_.actions.size(); }

void Node::stepActions(double now) {
    // An action started by a callback during this pass is not in the copy and waits for the next
    // step.
    const std::vector<Ref<Action>> snapshot = data_.actions;
    for (const Ref<Action>& a : snapshot) {
        if (a->isCancelled()) continue;
        if (!data_.running || data_.actionsPaused) {
            // The clock moves on but the elapsed time does not, so a pause is not made up for
            // later. If the last held step was at 5.0 and the next is at 5.1, only 0.1 is added.
            a->lastClock_ = now;
            continue;
        }
        a->clockElapsed_ += now - a->lastClock_;
        a->lastClock_ = now;
        // Noted before progressTo(), whose callbacks may stop the action or run it again. Without
        // the comparison below, a fresh run could be taken off the list as if it were the finished
        // one.
        const unsigned long long run = a->runId();
        a->progressTo(a->clockElapsed_);
        if (a->endedSince(run)) continue;  // stopped, or run afresh, by its own callback
        // The tolerance lets an action finish when the summed steps fall a rounding error short of
        // its duration.
        if (a->isDone() || a->clockElapsed_ >= a->getDuration() - kTimeEpsilon) {
            auto& list = data_.actions;
            list.erase(std::remove(list.begin(), list.end(), a), list.end());
            a->stop();
        }
    }
}

// --- Timers

uint64_t Node::schedule(Callback callback, double interval, unsigned times, double delay) {
    Ref<Node> self = refOf(this);
    // The scheduler is given a reference to the node, so a node without a shared_ptr owner gets no
    // timer and 0 is returned.
    if (!self) {
        logWarn("schedule: the node is not owned by a shared_ptr");
        return 0;
    }
    return rt().get<Scheduler>().scheduleFor(self, std::move(callback), interval, times, delay);
}

void Node::unschedule(uint64_t timerId) {
    if (Runtime* r = Runtime::currentOrNull()) r->get<Scheduler>().unschedule(timerId);
}

void Node::unscheduleAll() {
    if (Runtime* r = Runtime::currentOrNull()) {
        // Looks the scheduler up with find() and accepts null, as clean-up may come when there is
        // no runtime or no scheduler and so no timer to cancel.
        if (Scheduler* s = r->find<Scheduler>()) s->unscheduleAllFor(this);
    }
}

// --- Dump

std::string Node::describe() const {
    std::string out;
    describeInto(out, 0);
    return out;
}

void Node::describeInto(std::string& out, int depth) const {
    // Two spaces per level, so a grandchild of the described node starts with four.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += kind();
    if (data_.tag != kNoTag) out += " tag=" + std::to_string(data_.tag);
    if (!data_.name.empty()) out += " name=\"" + data_.name + "\"";
    out += " pos=(" + number(data_.position.x) + "," + number(data_.position.y) + ")";
    if (!data_.visible) out += " hidden";
    // The kind's own fields come after the common ones and before the line break, which keeps each
    // node's fields together ahead of its children.
    describeFields(out);
    out += "\n";
    for (const Ref<Node>& c : data_.children) c->describeInto(out, depth + 1);
}

}  // namespace vek
