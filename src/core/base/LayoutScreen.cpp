/*
 * Connects an opened layout to the screen that loads it. One load hands the root to placeRoot,
 * then binds the members, then connects the callbacks; members come first because the callback
 * step tests members_. The maps and lists stay with the screen and build up over several loads, so
 * getNode and connectedControls answer for all loads so far.
 */
#include "core/base/LayoutScreen.h"

#include "core/host/WidgetKinds.h"
#include "host/base/Log.h"
#include "host/engine/Controls.h"
#include "host/layout/LayoutReader.h"

namespace vek {

void LayoutScreen::CCBReaderLoad(const std::string& path) {
    registerWidgetKinds();
    const std::unique_ptr<LayoutReader> reader = LayoutReader::open(path, keepsAnimations());
    if (!reader || !reader->root()) return;
    Node& host = screenNode();
    if (keepsAnimations() && reader->animationManager()) keepAnimationManager(reader->animationManager());
    roots_.push_back(reader->root());
    placeRoot(reader->root());

    // Lives for this load only; its setters hold references to the screen's own fields.
    LayoutBindings declared(host);
    bindings(declared);
    for (const LayoutMember& member : reader->members()) {
        members_[member.name] = member.node;
        // A null node makes assign return true, so the warning calls kind() only on a real node.
        if (!declared.assign(member.name, member.node)) {
            logWarn("layout " + path + ": member \"" + member.name + "\" is of kind " + member.node->kind() +
                    ", which its field does not take");
        }
    }
    const WeakRef<Node> self = weakOf(&host);
    for (const LayoutCallback& entry : reader->callbacks()) {
        Callback callback;
        // members_ also holds names from earlier loads, and those hide a handler here too.
        if (members_.count(entry.name) == 0) {
            auto added = eventHandlers_.find(entry.name);
            if (added != eventHandlers_.end()) {
                // The handler is copied, so a later addEventHandler under this name does not
                // change controls already connected.
                callback = Callback([self, handler = added->second](const Args& args) {
                    if (const Ref<Node> keep = self.lock()) handler(args);
                });
            } else {
                callback = declared.handlerFor(entry.name);
            }
        }
        if (!callback) {
            unconnected_.push_back(entry.name);
            continue;
        }
        setControlCallback(*entry.control, callback);
        connected_[entry.name].push_back(entry.control);
    }
}

Ref<Node> LayoutScreen::getNode(const std::string& name) const {
    auto it = members_.find(name);
    return it == members_.end() ? nullptr : it->second;
}

void LayoutScreen::addEventHandler(const std::string& name, std::function<void(const Args&)> handler) {
    eventHandlers_[name] = std::move(handler);
}

std::vector<Ref<Node>> LayoutScreen::connectedControls(const std::string& name) const {
    std::vector<Ref<Node>> controls;
    auto it = connected_.find(name);
    if (it == connected_.end()) return controls;
    for (const WeakRef<Node>& weak : it->second) {
        // Controls are held weakly; those already destroyed are left out.
        if (Ref<Node> control = weak.lock()) controls.push_back(control);
    }
    return controls;
}

void LayoutScreen::placeRoot(const Ref<Node>& root) { screenNode().addChild(root, 0); }

}  // namespace vek
