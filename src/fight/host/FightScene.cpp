/*
 * Holds the stage's facts and passes the host's story call to the fight layer found among its
 * children.
 */
#include "fight/host/FightScene.h"

#include "fight/FightLayer.h"
#include "fight/host/CityScene.h"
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
    // A scene that is no longer running must not replace its successor; the return is counted even
    // so.
    if (director.getRunningScene().get() == this) director.replaceScene(CityScene::create());
}

void FightScene::storyCallBack() {
    if (Ref<FightLayer> layer = fightLayer()) layer->storyCallBack();
}

Ref<FightLayer> FightScene::fightLayer() const {
    // The first match in child order wins.
    for (const Ref<Node>& child : getChildren()) {
        if (auto layer = std::dynamic_pointer_cast<FightLayer>(child)) return layer;
    }
    return nullptr;
}

}  // namespace vek
