/*
 * Default-constructs the dialog layer and layout binding; no layout is loaded here.
 */
#include "core/base/CCBIDialogBase.h"

namespace vek {

CCBIDialogBase::CCBIDialogBase() = default;

}  // namespace vek
