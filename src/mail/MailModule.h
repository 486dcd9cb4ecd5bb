#pragma once
// The mail window for the load list (module "mail/MailMainLayer"). Its opener:
//   "MailMainLayer"  (z-order, tag or kNoTag): a new window, init(), added to the running
//                    scene; the hub's gift-box button calls it with (11, kNoTag) after hiding
//                    its buttons.

namespace vek {

void registerMailOpeners();
void registerMailModule();

}  // namespace vek
