#pragma once
// A fight scene on the virtual clock: a fresh runtime with the scripted game connection, a
// running FightScene with its FightLayer, the player's data, and recorders for the result and
// return roads.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/FightScene.h"
#include "core/host/VekMgr.h"
#include "fight/FightLayer.h"
#include "fight/FightModule.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "testkit/NetKit.h"
#include "testkit/TestKit.h"

namespace vek::fighttest {

inline Value readRecords(const std::string& relative) {
    std::ifstream file(testkit::dataPath(relative));
    std::stringstream text;
    text << file.rdbuf();
    Value records;
    EXPECT_TRUE(Value::parse(text.str(), records)) << relative;
    return records;
}

struct FightKit {
    explicit FightKit(int quest = 1030, int level = 10, const std::string& name = "hero.s1") {
        Value player = testkit::json(R"({"gBase": {"task": 0, "taskState": 2}, "gRole": {"lev": 0, "player": "", "head": 1, "bone": 1}})");
        player.update("gBase", [&](Value& base) { base.set("task", quest); });
        player.update("gRole", [&](Value& role) {
            role.set("lev", level);
            role.set("player", name);
        });
        shareVekMgr().setPlayerData(PlayerData(player));
        registerOpener("addQulFightResult", [this](const Args& args) { results.push_back(args.value(1).copy()); });
        registerOpener("addUIType", [this](const Args& args) { uiTypes.push_back(args.integer(1)); });
        scene = FightScene::create(true, 3);
        rt().get<Director>().runWithScene(scene);
        StartFightScene(scene);
        layer = s_fightLayer();
    }

    // One frame: the fight clock and the director move together.
    void frame(double dt = 1.0 / 60) {
        rt().get<Director>().step(dt);
    }
    void run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
    }
    // Frames until the layer is in `state` (at most `limit` seconds); false when it never gets there.
    bool runUntil(int state, double limit = 20) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (layer->getFightStatus() == state) return true;
            frame();
        }
        return layer->getFightStatus() == state;
    }
    // A record, or every record of an array.
    void queue(const Value& records) {
        if (!records.isArray()) {
            shareVekMgr().addFightValue(records);
            return;
        }
        for (size_t i = 0; i < records.size(); ++i) shareVekMgr().addFightValue(records[i].copy());
    }
    void queue(const char* record) { shareVekMgr().addFightValue(testkit::json(record)); }
    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }

    Runtime runtime;
    testkit::NetKit net;
    Ref<FightScene> scene;
    Ref<FightLayer> layer;
    std::vector<Value> results;
    std::vector<int> uiTypes;
};

}  // namespace vek::fighttest
