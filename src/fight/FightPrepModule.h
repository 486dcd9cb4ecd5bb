#pragma once
// The fight-preparation screens for the load list (module "FightPrep"). Their openers:
//   "BronzeReadyFightLayer" (parent or nothing, flag, then stage id and difficulty for flag 1,
//                            or the opponent's name as the server sent it for flags 5 and 6)
//   "ArenaReadyFightLayer"  (parent or nothing, the opponent's full name)
//   "DefendKfLayer"         (parent or nothing)
//   "WudouAdjustLayer"      (parent or nothing)
//   "FightReadyMainLayer"   (parent or nothing)
// Each makes the window, inits it and adds it to the parent, or to the running scene when none
// is given, with no z-order and no tag.

namespace vek {

void registerFightPrepOpeners();
void registerFightPrepModule();

}  // namespace vek
