#pragma once
// A bag-and-character window under test: a fresh engine and game manager on the scripted game
// connection, the real hub and the martial-arts module (whose learned-art pop-up the window
// shows), the items module, the small tables below and a role that carries them. The
// where-to-obtain dialog's opener is recorded (the dialog's own tests open the real one).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Label.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/HubModule.h"
#include "hub/MainUILayer.h"
#include "package/GoodsCell.h"
#include "package/GoodsInfo.h"
#include "package/PackageAttribute.h"
#include "package/PackageLayer.h"
#include "package/PackageModule.h"
#include "package/SaleLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "wuxue/WuxueModule.h"

namespace vek::bagtest {

// Medicine 5001, 5002; fragment 7311 (type 33, fragment look); fragment-typed goods 6500
// outside the fragment ids; manual 8313; material 6001; food 4001; a goods without a picture
// 9990. Worn pieces 31n1 for slot n, the weapon's next tier 3102.
inline const char* kGoods = R"({
    "5001": {"n": "金创药", "t": 12, "iconId": 5001, "d": "战斗中使用", "s": 50, "jie": 1},
    "5002": {"n": "回气丹", "t": 12, "iconId": 5002, "d": "战斗中使用", "s": 60, "jie": 1},
    "7311": {"n": "青锋剑残页", "t": 33, "iconId": 7311, "d": "集齐可合成", "s": 5, "jie": 1},
    "6500": {"n": "奇石", "t": 33, "iconId": 6500, "d": "", "s": 1, "jie": 1},
    "8313": {"n": "追风剑秘籍", "t": 13, "iconId": 8313, "d": "可学会追风剑", "s": 80, "jie": 2},
    "6001": {"n": "玄铁", "t": 14, "iconId": 6001, "d": "强化装备的材料", "s": 20, "jie": 1},
    "4001": {"n": "包子", "t": 16, "iconId": 4001, "d": "充饥", "s": 3},
    "9990": {"n": "无图", "t": 14, "d": "", "s": 1},
    "3101": {"n": "青钢剑", "t": 1, "iconId": 3101, "d": "剑", "s": 100, "jie": 3, "nextId": 3102,
             "attr": [40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    "3102": {"n": "寒光剑", "t": 1, "iconId": 3102, "d": "剑", "s": 200, "jie": 4,
             "attr": [60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    "3121": {"n": "护腕", "t": 2, "iconId": 3121, "d": "腕", "s": 100,
             "attr": [0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0]},
    "3131": {"n": "布帽", "t": 3, "iconId": 3131, "d": "帽", "s": 100, "jie": 1,
             "attr": [0, 0, 0, 10, 50, 0, 0, 0, 0, 0, 0, 0]},
    "3141": {"n": "锦衣", "t": 4, "iconId": 3141, "d": "衣", "s": 100, "jie": 5,
             "attr": [0, 0, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0]},
    "3151": {"n": "长裤", "t": 5, "iconId": 3151, "d": "裤", "s": 100, "jie": 7, "attr": [0, 0, 15]},
    "3161": {"n": "布履", "t": 6, "iconId": 3161, "d": "鞋", "s": 100, "jie": 9,
             "attr": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8]},
    "3171": {"n": "玉佩", "t": 7, "iconId": 3171, "d": "项链", "s": 100, "jie": 2,
             "attr": [0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0]},
    "3181": {"n": "铁戒", "t": 8, "iconId": 3181, "d": "戒", "s": 100, "jie": 10,
             "attr": [0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0]}})";

// pinjie[q][tier - 1] = 10 × q × tier; factors 1.25 for weapons, 1 for the rest.
inline Value gradeTable() {
    Value table = Value::array();
    for (int q = 0; q <= 15; ++q) {
        Value row = Value::array();
        for (int tier = 1; tier <= 9; ++tier) row.append(10 * q * tier);
        table.append(row);
    }
    return table;
}

inline const char* kLevels = R"([
    {"health": 600, "speed": 100, "waiGong": 40, "waiFang": 20, "neiGong": 30, "neiFang": 20,
     "mingZhong": 60, "yMingZhong": 2, "shanBi": 20, "yShanBi": 0, "baoJi": 15, "yBaoJi": 0,
     "shouHu": 15, "yShouHu": 0, "poFang": 10, "yPoFang": 0, "geDang": 20, "yGeDang": 1},
    {"health": 700, "speed": 102, "waiGong": 50, "waiFang": 25, "neiGong": 37, "neiFang": 24,
     "mingZhong": 63, "yMingZhong": 2, "shanBi": 22, "yShanBi": 0, "baoJi": 17, "yBaoJi": 0,
     "shouHu": 17, "yShouHu": 0, "poFang": 12, "yPoFang": 0, "geDang": 22, "yGeDang": 1}])";
// Meridian level 1 gives every meridian m the value 10 × (m + 1); realm level 1 raises by 50%.
inline const char* kMeridians = R"([{"attr": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"attr": [10, 20, 30, 40, 50, 60, 70, 80, 90]}, {"attr": [20, 40, 60, 80, 100, 120, 140, 160, 180]}])";
inline const char* kRealms = R"([{"raise": 0}, {"raise": 5000}])";
inline const char* kInner = R"([{"InternalForce": 50, "speed": 2}, {"InternalForce": 100, "speed": 3}])";
inline const char* kWholeBody = R"({"5": {"health": 300, "waiGong": 30, "waiFang": 20, "neiGong": 30, "neiFang": 20},
    "10": {"health": 800, "waiGong": 80, "waiFang": 50, "neiGong": 80, "neiFang": 50},
    "15": {"health": 1500, "waiGong": 150, "waiFang": 100, "neiGong": 150, "neiFang": 100}})";

