/*
 * Counts an entry into the city on the shared CityScene, then replaces the running scene with a
 * new one named "city".
 */
#include "serverList/host/CityScene.h"

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek::loginhost {

void CityScene::firstToScene() {
    ++rt().get<CityScene>().entries_;
    Ref<Scene> city = Scene::create();
    city->setName("city");
    rt().get<Director>().replaceScene(city);
}

}  // namespace vek::loginhost
