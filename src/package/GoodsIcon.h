#pragma once
// The goods picture of the bag screens: the goods icon rule (the frame of the record's
// "iconId", "ico_" before it and the fragment badge on it for the fragment ids), put into a
// holder node in place of what it showed.

#include <string>

#include "host/base/Value.h"
#include "host/engine/Node.h"

namespace vek {

inline constexpr const char* kPackageLabelFont = "fonts/label.ttf";

// The picture of a goods; null when its record has no "iconId" above 0.
Ref<Node> goodsIcon(int goodsId, ValueRef record);
// Empties `holder` and adds `content` (when there is one) at its origin.
void replaceContent(const Ref<Node>& holder, const Ref<Node>& content);
// A toast of a text; an empty text shows nothing.
void packageToast(const std::string& text);
// The GB2312 "desp" of a reply in a toast.
void toastReplyText(ValueRef reply);

}  // namespace vek
