/*
 * The effect's layout is loaded by init(), not by create().
 */
#include "core/widgets/EquipAni.h"

namespace vek {

Ref<EquipAni> EquipAni::create() { return makeScreen<EquipAni>(); }

void EquipAni::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
