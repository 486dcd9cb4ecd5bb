/*
 * Default-constructs the touch-to-close base; no layout is loaded here.
 */
#include "core/base/TouchRemoveLayerBase.h"

namespace vek {

TouchRemoveLayerBase::TouchRemoveLayerBase() = default;

}  // namespace vek
