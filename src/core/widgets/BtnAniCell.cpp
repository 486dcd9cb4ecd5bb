/*
 * create() only makes the cell; init() then loads its layout.
 */
#include "core/widgets/BtnAniCell.h"

namespace vek {

Ref<BtnAniCell> BtnAniCell::create() { return makeScreen<BtnAniCell>(); }

void BtnAniCell::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
