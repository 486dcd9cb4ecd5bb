#pragma once
// The layout binding shared by the eight screen bases.
//
// CCBReaderLoad(path):
// 1. Opens the layout; when it cannot be read nothing is loaded, bound or reported.
// 2. Builds the tree (the animated bases keep the timelines and hand the AnimationManager to
//    their host layer).
// 3. Adds the root under the screen and places it as the base says (placeRoot).
// 4. Members, in the reader's order: each reported name is bound (getNode gives it; a
//    declared member field gets the node). A name reported twice ends with the later node.
// 5. Callbacks, in the reader's order, looked up once, now: a name that is a bound member
//    stays unconnected (the member hides the handler); else a handler added with
//    addEventHandler, else a declared handler, is connected with register_(screen, handler)
//    semantics (the screen held weakly, kept alive during the call); else the control stays
//    unconnected. Silently.
// A control's callback gets the control's tag at position 1 (handlers do not read it) and
// the control at position 2.
// A second load adds a second root and rebinds only the names the second layout reports.
//
// Screens are made with makeScreen<T>(...) (or a static create() that calls it) and load
// their layout in their own init(), after the shared_ptr exists.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/LayoutBindings.h"
#include "host/engine/Node.h"

namespace vek {

class AnimationManager;

class LayoutScreen {
public:
    virtual ~LayoutScreen() = default;

    void CCBReaderLoad(const std::string& path);
    // The node bound under `name`; null when no load reported such a member.
    Ref<Node> getNode(const std::string& name) const;
    template <class N>
    Ref<N> getNodeAs(const std::string& name) const {
        return std::dynamic_pointer_cast<N>(getNode(name));
    }
    // A handler for the layout callback `name`, connected by later loads.
    void addEventHandler(const std::string& name, std::function<void(const Args&)> handler);

    // Controls connected under a callback name by the loads so far (tests and tools).
    std::vector<Ref<Node>> connectedControls(const std::string& name) const;
    // Callback names reported by the loads that found no handler.
    const std::vector<std::string>& unconnectedCallbacks() const { return unconnected_; }
    // Layout roots added by the loads, in order.
    const std::vector<Ref<Node>>& layoutRoots() const { return roots_; }
    // The layout's node as the screen node.
    virtual Node& screenNode() = 0;

protected:
    // Screens declare their member fields and handlers here.
    virtual void bindings(LayoutBindings&) {}
    // Default: a plain child at the position the file gives.
    virtual void placeRoot(const Ref<Node>& root);
    virtual bool keepsAnimations() const { return false; }
    virtual void keepAnimationManager(const Ref<AnimationManager>&) {}

private:
    std::map<std::string, Ref<Node>> members_;
    std::map<std::string, std::function<void(const Args&)>> eventHandlers_;
    std::map<std::string, std::vector<WeakRef<Node>>> connected_;
    std::vector<std::string> unconnected_;
    std::vector<Ref<Node>> roots_;
};

// Makes a screen owned by a shared_ptr, ready for its init().
template <class T, class... A>
Ref<T> makeScreen(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace vek
