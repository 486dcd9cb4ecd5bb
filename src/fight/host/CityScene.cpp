/*
 * Counts each entry in a record kept per runtime, then has the director run a new city scene.
 */
#include "fight/host/CityScene.h"

#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"

namespace vek {

namespace {
CityScene::Entries& record() { return rt().get<CityScene::Entries>(); }
}  // namespace

Ref<CityScene> CityScene::create() { return std::make_shared<CityScene>(); }

const CityScene::Entries& CityScene::entries() { return record(); }

void CityScene::firstToScene() {
    ++record().firstEntries;
    rt().get<Director>().replaceScene(create());
}

void CityScene::returnSceneWihtType(int code) {
    record().returnCodes.push_back(code);
    rt().get<Director>().replaceScene(create());
    // Comes after the replacement, since the screen belongs to the city and not the scene being
    // left.
    openScreen("addUIType", code);
}

}  // namespace vek
