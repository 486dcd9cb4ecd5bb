#pragma once
// What the layout binding and the test kit need of any control (menu item or button).

#include "host/base/Callback.h"
#include "host/engine/Node.h"

namespace vek {

// True for nodes that fire a callback (menu items, control buttons).
bool isControl(const Node& node);
// Sets the control's callback; false when the node is no control.
bool setControlCallback(Node& node, Callback callback);
// Fires the control as a tap would; false when it is no control, disabled or unconnected.
bool activateControl(Node& node);
// True for an enabled control.
bool isControlEnabled(const Node& node);
// True when the control has a callback.
bool isControlConnected(const Node& node);

}  // namespace vek
