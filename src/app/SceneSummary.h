#pragma once
// What the headless client says about a node tree: the class a node was made as (the screen's
// own class, not only its engine kind) and a short summary of the running scene.

#include <string>

#include "host/engine/Node.h"

namespace vek {

// The node's class without namespaces ("LoginAndServerListLayer", "Label", ...).
std::string nodeClassName(const Node& node);

// A few lines: the scene's class and node count, each direct child with its class, tag,
// z-order and node count, and the classes of named screens below them.
std::string summarizeTree(const Node& root);

}  // namespace vek
