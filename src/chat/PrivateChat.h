#pragma once
// Private chat begun from another window: the window (the running scene's child under its
// root tag) is hidden and takes no touches while the hub's chat panel talks to the partner;
// the panel's next close calls `showAgain` once instead of bringing the chat strip back.

#include <functional>
#include <string>

#include "host/base/Callback.h"

namespace vek {

// Shows or hides the running scene's child tagged `rootTag` and its touches; nothing when
// there is none.
void setRootWindowShown(int rootTag, bool shown);

// Runs `hide` (the window hides itself), then hands the hub's chat panel the partner's full
// name (received in GB2312, handed on in UTF-8), slides it in and sets `showAgain` as its close
// selector. False, hiding nothing, when the hub has no chat panel.
bool privateChatFrom(const std::function<void()>& hide, const std::string& fullNameGb, Callback showAgain);

}  // namespace vek
