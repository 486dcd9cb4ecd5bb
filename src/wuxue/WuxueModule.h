#pragma once
// The martial-arts screens for the load list (module "wuxue/WuxueLayer"). Their openers:
//   "WuxueLayer"  (z-order, tag or kNoTag, [defeat mode]): a new book after init, added to the
//                 running scene; the hub (11, 100), the daily tasks (11, 100) and the return
//                 after a lost fight (15, 100, true) call it
//   "StudySkill"  (name): the learned-art pop-up, as the item window shows it after a manual

namespace vek {

void registerWuxueOpeners();
void registerWuxueModule();

}  // namespace vek
