/*
 * Puts city scenes on the director and keeps the shown city's id in step with the role's
 * "sceneId". Each entry road takes an empty scene from createScene, which refreshes that id;
 * returnSceneWihtType and followRole then open the hub as well.
 */
#include "core/host/CityScene.h"

#include "core/Openers.h"
#include "core/host/PlayerData.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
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
    if (city <= 0 || city == sceneId_) return;
    const int before = sceneId_;
    // Stored before the scene test below, so a move during a fight is remembered although no scene
    // is built.
    setSceneId(city);
    Director& director = rt().get<Director>();
    const Ref<Scene> running = director.getRunningScene();
    // With before at 0 this is the first id learnt, not a change of city.
    if (before == 0 || !running || running->getName() != "city") return;
    logInfo("city: the role moves from " + std::to_string(before) + " to " + std::to_string(city));
    ++cityChanges_;
    director.replaceScene(createScene());
    openScreen("getMainUI");
    TaskTrace& trace = TaskTrace::getInstance();
    // Only an NPC trace aimed at the new city resumes: on reaching 6602, a trace to 6601 is not
    // walked on.
    if (trace.target().kind == TraceTarget::Kind::Npc && trace.target().city == city) trace.traceNpc();
}

Ref<Scene> CityScene::createScene() {
    const int roleCity = shareVekMgr().getPlayerData().gPlayer["sceneId"].asInt(0);
    getCityScene().setSceneId(roleCity > 0 ? roleCity : kHomeCity);
    Ref<Scene> city = Scene::create();
    city->setName("city");
    return city;
}

void CityScene::firstToScene() {
    ++getCityScene().firstEntries_;
    rt().get<Director>().replaceScene(createScene());
}

}  // namespace vek::corehost
