/*
 * Default-constructs the animated dialog base; timelines arrive only with a load.
 */
#include "core/base/CCBIDialogWithAni.h"

namespace vek {

CCBIDialogWithAni::CCBIDialogWithAni() = default;

}  // namespace vek
