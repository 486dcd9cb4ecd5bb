#include "core/base/CCBIUIBase.h"

namespace vek {

CCBIUIBase::CCBIUIBase() = default;

}  // namespace vek
