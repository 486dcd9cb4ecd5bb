#pragma once
// The where-to-obtain lists in the client as it ships: every module of the load list on the
// scripted game connection, the shipped tables with a small "propTrace.data" of the cases
// below, and a sword-school role of quest 1040 in its first city that has reached stage 10310
// and elite stage 20030 (fought twice today). The hub's entry points the lists call are
// recorded in order and then run on the real hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/MainUILayer.h"
#include "package/FindCells.h"
#include "package/FindLayer.h"
#include "package/GoodsInfo.h"
#include "package/PackageAttribute.h"
#include "package/PackageLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::findtest {

// 6001 (tools shop): A 10400 locked, B 10100 reached, C 20060 locked elite, D 20030 reached
// elite. 6201 (tools shop): three reached stages. 3101 (no shop): two reached stages. 8314 a
// manual and 7311 a fragment without stage entries. Blade entries for 6001: one stage.
inline const char* kTrace = R"({
    "6001": {"20": [{"fid": 10400, "setName": "铁剑门", "name": "铁剑门·40", "strong": 0},
                    {"fid": 10100, "setName": "青石镇外", "name": "青石镇外·10", "strong": 0},
                    {"fid": 20060, "setName": "青石镇外", "name": "青石镇外精英", "strong": 1},
                    {"fid": 20030, "setName": "青石镇外", "name": "青石镇外精英", "strong": 1}],
             "21": [{"fid": 10500, "setName": "苍龙岭", "name": "苍龙岭·50", "strong": 0}]},
    "6201": {"20": [{"fid": 10010, "setName": "青石镇外", "name": "一", "strong": 0},
                    {"fid": 10020, "setName": "青石镇外", "name": "二", "strong": 0},
                    {"fid": 10030, "setName": "青石镇外", "name": "三", "strong": 0}]},
    "3101": {"20": [{"fid": 10010, "setName": "青石镇外", "name": "一", "strong": 0},
                    {"fid": 20010, "setName": "青石镇外", "name": "精英一", "strong": 1}]}})";

struct Role {
    int task = 1040;
    int nowFight = 10310;
    int nowElite = 20030;
    int school = 1;
};

class FindWorld {
public:
    explicit FindWorld(const Role& role = Role()) : net(shippedSettings()) {
        kit.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        loadAllModules();
        shareMap().setTable("propTrace.data", testkit::json(kTrace));
        for (const char* name : {"MainUILayer.showAllBtn", "MainUILayer.hideAllBtn", "MainUILayer.onCanWu"}) {
            const std::string entry = name;
            registerOpener(entry, [this, entry](const Args&) {
                hubCalls.push_back(entry);
                if (entry == "MainUILayer.showAllBtn") hub->showAllBtn();
                if (entry == "MainUILayer.hideAllBtn") hub->hideAllBtn();
                if (entry == "MainUILayer.onCanWu") hub->onCanWu();
            });
        }
        setRole(role);
        net.push("g.base2", Value::object().set("zhiye", role.school));
        corehost::CityScene::firstToScene();
        TaskTrace::getInstance().isTraceFuben = false;
        hub = getMainUI();
        kit.step(0.01);
    }

    static Settings shippedSettings() {
        Settings settings = testkit::NetKit::scriptedSettings();
        settings.stringTableFile.clear();
        return settings;
    }

    void setRole(const Role& role) {
        Value record = testkit::json(R"({"gBase": {"sign": 1040, "taskState": 0, "money": 500, "gold": 100, "energy": 30},
            "gRole": {"lev": 30, "exp": 0, "head": 3, "player": "hero.s1"},
            "gPlayer": {"name": "hero", "sceneId": 6601},
            "fuben": {"20030": {"star": 2, "fight": 2, "buy": 0}, "20010": {"star": 3, "fight": 0, "buy": 0}},
            "bag": [{"i": 6001, "c": 25}, {"i": 6201, "c": 9}, {"i": 3101, "c": 1}, {"i": 8314, "c": 1},
                    {"i": 7311, "c": 7}, {"i": 5001, "c": 16}]})");
        record.update("gBase", [&](Value& b) { b.set("task", role.task); });
        record.set("nowFightFubenId", role.nowFight);
        record.set("nowJYFubenId", role.nowElite);
        shareVekMgr().setPlayerData(PlayerData(record));
    }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }
    Ref<Scene> scene() { return kit.scene(); }

    // A root window standing in for an opener's screen: a node under `tag` on the running scene
    // holding the node the list is added to at `at`.
    Ref<Node> rootWindow(int tag, Point at) {
        Ref<Node> window = Node::create();
        scene()->addChild(window, 11, tag);
        Ref<Node> holder = Node::create();
        holder->setPosition(at);
        window->addChild(holder);
        return holder;
    }

    // The dialog opened through its opener under `parent`.
    Ref<FindLayer> openDialog(const Ref<Node>& parent, int sceneTag, int goodsId) {
        EXPECT_TRUE(openScreen("FindLayer", parent, sceneTag, goodsId, player().getGoodsNumFromBag(goodsId), false));
        return testkit::EngineKit::findFirst<FindLayer>(parent);
    }

    // The bag window from the hub's character button, the goods selected and onGet pressed.
    Ref<FindLayer> openFromBag(int goodsId) {
        hub->onPerson(Args());
        kit.stepFor(1.0);
        auto window = std::dynamic_pointer_cast<PackageAttribute>(scene()->getChildByTag(400));
        if (!window) return nullptr;
        Ref<PackageLayer> bag = testkit::EngineKit::findFirst<PackageLayer>(window);
        if (!bag || !bag->gridMenu()) return nullptr;
        for (size_t i = 0; i < bag->typeTable.size(); ++i) {
            if (bag->typeTable[i] != goodsId) continue;
            kit.tapNode(*bag->gridMenu()->getChildByTag(static_cast<int>(i)));
            kit.stepFor(0.5);
            break;
        }
        Ref<GoodsInfo> panel = bag->itemPanel();
        if (!panel || panel->goodsId() != goodsId) return nullptr;
        kit.press(*panel, "onGet");
        return testkit::EngineKit::findFirst<FindLayer>(panel);
    }

    // Scrolls a list to its end, where its last rows show.
    template <class List>
    static void scrollToEnd(const List& list) {
        list.list().view->setContentOffset({0, 0});
    }
    // A real tap on row `tag` (9999 the first row).
    template <class List>
    void tapRow(const List& list, int tag) {
        Ref<Node> item = list.list().menu ? list.list().menu->getChildByTag(tag) : nullptr;
        ASSERT_TRUE(item) << tag;
        kit.tapNode(*item);
    }
    template <class List>
    static Ref<FubenCell> stageCell(const List& list, int tag) {
        Ref<Node> item = list.list().menu ? list.list().menu->getChildByTag(tag) : nullptr;
        return item ? testkit::EngineKit::findFirst<FubenCell>(item) : nullptr;
    }

    Point hubButtons() { return hub->getNode("allBtnNd")->getPosition(); }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<MainUILayer> hub;
    std::vector<std::string> hubCalls;
};

inline std::string memberText(LayoutScreen& screen, const std::string& member) {
    auto label = std::dynamic_pointer_cast<Label>(screen.getNode(member));
    return label ? label->getString() : "<none>";
}
inline bool memberShown(LayoutScreen& screen, const std::string& member) {
    Ref<Node> node = screen.getNode(member);
    return node && node->isVisible();
}

}  // namespace vek::findtest
