#pragma once
// The chat panel for the load list (module "chat/ChatLayer"). Its openers, which the hub calls:
//   "ChatLayer"               (hub): a new panel after init, added to the hub at (-960, 0) and
//                             set as the hub's mChatLayer
//   "ChatLayer.popChatLayer"  (hub): slides the hub's panel in; false when the hub has none

namespace vek {

void registerChatOpeners();
void registerChatModule();

}  // namespace vek
