#pragma once
// The client as it ships, standing in the city: every module of the load list on the scripted
// game connection, a role of quest 1040 named "hero.s1" (GB2312 with its server suffix), the
// hub built. toFight() puts a plain scene in place of the city, as the fight scene stands when
// its playback hands the finish record to the result road.

#include <gtest/gtest.h>

#include <memory>

#include "celebrate/KaiFuMainLayer.h"
#include "app/Modules.h"
#include "core/GlobalData.h"
#include "core/host/CityScene.h"
#include "core/host/MusicFactory.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/MainUILayer.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::arenatest {

class ShippedWorld {
public:
    explicit ShippedWorld(int vip = 0, Settings settings = testkit::NetKit::scriptedSettings()) : net(std::move(settings)) {
        testkit::loadShippedClient(kit);
        shareVekMgr().setPlayerData(PlayerData(testkit::json(R"({
            "gBase": {"task": 1040, "taskState": 2, "sign": 1040, "money": 500, "gold": 10, "energy": 30},
            "gRole": {"lev": 27, "exp": 0, "head": 3, "player": "hero.s1",
                      "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
            "gPlayer": {"name": "hero", "sceneId": 6601},
            "gOutKF": [], "nowFightFubenId": 10230})")));
        Value base2 = testkit::json(R"({"zhiye": 1})");
        base2.set("vip", vip);
        net.push("g.base2", base2);
        hub = testkit::enterCity(kit);
        // The events hub greets the first city of a login; the player closes it.
        if (auto events = std::dynamic_pointer_cast<KaiFuMainLayer>(scene()->getChildByTag(KaiFuMainLayer::kRootTag))) {
            events->onExit();
        }
        net.clearRequests();
    }

    void toFight() {
        rt().get<Director>().replaceScene(Scene::create());
        kit.step(0.01);
        MusicFactory::getInstance().clearEffects();
    }
    Ref<Scene> scene() { return rt().get<Director>().getRunningScene(); }
    Ref<MainUILayer> currentHub() { return getMainUI(); }
    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
};

}  // namespace vek::arenatest
