#pragma once
// The client as it ships, standing in the city, for the forge: every module of the load list
// on the scripted game connection, the shipped tables and string table, and a role that wears
// the shipped pieces 3101 .. 3801 at the levels and luck a test gives. The where-to-obtain
// dialog is recorded ("FindLayer").

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "forge/QhWindow.h"
#include "forge/QiangHuaLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/Scene.h"
#include "host/services/text/TextConversion.h"
#include "hub/MainUILayer.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::forgetest {

// A worn piece: level and luck; goods 0 leaves the slot empty, -1 gives no record at all.
struct Piece {
    int q = 0;
    int l = 0;
    int goods = 0;  // 0: the shipped piece of the slot (31n1 for slot n)
};

struct RoleFacts {
    std::array<Piece, 8> worn{};  // slots 1 .. 8
    int task = 1040;
    int taskState = 1;
    int money = 100000;
    int gold = 500;
    int level = 30;
    std::vector<std::pair<int, int>> bag = {{6001, 30}, {6002, 10}, {6101, 4}};
};

inline Value roleRecord(const RoleFacts& facts) {
    Value role = testkit::json(R"({"gBase": {"sign": 1040, "energy": 30},
                                   "gRole": {"lev": 30, "exp": 0, "head": 3, "bone": 2, "player": "hero.s1",
                                             "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
                                   "gPlayer": {"name": "hero", "sceneId": 6601}, "gOutKF": []})");
    role.update("gRole", [&](Value& r) { r.set("lev", facts.level); });
    role.update("gBase", [&](Value& b) {
        b.set("task", facts.task).set("taskState", facts.taskState).set("money", facts.money).set("gold", facts.gold);
    });
    Value equip = Value::object();
    for (int slot = 1; slot <= 8; ++slot) {
        const Piece& piece = facts.worn[static_cast<size_t>(slot - 1)];
        if (piece.goods < 0) continue;
        const int goods = piece.goods == 0 ? 3001 + 100 * slot : piece.goods;
        equip.set(std::to_string(slot), Value::object().set("i", goods).set("q", piece.q).set("j", 1).set("l", piece.l).set("y", slot == 4 ? 5 : 0));
    }
    role.set("equip", equip);
    Value bag = Value::array();
    for (const auto& [id, count] : facts.bag) bag.append(Value::object().set("i", id).set("c", count));
    role.set("bag", bag);
    return role;
}

inline std::string labelText(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : "<none>";
}

// Texts of the labels under a holder, in tree order.
inline std::vector<std::string> textsIn(const Ref<Node>& holder) { return holder ? testkit::EngineKit::texts(holder) : std::vector<std::string>{}; }

class ForgeWorld {
public:
    explicit ForgeWorld(const RoleFacts& facts = RoleFacts()) : net(testkit::shippedSettings()) {
        testkit::loadShippedClient(kit);
        registerOpener("FindLayer", [this](const Args& args) { found.push_back(args); });
        setRole(facts);
        hub = testkit::enterCity(kit);
    }

    void setRole(const RoleFacts& facts) { shareVekMgr().setPlayerData(PlayerData(roleRecord(facts))); }
    // A {"playerData"} change as the peer sends it before its reply.
    void change(const Value& members) { net.serverMessage(Value::object().set("playerData", members)); }
    // The role's worn pieces and bag as they stand after `facts`, sent as the server's change.
    void changeTo(const RoleFacts& facts) {
        const Value record = roleRecord(facts);
        change(Value::object().set("equip", record["equip"]).set("bag", record["bag"]).set("gBase", record["gBase"]));
    }

    // The window from the hub's equipment button, its enhancement tab.
    Ref<QhWindow> open() {
        hub->onEquip(Args());
        return getQhWindow();
    }
    Ref<QiangHuaLayer> tab() {
        Ref<QhWindow> window = getQhWindow();
        return window ? std::dynamic_pointer_cast<QiangHuaLayer>(window->getChildByTag(QhWindow::kEnhanceTabTag)) : nullptr;
    }

    Ref<Scene> scene() { return rt().get<Director>().getRunningScene(); }
    int sent(int cmd) const { return net.sentCount(cmd); }
    Point hubButtons() { return hub->getNode("allBtnNd")->getPosition(); }
    std::string text(const std::string& key) { return shareVekMgr().getStringFromKey(key); }
    static Value refusal(const std::string& text) { return Value::object().set("result", 1).set("desp", UTF8ToGB2312(text)); }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
    std::vector<Args> found;
};

}  // namespace vek::forgetest
