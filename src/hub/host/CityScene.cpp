/*
 * Hands out the city scene that the runtime keeps.
 */
#include "hub/host/CityScene.h"

#include "host/base/Runtime.h"

namespace vek::hubhost {

CityScene& CityScene::getCityScene() { return rt().get<CityScene>(); }

}  // namespace vek::hubhost
