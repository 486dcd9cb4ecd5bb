#pragma once
// The comprehension screen and the school choice under test: a fresh engine and game manager
// on the scripted game connection, the real hub on its fixture tables, the martial-arts module
// and the recharge window's module, the goods and arts below, the book's string table and a
// server time of kNow. The quest tracker is not built yet, so its refresh is recorded.

#include <gtest/gtest.h>

#include <string>

#include "chong/ChongModule.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "host/services/text/TextConversion.h"
#include "hub/HubModule.h"
#include "hub/MainUILayer.h"
#include "peers/common/TimeText.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "wuxue/BookWorld.h"
#include "wuxue/CanWuLayer.h"
#include "wuxue/WuxueModule.h"

namespace vek::wuxuetest {

inline constexpr long long kNow = 1'800'000'000;

// Fragments 7301 (fist art 301) and 7311 (sword art 311); manuals 8301 (fist, quality 3),
// 8311 (sword, quality 2), 8312 (an unknown art); a medicine 5001; 6100 without an icon.
inline const char* kCanWuGoods = R"({
    "7301": {"n": "开山掌残页", "t": 33, "iconId": 7301},
    "7311": {"n": "青锋剑残页", "t": 33, "iconId": 7311},
    "8301": {"n": "开山掌秘籍", "t": 13, "iconId": 8301, "_kfId": 301},
    "8311": {"n": "青锋剑秘籍", "t": 13, "iconId": 8311, "_kfId": 311},
    "8312": {"n": "无名秘籍", "t": 13, "iconId": 8312, "_kfId": 999},
    "5001": {"n": "金创药", "t": 12, "iconId": 5001, "d": "战斗中使用", "s": 50},
    "6100": {"n": "境界石", "t": 20}})";
inline const char* kCanWuArts = R"({
    "301": {"_kfName": "开山掌", "_weaponType": 0, "quality": 3},
    "311": {"_kfName": "青锋剑", "_weaponType": 20, "quality": 2}})";
inline const char* kCanWuPrices = R"({"1": 10000, "2": 90000, "3": 100, "4": 900, "5": 300})";

class CanWuWorld {
public:
    explicit CanWuWorld(int vip = 2, int task = 1040) : net_(BookWorld::settings()) {
        kit_.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        kit_.runtime().put<HttpClient>(std::make_unique<ScriptedHttpClient>());
        shareMap().setDataDir(testkit::dataPath("hub"));
        shareMap().setTable("prop.data", testkit::json(kCanWuGoods));
        shareMap().setTable("out.data", testkit::json(kCanWuArts));
        shareMap().setTable("canWu.data", testkit::json(kCanWuPrices));
        shareVekMgr().setServerTime(kNow);
        setRole(task);
        setBlock(vip, kNow + 3600);
        registerHubModule();
        registerWuxueModule();
        registerChongModule();
        requirequl();
        registerOpener("TaskLayer.updateData", [this](const Args&) { ++trackerRefreshes_; });
        net_.notice("g.role");
        hub_ = getMainUI();
        kit_.step(0.01);
    }

    void setRole(int task) {
        Value role = testkit::json(R"({
            "gBase": {"money": 50000, "gold": 200, "energy": 60, "sign": 0, "taskState": 0},
            "gRole": {"lev": 30, "exp": 0, "head": 3, "player": "hero.s1",
                      "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
            "bag": [], "gOutKF": [], "nowFightFubenId": 10230})");
        role.update("gBase", [&](Value& base) { base.set("task", task); });
        shareVekMgr().setPlayerData(PlayerData(role));
    }
    // The "g.base2" block: VIP level, free time, featured goods.
    void setBlock(int vip, long long freeAt, int month = 0, Value day = Value()) {
        Value block = Value::object();
        block.set("vip", vip);
        block.set("canwuCD2", utcTimeText(freeAt));
        block.set("monthCanWuPropId", month);
        if (!day.isNull()) block.set("dayCanWuPropIds", day);
        GlobalData::getInstance().setBase2Data(block);
    }

    // The hub's comprehension button; the screen it opened.
    Ref<CanWuLayer> openFromHub() {
        hub_->onCanWu(Args());
        return testkit::EngineKit::findFirst<CanWuLayer>(kit_.scene());
    }

    // The answer to the last draw of `cmd`: {"result": 0, "canWuGoods": goods}.
    bool answerDraw(int cmd, const Value& goods) {
        Value reply = Value::object();
        reply.set("result", 0);
        reply.set("canWuGoods", goods);
        return net_.replyToLast(cmd, reply);
    }
    bool refuseDraw(int cmd, const std::string& despUtf8) {
        Value reply = Value::object();
        reply.set("result", 1);
        reply.set("desp", UTF8ToGB2312(despUtf8));
        return net_.replyToLast(cmd, reply);
    }

    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net_.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }
    int trackerRefreshes() const { return trackerRefreshes_; }
    Point hubButtons() { return hub_->getNode("allBtnNd")->getPosition(); }

    Ref<MainUILayer> hub() { return hub_; }
    testkit::EngineKit& kit() { return kit_; }
    testkit::NetKit& net() { return net_; }

private:
    testkit::EngineKit kit_;
    testkit::NetKit net_;
    Ref<MainUILayer> hub_;
    int trackerRefreshes_ = 0;
};

// A goods list of a draw reply from (goods id, count) pairs.
inline Value drawnGoods(std::initializer_list<std::pair<int, int>> goods) {
    Value list = Value::array();
    for (const auto& [id, num] : goods) list.append(Value::object().set("goodsId", id).set("num", num));
    return list;
}

}  // namespace vek::wuxuetest
