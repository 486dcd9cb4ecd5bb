#pragma once
// The openers of the comprehension screen and the weapon-school choice:
//   "CanWuLayer"  (z-order, tag or kNoTag, [defeat mode]): a new comprehension screen after
//                 init, added to the running scene; the hub (11, no tag), the daily tasks
//                 (11, no tag) and the return after a lost fight (15, no tag, true) call it
//   "ZhiYeLayer"  ([z-order, tag]): the school choice after init, added to the running scene,
//                 at (11, 2000) when no arguments are given (the NPC dialogue of quest 1008)

namespace vek {

void registerCanWuOpeners();

}  // namespace vek
