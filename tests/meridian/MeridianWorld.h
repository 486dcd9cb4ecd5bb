#pragma once
// The client as it ships, standing in the city, for the meridian window, the prompts and the
// inner-method screen: every module of the load list on the scripted game connection, the
// shipped tables, a role of level 30 on quest 1040 and a pushed "g.base2" block. The
// where-to-obtain dialog's opener "FindLayer" is recorded; like the real dialog, the
// recorder's `follow` removes the running scene's child under the tag it was given.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/MainUILayer.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::meridiantest {

struct RoleFacts {
    std::vector<int> mai = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> jingjie = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    int level = 30;
    int task = 1040;
    int xinfaLev = 0;
    Value bag = Value::array();
};

inline Value intList(const std::vector<int>& values) {
    Value list = Value::array();
    for (int v : values) list.append(v);
    return list;
}

inline Value bagOf(std::initializer_list<std::pair<int, int>> entries) {
    Value bag = Value::array();
    for (const auto& [id, count] : entries) bag.append(Value::object().set("i", id).set("c", count));
    return bag;
}

// What a screen's layout member shows: its text, whether a control is enabled, whether it is
// visible (false for a member the layout lacks).
inline std::string memberText(LayoutScreen& screen, const std::string& member) {
    Ref<Node> node = screen.getNode(member);
    if (auto label = std::dynamic_pointer_cast<Label>(node)) return label->getString();
    return "";
}
inline bool memberEnabled(LayoutScreen& screen, const std::string& member) {
    auto item = std::dynamic_pointer_cast<MenuItem>(screen.getNode(member));
    return item && item->isEnabled();
}
inline bool memberShown(LayoutScreen& screen, const std::string& member) {
    Ref<Node> node = screen.getNode(member);
    return node && node->isVisible();
}

// A refusal as the server sends it: result 1 and the text in GB2312.
inline Value refusal(const std::string& text) {
    return Value::object().set("result", 1).set("desp", UtilTools::UTF8ToGB2312(text));
}

class MeridianWorld {
public:
    explicit MeridianWorld(const RoleFacts& facts = RoleFacts()) : net(testkit::shippedSettings()) {
        testkit::loadShippedClient(kit);
        registerOpener("FindLayer", [this](const Args& args) { found.push_back(args); });
        setRole(facts);
        push(base2);
        hub = testkit::enterCity(kit);
    }

    void setRole(const RoleFacts& facts) {
        Value role = testkit::json(R"({"gBase": {"sign": 1040, "taskState": 2, "money": 500, "gold": 100, "energy": 30},
                                       "gRole": {"exp": 0, "head": 3, "player": "hero.s1"},
                                       "gPlayer": {"name": "hero", "sceneId": 6601}, "gOutKF": []})");
        role.update("gBase", [&](Value& b) { b.set("task", facts.task); });
        role.update("gRole", [&](Value& r) {
            r.set("lev", facts.level);
            r.set("mai", intList(facts.mai));
            r.set("jingjie", intList(facts.jingjie));
        });
        role.set("xinfaLev", facts.xinfaLev);
        role.set("bag", facts.bag);
        shareVekMgr().setPlayerData(PlayerData(role));
    }

    // The "g.base2" block as the server pushes it.
    void push(const Value& block) {
        base2 = block;
        net.push("g.base2", block);
    }
    // One member of the block changed and pushed again.
    void pushBase2(const std::string& key, const Value& value) {
        base2.set(key, value);
        net.push("g.base2", base2);
    }
    // A {"playerData"} change as the peer sends it before its reply.
    void change(const Value& members) { net.serverMessage(Value::object().set("playerData", members)); }
    void changeRole(const std::string& key, const Value& value) {
        change(Value::object().set("gRole", Value::object().set(key, value)));
    }

    // Follows a source of the last where-to-obtain dialog: its root window goes.
    void follow() {
        ASSERT_FALSE(found.empty());
        scene()->removeChildByTag(found.back().integer(2));
    }

    Ref<Scene> scene() { return rt().get<Director>().getRunningScene(); }
    int sent(int cmd) const { return net.sentCount(cmd); }
    Point hubButtons() { return hub->getNode("allBtnNd")->getPosition(); }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
    Value base2 = testkit::json(R"({"zhiye": 1, "qi": 5000, "huen": 3000, "xiulian": 5, "xiulianCD": ""})");
    std::vector<Args> found;
};

}  // namespace vek::meridiantest
