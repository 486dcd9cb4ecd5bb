/*
 * Builds a fight scene with its day flag and map, and swaps it for a new city scene on request.
 */
#include "core/host/FightScene.h"

#include "core/host/CityScene.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"

namespace vek {

Ref<FightScene> FightScene::create(bool isDay, int mapId) {
    auto scene = std::make_shared<FightScene>();
    scene->isDay_ = isDay;
    scene->mapId_ = mapId;
    return scene;
}

void FightScene::returnCityScene() {
    ++cityReturns_;
    Director& director = rt().get<Director>();
    // If another scene already runs, the late call is counted but replaces nothing.
    if (director.getRunningScene().get() == this) director.replaceScene(CityScene::createScene());
}

void FightScene::storyCallBack() { story_(); }

}  // namespace vek
