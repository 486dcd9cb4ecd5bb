#pragma once
// The fly animations of the slot editors and the belt editor: a copy of an icon moves from
// where it stands to a slot, or rises from a slot, and is then removed by removeMe.

#include <string>

#include "host/engine/Node.h"

namespace vek {

// Removes the node it is given from its parent, with clean-up.
void removeMe(const Ref<Node>& node);

// A copy of the icon `frame` on `layer`, moving from the centre of `from` to the centre of `to`
// in `seconds`, then removed.
void flyIconCopy(Node& layer, const std::string& frame, const Node& from, const Node& to, double seconds);
// A copy of the icon `frame` on `layer`, rising 100 points from the centre of `from` in 0.1 s,
// then removed.
void riseIconCopy(Node& layer, const std::string& frame, const Node& from);

// The centre of a node in world points.
Point worldCentre(const Node& node);
// Adds `child` centred on `parent` with `tag`.
void addCentred(Node& parent, const Ref<Node>& child, int tag);

}  // namespace vek
