#pragma once
// The competitive screens for the load list (module "arena/ArenaModule"). Their openers:
//   "ArenaFightResult", "BronzeFightResult", "WudouFightResult"
//                      (0, kNoTag, result record): the result dialog after init, added to the
//                      running scene; addQulFightResult opens them by the record's "fType"

namespace vek {

void registerArenaOpeners();
void registerArenaModule();

}  // namespace vek
