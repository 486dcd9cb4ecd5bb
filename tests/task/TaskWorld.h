#pragma once
// The quest screens under test: a fresh engine and game manager on the scripted game
// connection, the entry points, the hub and the quest screens registered as the client
// registers them, the shipped tables for the hub and a small "task.data" of our own. The
// hub stands on the running scene with its tracker once the role enters the city.

#include <gtest/gtest.h>

#include <string>

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/engine/Scene.h"
#include "hub/HubModule.h"
#include "hub/MainUILayer.h"
#include "task/TaskLayer.h"
#include "task/TaskModule.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::tasktest {

using testkit::json;

// 1001: a talk quest given by NPC 1 and received by NPC 2 in city 6601, three accept lines
// (the NPC, the player with his name, a martial art shown) and two hand-in lines (a goods
// shown, the NPC), every reward kind and three goods. 1002: a stage quest from level 20 with
// no lines. 1008: the weapon-school quest. 1027 and 1028: the last quest with the tracker's
// guide and the first without. 1040: a record with mistyped members.
inline const char* kTasks = R"({
  "1001": {"taskName": "初入江湖", "taskDesc": "去见村长", "tasklve": 1, "genre": 1, "identifier": 0,
           "jieSceneId": 6601, "jieNPCId": 1, "jiaoSceneId": 6601, "jiaoNPCId": 2,
           "jieTaskDialog": [{"order": 4, "npcId": 7, "DelayTime": 3, "dialogMsg": "少侠请留步"},
                             {"order": 4, "npcId": 100, "DelayTime": 3, "dialogMsg": "在下%s，有何指教"},
                             {"order": 5, "npcId": 301, "DelayTime": 1, "dialogMsg": "传你一招"}],
           "jiaoTaskDialog": [{"order": 6, "npcId": 6001, "DelayTime": 0.5, "dialogMsg": "收下此物"},
                              {"order": 4, "npcId": 2, "DelayTime": 2, "dialogMsg": "后会有期"}],
           "jiaoTaskBeforeDialog": "快去找村长吧", "gold": 100, "copper": 200, "wu": 5,
           "prop": [{"i": 6001, "c": 2}, {"i": 6002, "c": 1}, {"i": 7311, "c": 3}]},
  "1002": {"taskName": "山贼", "taskDesc": "击败山贼", "tasklve": 20, "genre": 2, "identifier": 10120,
           "jieSceneId": 6601, "jieNPCId": 2, "jiaoSceneId": 6602, "jiaoNPCId": 5,
           "jieTaskDialog": [], "jiaoTaskDialog": [], "jiaoTaskBeforeDialog": "", "gold": 0, "copper": 0,
           "wu": 10, "prop": []},
  "1008": {"taskName": "选择兵器", "tasklve": 1, "genre": 1, "jieSceneId": 6601, "jieNPCId": 1,
           "jiaoSceneId": 6601, "jiaoNPCId": 1, "jieTaskDialog": [], "jiaoTaskDialog": []},
  "1027": {"taskName": "引导", "genre": 1},
  "1028": {"taskName": "无引导", "genre": 1},
  "1040": {"taskName": 7, "tasklve": "x", "jieSceneId": 6601, "jieNPCId": 1, "jieTaskDialog": {"order": 4},
           "jiaoTaskDialog": [3, "line", {"order": "4", "DelayTime": -2, "dialogMsg": 9}], "prop": "none"}
})";
inline const char* kGoods = R"({"6001": {"n": "玄铁", "iconId": 61}, "6002": {"n": "精钢", "iconId": 62},
    "7311": {"n": "残页", "iconId": 73}})";

inline Value taskRole(int task, int state, int level, int city) {
    Value role = json(R"({"gBase": {"money": 1000, "gold": 20, "energy": 60, "sign": 0},
        "gRole": {"exp": 50, "head": 3, "player": "hero.s1",
                  "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "gPlayer": {}, "gOutKF": [], "nowFightFubenId": 10230})");
    role.update("gBase", [&](Value& base) {
        base.set("task", task);
        base.set("taskState", state);
    });
    role.update("gRole", [&](Value& r) { r.set("lev", level); });
    role.update("gPlayer", [&](Value& p) { p.set("sceneId", city); });
    return role;
}

class TaskWorld {
public:
    explicit TaskWorld(int task = 1001, int state = 0, int level = 30, int city = 6601) {
        shareMap().setTable("task.data", json(kTasks));
        shareMap().setTable("prop.data", json(kGoods));
        setRole(task, state, level, city);
        registerEntryPointsModule();
        registerHubModule();
        registerTaskModule();
        requirequl();
    }

    void setRole(int task, int state, int level = 30, int city = 6601) {
        shareVekMgr().setPlayerData(PlayerData(taskRole(task, state, level, city)));
    }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }
    void setQuest(int task, int state) {
        player().gBase.set("task", task);
        player().gBase.set("taskState", state);
    }

    // The role enters the city: the hub comes up with its tracker.
    Ref<MainUILayer> enterCity() {
        net.notice("g.role");
        Ref<MainUILayer> hub = getMainUI();
        kit.step(0.01);
        return hub;
    }
    Ref<TaskLayer> tracker() { return getTaskUI(); }

    // A tap on the tracker's title, through the touch dispatcher.
    void tapTitle() {
        Ref<TaskLayer> t = tracker();
        ASSERT_TRUE(t && t->titleItem);
        kit.tapNode(*t->titleItem);
    }

    TaskTrace& trace() { return TaskTrace::getInstance(); }

    testkit::EngineKit kit;
    testkit::NetKit net;
};

}  // namespace vek::tasktest
