#pragma once
// The martial-arts screens for the load list (module "wuxue/WuxueLayer"). Their openers:
//   "WuxueLayer"  (z-order, tag or kNoTag, [defeat mode]): a new book after init, added to the
//                 running scene; the hub (11, 100), the daily tasks (11, 100) and the return
//                 after a lost fight (15, 100, true) call it
//   "StudySkill"  (name): the learned-art pop-up, as the item window shows it after a manual
//   "WuxueInfo"   (book, learned row or none, art id, tier, level, grade, ultimate view, the
//                 ultimate row's learned entry as a record or null, condition text): the art
//                 detail window, added to the book
//   "WuxueInfo.updateJieData" (): redraws the open detail window's count and cost part
//   "CanWuLayer", "ZhiYeLayer": comprehension and the school choice (CanWuModule.h)
//   "WuxueTupuLayer" (window, art id, level, tier, grade), "WuxueShenjieLayer" (window, art
//                 id, grade, count, tier): the breakthrough preview and the star-up result,
//                 added to the window at z-order 2
//   "KJSJLayer"   (window, art id, tier, the four mnemonic levels, learned row or none,
//                 slide-in): the mnemonic panel over the window, or slid in beside it

namespace vek {

void registerWuxueOpeners();
// The detail window's two openers alone (tests that record the book's other neighbours).
void registerWuxueInfoOpeners();
// The window's own pop-ups and panel alone (registerWuxueInfoOpeners registers them too).
void registerWuxueInfoChildOpeners();
void registerWuxueModule();

}  // namespace vek
