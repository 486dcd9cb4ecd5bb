/*
 * Passes the two buttons of a confirmation to the functions given to init(); bindings() ties the
 * layout's handler names to onSure() and onCancel().
 */
#include "core/widgets/DaseDialog2.h"

namespace vek {

Ref<DaseDialog2> DaseDialog2::create() { return makeScreen<DaseDialog2>(); }

void DaseDialog2::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onSure", &DaseDialog2::onSure);
    b.handler("onCancel", &DaseDialog2::onCancel);
}

void DaseDialog2::init(Func sureFunc, Func cancelFunc) {
    CCBReaderLoad(kLayout);
    sureFunc_ = std::move(sureFunc);
    cancelFunc_ = std::move(cancelFunc);
}

void DaseDialog2::onSure(const Args&) {
    if (Func run = sureFunc_) run();  // a copy: the function may remove this dialog
}

void DaseDialog2::onCancel(const Args&) {
    // Without a function the button does nothing; the copy serves as in onSure().
    if (Func run = cancelFunc_) run();
}

}  // namespace vek
