#pragma once
// The recharge window for the load list (module "chong/ChongWindow"). Its opener:
//   "ChongWindow"  (z-order, tag or kNoTag, VIP page): a new window, setLookVip(true) first
//                  when the VIP page is asked for, then init(), added to the running scene; the
//                  hub's onRecharge, onAddGold and onChongSpecial (11, kNoTag) call it, and so
//                  may every screen that ends in a 'not enough gold' prompt.

namespace vek {

void registerChongOpeners();
void registerChongModule();

}  // namespace vek
