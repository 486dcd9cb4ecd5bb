/*
 * Constructs the dialog first, then builds it under shared ownership.
 */
#include "host/ui/Dialog3.h"

namespace vek {

Ref<Dialog3> Dialog3::createFromCCBI() {
    auto dialog = std::make_shared<Dialog3>();
    dialog->build();
    return dialog;
}

}  // namespace vek
