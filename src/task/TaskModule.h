#pragma once
// The quest screens for the load list (module "task/TaskLayer"). Their openers:
//   "TaskLayer"            (hub): a new tracker, init(), added to the hub as a child
//   "NpcDialog"            (z-order, tag, npcId, headId, name, say): init(the four), added to
//                          the running scene (addQulTask gives 11 and 2000)
//   "TaskLayer.updateData" (): updateData of getTaskUI()

namespace vek {

void registerTaskOpeners();
void registerTaskModule();

}  // namespace vek
