#include "core/host/CityScene.h"

#include "core/Openers.h"
#include "core/host/PlayerData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek::corehost {

CityScene& CityScene::getCityScene() { return rt().get<CityScene>(); }

void CityScene::returnSceneWihtType(int code) {
    getCityScene().returnCodes_.push_back(code);
    rt().get<Director>().replaceScene(createScene());
    openScreen("getMainUI");  // the new city's hub stands before the screen of `code` asks it
    openScreen("addUIType", code);
}

void CityScene::followRole(const PlayerData& data) {
    const int city = data.gPlayer["sceneId"].asInt(0);
    if (city > 0) setSceneId(city);
}

Ref<Scene> CityScene::createScene() {
    getCityScene().followRole(shareVekMgr().getPlayerData());
    Ref<Scene> city = Scene::create();
    city->setName("city");
    return city;
}

void CityScene::firstToScene() {
    ++getCityScene().firstEntries_;
    rt().get<Director>().replaceScene(createScene());
}

}  // namespace vek::corehost
