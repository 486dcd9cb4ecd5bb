#pragma once
// What the meridian window's tabs and pop-ups share: the nine position names (read from the
// string table when the module loads), label writing, toasts of texts and of server texts, the
// "Lv" label of a position button and the arrow marker over the selected button.

#include <string>

#include "host/base/Value.h"
#include "host/engine/Node.h"

namespace vek {

class CCBINode;

// Reads the names under "plus_gj" to "plus_ct" into the runtime's list.
void loadPositionNames();
// The name of position 0-8; "" for any other or before the names were read.
const std::string& positionName(int position);

// Sets the text of a Label (or LabelAtlas); nothing for another node or none.
void setNodeText(const Ref<Node>& node, const std::string& text);
// The text of a Label or LabelAtlas; "" otherwise.
std::string nodeText(const Ref<Node>& node);
void toastText(const std::string& text);
// The reply's "desp", converted from GB2312.
std::string serverText(ValueRef reply);
// The string-table text of `key`.
std::string tableText(const std::string& key);

// The "Lv" label on a position button (made on first use).
void showButtonLevel(const Ref<Node>& button, int level);

// The animated arrow over the selected button, a child of `owner`.
Ref<CCBINode> makeArrowMarker(Node& owner);
void moveArrowMarker(const Ref<CCBINode>& marker, Node& owner, const Ref<Node>& button);

// The request road of the tabs: `request` sent with its reply handler.
void sendRequest(const Value& request, Callback handler);

}  // namespace vek
