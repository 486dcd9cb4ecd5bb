/*
 * Makes the mark with makeScreen, then has init() load its layout.
 */
#include "hub/NewBtnAnimation.h"

namespace vek {

Ref<NewBtnAnimation> NewBtnAnimation::create() {
    auto mark = makeScreen<NewBtnAnimation>();
    mark->init();
    return mark;
}

void NewBtnAnimation::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
