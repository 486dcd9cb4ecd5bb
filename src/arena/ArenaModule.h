#pragma once
// The competitive screens for the load list (module "arena/ArenaModule"). Their openers:
//   "ArenaFightResult", "BronzeFightResult", "WudouFightResult"
//                      (0, kNoTag, result record): the result dialog after init, added to the
//                      running scene; addQulFightResult opens them by the record's "fType"
//   "ArenaMainLayer"   (z-order, tag or kNoTag): a new arena screen after init, added to the
//                      running scene over the hub's hidden buttons; addUIType 10 (15, kNoTag)
//                      and the daily helper's arena rows (11, kNoTag) call it

namespace vek {

void registerArenaOpeners();
void registerArenaModule();

}  // namespace vek
