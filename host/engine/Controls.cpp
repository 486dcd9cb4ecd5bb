/*
 * Gives callers one set of functions for two separate control classes, by testing the node's
 * dynamic type and forwarding to the class found. A node that is neither gives false throughout,
 * so a caller that must tell "disabled" from "no control" asks isControl() as well. A further
 * control class needs a branch in each function here.
 */
#include "host/engine/Controls.h"

#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"

namespace vek {

bool isControl(const Node& node) {
    return dynamic_cast<const MenuItem*>(&node) || dynamic_cast<const ControlButton*>(&node);
}

// The result tells only whether the node is a control: an empty callback is passed on too and
// still gives true.
bool setControlCallback(Node& node, Callback callback) {
    if (auto* item = dynamic_cast<MenuItem*>(&node)) {
        item->setCallback(std::move(callback));
        return true;
    }
    if (auto* button = dynamic_cast<ControlButton*>(&node)) {
        button->setCallback(std::move(callback));
        return true;
    }
    return false;
}

bool activateControl(Node& node) {
    if (auto* item = dynamic_cast<MenuItem*>(&node)) return item->activate();
    if (auto* button = dynamic_cast<ControlButton*>(&node)) return button->activate();
    return false;
}

bool isControlEnabled(const Node& node) {
    if (const auto* item = dynamic_cast<const MenuItem*>(&node)) return item->isEnabled();
    if (const auto* button = dynamic_cast<const ControlButton*>(&node)) return button->isEnabled();
    return false;
}

// Independent of the enabled state: a disabled button with a callback still counts as connected.
bool isControlConnected(const Node& node) {
    if (const auto* item = dynamic_cast<const MenuItem*>(&node)) return static_cast<bool>(item->getCallback());
    if (const auto* button = dynamic_cast<const ControlButton*>(&node)) return static_cast<bool>(button->getCallback());
    return false;
}

}  // namespace vek
