/*
 * Builds a node sized to the window as it is when the scene is constructed.
 */
#include "host/engine/Scene.h"

#include "host/engine/Director.h"

namespace vek {

Scene::Scene() {
    setContentSize(currentWinSize());
    setAnchorPoint({0.5, 0.5});
    ignoreAnchorPointForPosition(true);
}

Ref<Scene> Scene::create() { return std::make_shared<Scene>(); }

}  // namespace vek
