/*
 * Builds label and buttons after make_shared has taken ownership.
 */
#include "host/ui/Dialog2.h"

namespace vek {

Ref<Dialog2> Dialog2::createFromCCBI() {
    auto dialog = std::make_shared<Dialog2>();
    dialog->build();
    return dialog;
}

}  // namespace vek
