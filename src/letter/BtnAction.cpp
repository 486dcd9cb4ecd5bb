/*
 * Makes two small cells, each created empty and then given its layout by init.
 */
#include "letter/BtnAction.h"

namespace vek {

Ref<BtnAction> BtnAction::create() { return makeScreen<BtnAction>(); }

void BtnAction::init() { CCBReaderLoad(kLayout); }

Ref<GrabCell> GrabCell::create() { return makeScreen<GrabCell>(); }

void GrabCell::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
