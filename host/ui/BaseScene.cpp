/*
 * Creates the scene directly under shared ownership, with no further set-up.
 */
#include "host/ui/BaseScene.h"

namespace vek {

Ref<BaseScene> BaseScene::create() { return std::make_shared<BaseScene>(); }

}  // namespace vek
