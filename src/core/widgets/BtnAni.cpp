/*
 * Making the glow and loading its layout are separate steps: init() loads it.
 */
#include "core/widgets/BtnAni.h"

namespace vek {

Ref<BtnAni> BtnAni::create() { return makeScreen<BtnAni>(); }

void BtnAni::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
