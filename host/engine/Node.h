#pragma once
// A node of the scene graph.
//
// Lifetime: nodes are owned by shared_ptr (make them with a kind's create()). A parent holds
// its children strongly; everything else (actions, timers, touch claims, callbacks made by
// register_) holds a node weakly and locks it while it calls in. Removal takes a node out of
// the tree at once; the node itself goes when the last strong reference goes, so a node that
// removes itself inside its own callback lives until that callback returns.
//
// Clean-up (removeChild/removeFromParentAndCleanup with cleanup true) runs after the exit
// event: it stops the actions and timers of the whole subtree and drops its callbacks (the
// node-event handler and control callbacks), so nothing fires on a removed screen.
//
// Children are ordered by z-order, ties by insertion order; the list is walked on copies, so
// a callback may add or remove nodes while the tree is being walked.

#include <cstdint>
#include <string>
#include <vector>

#include "host/base/Callback.h"
#include "host/base/Object.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"
#include "host/engine/Touch.h"

namespace vek {

class Action;

// Tag of a node that has none.
constexpr int kNoTag = -1;

class Node : public Object {
public:
    Node();
    ~Node() override;
    static Ref<Node> create();

    // Kind name shown by describe() ("Node", "Sprite", "Label" ...).
    virtual const char* kind() const { return "Node"; }

    // --- Tree
    virtual void addChild(const Ref<Node>& child);
    virtual void addChild(const Ref<Node>& child, int zOrder);
    virtual void addChild(const Ref<Node>& child, int zOrder, int tag);
    Ref<Node> getChildByTag(int tag) const;
    Ref<Node> getChildByName(const std::string& name) const;
    // Children in drawing order: ascending z-order, equal z-orders by insertion.
    const std::vector<Ref<Node>>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getParent() const;
    Ref<Node> getParentRef() const;
    void removeChild(const Ref<Node>& child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(const Ref<Node>& child, int zOrder);
    // Stops actions and timers of this subtree and drops its callbacks.
    virtual void cleanup();

    // --- Identity
    int getTag() const;
    void setTag(int tag);
    const std::string& getName() const;
    void setName(const std::string& name);
    int getZOrder() const;
    // Reorders within the parent when there is one.
    void setZOrder(int zOrder);
    const Value& getUserValue() const;
    void setUserValue(Value value);
    int getUserInt() const;
    void setUserInt(int value);
    const Ref<Object>& getUserObject() const;
    void setUserObject(Ref<Object> object);
    // Slot of the layout timelines that belong to a layout root (see AnimationManager).
    const Ref<Object>& getTimelines() const;
    void setTimelines(Ref<Object> timelines);

    // --- Geometry
    Point getPosition() const;
    void setPosition(Point position);
    void setPosition(double x, double y) { setPosition(Point{x, y}); }
    double getPositionX() const { return getPosition().x; }
    double getPositionY() const { return getPosition().y; }
    void setPositionX(double x);
    void setPositionY(double y);
    Point getAnchorPoint() const;
    void setAnchorPoint(Point anchor);
    // The anchor in points: anchor × content size.
    Point getAnchorPointInPoints() const;
    bool isIgnoreAnchorPointForPosition() const;
    // When set the position names the node's bottom-left corner, whatever the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    virtual Size getContentSize() const;
    virtual void setContentSize(Size size);
    double getScale() const;  // the x scale
    double getScaleX() const;
    double getScaleY() const;
    void setScale(double scale);
    void setScale(double scaleX, double scaleY);
    void setScaleX(double scaleX);
    void setScaleY(double scaleY);
    double getRotation() const;
    void setRotation(double degrees);
    bool isFlipX() const;
    bool isFlipY() const;
    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);

    // The node's frame in its parent's space and in world (scene) space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Rect boundingBox() const;
    Rect worldBoundingBox() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;
    // As above, relative to the anchor point.
    Point convertToNodeSpaceAR(Point world) const;
    Point convertToWorldSpaceAR(Point local) const;

    // --- Look
    bool isVisible() const;
    virtual void setVisible(bool visible);
    int getOpacity() const;  // 0..255
    virtual void setOpacity(int opacity);
    Color3B getColor() const;
    virtual void setColor(Color3B color);

    // --- Scene events
    bool isRunning() const;
    virtual void onEnter();
    virtual void onExit();
    // Called with a record {"name": "enter"} or {"name": "exit"} at position 1.
    void registerScriptHandler(Callback handler);
    void unregisterScriptHandler();

    // --- Actions (the director's virtual clock drives them; paused while not running)
    Ref<Action> runAction(const Ref<Action>& action);
    void stopAction(const Ref<Action>& action);
    void stopActionByTag(int tag);
    Ref<Action> getActionByTag(int tag) const;
    void stopAllActions();
    size_t numberOfRunningActions() const;
    // Holds this node's actions where they are (their clocks stand still) until resumed; the
    // node's children and timers go on.
    void pauseActions() { data_.actionsPaused = true; }
    void resumeActions() { data_.actionsPaused = false; }
    bool areActionsPaused() const { return data_.actionsPaused; }
    // Advances this node's actions to the clock `now` (the ActionManager calls it).
    void stepActions(double now);

    // --- Timers (the director's scheduler; paused while not running)
    // Calls `callback` with the elapsed seconds at position 1; see Scheduler::schedule.
    uint64_t schedule(Callback callback, double interval = 0, unsigned times = 0, double delay = 0);
    uint64_t scheduleUpdate(Callback callback) { return schedule(std::move(callback), 0); }
    void unschedule(uint64_t timerId);
    void unscheduleAll();

    // --- Touches (the TouchDispatcher asks the running, visible tree)
    // True when the node is a touch handler now.
    virtual bool takesTouches() const { return false; }
    virtual int touchPriority() const { return 0; }
    virtual bool swallowsTouches() const { return false; }
    // A handler that answers true receives the rest of that touch.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // False when a touch beginning at `world` is not offered to this node's descendants (a
    // node that clips its children to a rectangle).
    virtual bool touchReachesChildren(Point /*world*/) const { return true; }

    // --- Dump
    // One line per node, children indented by two spaces:
    // `Kind tag=3 name="x" pos=(10,20) hidden text="..." frame="..."` (tag, name, hidden and
    // the kind's own fields only when present).
    std::string describe() const;

protected:
    // Kind-specific fields appended to the node's describe() line (leading space each).
    virtual void describeFields(std::string&) const {}
    // Drops kind-specific callbacks at clean-up.
    virtual void dropCallbacks() {}

private:
    void insertChild(const Ref<Node>& child, int zOrder);
    void detachChild(const Ref<Node>& child, bool cleanup);
    void sendEvent(const char* name);
    void describeInto(std::string& out, int depth) const;

    struct Data {
        // tree
        Node* parent = nullptr;
        std::vector<Ref<Node>> children;
        uint64_t nextArrival = 0;
        uint64_t arrival = 0;
        int zOrder = 0;
        int tag = kNoTag;
        std::string name;
        bool running = false;
        // geometry
        Point position;
        Point anchor;
        bool ignoreAnchor = false;
        Size contentSize;
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        bool flipX = false;
        bool flipY = false;
        // look
        bool visible = true;
        int opacity = 255;
        Color3B color;
        // user data
        Value userValue;
        int userInt = 0;
        Ref<Object> userObject;
        Ref<Object> timelines;
        // processing
        Callback scriptHandler;
        std::vector<Ref<Action>> actions;
        bool inActionManager = false;
        bool actionsPaused = false;
    };
    Data data_;

    friend class ActionManager;
};

}  // namespace vek