struct Bag {
    int i, c;
};

// Level 2, no faction, nothing worn unless given.
inline Value bagRole(const std::vector<Bag>& bag) {
    Value role = testkit::json(R"({
        "gBase": {"task": 1040, "taskState": 0, "money": 1000, "gold": 20, "energy": 60, "sign": 0},
        "gRole": {"lev": 2, "exp": 150, "head": 3, "bone": 2, "player": "", "guild": "",
                  "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "nowFightFubenId": 10230})");
    Value entries = Value::array();
    for (const Bag& b : bag) {
        Value entry = Value::object();
        entry.set("i", b.i);
        entry.set("c", b.c);
        entries.append(entry);
    }
    role.set("bag", entries);
    role.update("gRole", [](Value& r) { r.set("player", UtilTools::UTF8ToGB2312("侠客.s1")); });
    return role;
}

// Every kind of goods once: medicine (two), fragments (two), manual, material, food, no picture.
inline std::vector<Bag> mixedBag() {
    return {{5001, 5}, {7311, 3}, {8313, 1}, {6001, 20}, {5002, 2}, {4001, 4}, {6500, 7}, {9990, 1}};
}

// Worn piece 31n1 in slot n at level q.
inline Value wornAt(const std::vector<std::pair<int, int>>& slotLevels, int dye = 0) {
    Value equip = Value::object();
    for (const auto& [slot, q] : slotLevels) {
        Value piece = Value::object();
        piece.set("i", slot == 1 ? 3101 : 3101 + 10 * slot);
        piece.set("q", q);
        piece.set("j", 1);
        piece.set("l", 0);
        piece.set("y", slot == 4 ? dye : 0);
        equip.set(std::to_string(slot), piece);
    }
    return equip;
}

struct Opened {
    std::string name;
    Args args;
};

class BagWorld {
public:
    explicit BagWorld(Value role = bagRole(mixedBag())) : net_(settings()) {
        kit_.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        kit_.runtime().put<HttpClient>(std::make_unique<ScriptedHttpClient>());
        DataMap& data = shareMap();
        data.setDataDir(testkit::dataPath("hub"));
        data.setTable("prop.data", testkit::json(kGoods));
        data.setTable("pinjie.data", gradeTable());
        data.setTable("xiaoguo.data", testkit::json(R"({"1": 1.25, "2": 1, "3": 1, "4": 1, "5": 1, "6": 1, "7": 1, "8": 1})"));
        data.setTable("renwujichu.data", testkit::json(kLevels));
        data.setTable("jingmai.data", testkit::json(kMeridians));
        data.setTable("jingjie.data", testkit::json(kRealms));
        data.setTable("xinfa.data", testkit::json(kInner));
        data.setTable("quanShenQh.data", testkit::json(kWholeBody));
        data.setTable("exp.data", testkit::json("[100, 400, 900]"));
        setRole(std::move(role));
        registerHubModule();
        registerWuxueModule();
        registerPackageModule();
        requirequl();
        registerOpener("FindLayer", [this](const Args& args) { opened_.push_back({"FindLayer", args}); });
        net_.notice("g.role");
        hub_ = getMainUI();
        kit_.step(0.01);
    }

    static Settings settings() {
        Settings s = testkit::NetKit::scriptedSettings();
        s.stringTableFile = testkit::dataPath("package/string.data");
        return s;
    }

    void setRole(Value role) { shareVekMgr().setPlayerData(PlayerData(role)); }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }

    // The window from the hub's character button (or the portrait), every cell loaded.
    Ref<PackageAttribute> open(bool portrait = false, double settle = 1.0) {
        if (portrait) {
            hub_->onPersonHead(Args());
        } else {
            hub_->onPerson(Args());
        }
        Ref<PackageAttribute> window = std::dynamic_pointer_cast<PackageAttribute>(kit_.scene()->getChildByTag(400));
        kit_.stepFor(settle);
        return window;
    }

    // Taps grid entry `index` of the bag tab as the player does, and lets the pop-in end.
    void tapCell(PackageLayer& bag, int index, double settle = 0.3) {
        Ref<Node> entry = bag.gridMenu() ? bag.gridMenu()->getChildByTag(index) : nullptr;
        ASSERT_TRUE(entry) << index;
        kit_.tapNode(*entry);
        kit_.stepFor(settle);
    }

    // The server's answer as the peer sends it: the player-data change, then the reply.
    void answer(int cmd, const std::vector<Bag>& bagAfter, Value reply) {
        Value message = Value::object();
        message.set("playerData", Value::object().set("bag", bagRole(bagAfter)["bag"]));
        net_.serverMessage(message);
        ASSERT_TRUE(net_.replyToLast(cmd, std::move(reply)));
    }

    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net_.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }

    const std::vector<Opened>& opened() const { return opened_; }
    Ref<MainUILayer> hub() { return hub_; }
    testkit::EngineKit& kit() { return kit_; }
    testkit::NetKit& net() { return net_; }

private:
    testkit::EngineKit kit_;
    testkit::NetKit net_;
    Ref<MainUILayer> hub_;
    std::vector<Opened> opened_;
};

inline std::string textOf(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : "<none>";
}

}  // namespace vek::bagtest
