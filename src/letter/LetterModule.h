#pragma once
// The friends window's module ("letter/LetterLayer"): the opener "LetterLayer" (z-order, tag,
// requests tab) that the hub's friends button (11, 1001, invite count above 0) and the return
// after a sparring fight from the friends page (15, 1001, false) call.

namespace vek {

void registerLetterOpeners();
void registerLetterModule();

}  // namespace vek
