#pragma once
// The hub's modules for the load list: the unlock model's maker (module "UiOpenData") and the
// hub's entry points for the host and the other subsystems (module "MainUILayer"). The latter
// are registered as openers under these names, each acting on the standing hub:
//   "getMainUI" (builds it when none stands), "addQulCloseWorld",
//   "MainUILayer.hideAllBtn", "MainUILayer.showAllBtn", "MainUILayer.hideMapBtn",
//   "MainUILayer.showMapBtn", "MainUILayer.refreshPlayerLv", "MainUILayer.reLoadMoney",
//   "MainUILayer.updateRoleMsg", "MainUILayer.handleFirstChargeBtn",
//   "MainUILayer.setShouchongState" (show), "MainUILayer.setChongzhiState" (show),
//   "MainUILayer.addOneMsg" (message), "MainUILayer.onRecharge", "MainUILayer.onChongSpecial",
//   "MainUILayer.onAddMoney", "MainUILayer.onCanWu", "MainUILayer.onDialog2Sure",
//   "MainUILayer.setMap" (node or nothing), "MainUILayer.setTranscriptMap" (node or nothing),
//   and the forced red-dot checks "MainUILayer.updateCanwu", "MainUILayer.updateQiandao",
//   "MainUILayer.updateXingfa", "MainUILayer.updateJingmai", "MainUILayer.updateWuxue",
//   "MainUILayer.updateDuanzhao", "MainUILayer.updateRenwu".
// The feedback salt comes from the environment variable VEK_FEEDBACK_SALT unless the program
// set HubSettings first.

namespace vek {

void registerHubModule();

}  // namespace vek
