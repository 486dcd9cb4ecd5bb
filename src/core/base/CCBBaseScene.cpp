/*
 * Defines the constructor, which leaves all set-up to the defaults.
 */
#include "core/base/CCBBaseScene.h"

namespace vek {

CCBBaseScene::CCBBaseScene() = default;

}  // namespace vek
