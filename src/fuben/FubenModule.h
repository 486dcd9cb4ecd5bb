#pragma once
// The dungeon screens for the load list (module "fuben/FubenWLayer"). Their openers:
//   "FubenWLayer"        (z-order, tag or kNoTag, fid, star, count, jingStar, fightCount,
//                         buyCount): setFubenData(six), init() without mode (the elite panel),
//                         added to the running scene; opens nothing without one
//   "FubenWLayer.onExit" (): closes the open stage window, when there is one
//   "FubenFightResult"   (z-order, tag or kNoTag, result record): init(record), added to the
//                         running scene; opens nothing without one

namespace vek {

void registerFubenOpeners();
void registerFubenModule();

}  // namespace vek
