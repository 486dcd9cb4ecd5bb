/*
 * create() makes the cell; init() then loads its layout.
 */
#include "core/widgets/QhPlusAni.h"

namespace vek {

Ref<QhPlusAni> QhPlusAni::create() { return makeScreen<QhPlusAni>(); }

void QhPlusAni::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
