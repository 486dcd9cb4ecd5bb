#include "app/SceneHost.h"

#include "core/EntryPoints.h"
#include "core/FightRecord.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/CityScene.h"
#include "core/host/FightScene.h"
#include "core/host/GameDataSingle.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

constexpr int kCitySceneType = 2;

bool isCity(const Scene& scene) { return scene.getName() == "city"; }

}  // namespace

SceneHost::~SceneHost() {
    if (pollerId_ == 0) return;
    if (Runtime* runtime = Runtime::currentOrNull()) {
        if (Director* director = runtime->find<Director>()) director->removePoller(pollerId_);
    }
}

void SceneHost::install() {
    if (pollerId_ != 0) return;
    shareVekMgr().setSceneReplacer([](int sceneType) {
        if (sceneType == kCitySceneType) corehost::CityScene::firstToScene();
    });
    registerOpener("returnCityScene", [](const Args&) {
        if (auto fight = std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene())) {
            fight->returnCityScene();
        }
    });
    pollerId_ = rt().get<Director>().addPoller([this] { onFrame(); });
}

void SceneHost::onFrame() {
    Director& director = rt().get<Director>();
    const double now = director.now();
    const double dt = lastClock_ < 0 ? 0.0 : now - lastClock_;
    lastClock_ = now;
    if (dt > 0) rt().get<RequestRoad>().tickSimFight(dt);
    startFightIfQueued(director.getRunningScene());
    buildHubOnCity(director.getRunningScene());
}

void SceneHost::startFightIfQueued(const Ref<Scene>& running) {
    VekMgr& mgr = shareVekMgr();
    // Held: the records wait, none is dropped, until the hold is released.
    if (rt().get<GameDataSingle>().getIsDelayFight()) return;
    if (mgr.isEmptyFightValue() || std::dynamic_pointer_cast<FightScene>(running)) return;
    size_t dropped = 0;
    while (const FightRecord* front = mgr.frontFightRecord()) {
        if (recordKind(*front) == s_type_equiped) break;
        mgr.popFightRecord();
        ++dropped;
    }
    if (dropped > 0) logWarn("host: dropped " + std::to_string(dropped) + " fight records left over from a fight");
    if (mgr.isEmptyFightValue()) return;

    const Ref<FightScene> fight = FightScene::create(true, corehost::CityScene::getCityScene().sFightMap);
    rt().get<Director>().replaceScene(fight);
    entry::StartFightScene(fight);
}

void SceneHost::buildHubOnCity(const Ref<Scene>& running) {
    if (!running || !isCity(*running) || hubScene_.lock() == running) return;
    hubScene_ = running;
    openScreen("getMainUI");
}

}  // namespace vek
