#include "core/base/CCBIBase.h"

namespace vek {

CCBIBase::CCBIBase() = default;

}  // namespace vek
