/*
 * Creates the dialog and builds its children once it is shared.
 */
#include "host/ui/Dialog1.h"

namespace vek {

Ref<Dialog1> Dialog1::createFromCCBI() {
    auto dialog = std::make_shared<Dialog1>();
    dialog->build();
    return dialog;
}

}  // namespace vek
