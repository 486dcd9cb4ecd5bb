#pragma once
// The meridian window for the load list (module "meridian/JmWindow"). Loading it reads the nine
// position names from the string table. Its opener:
//   "JmWindow" (z-order, tag or kNoTag, [tab: 1 realms, else meridians], [defeat mode]): a new
//              window after init, added to the running scene; the hub (11, 600, tab), the
//              daily tasks (11, 600) and the return after a lost fight (15, 600, 0, true) call it

namespace vek {

void registerMeridianOpeners();
void registerMeridianModule();

}  // namespace vek
