#pragma once
// A martial-arts book under test: a fresh engine and game manager on the scripted game
// connection, the real hub on its fixture tables, the book's module, the art tables below and
// a school-1 role. The art detail window and the where-to-obtain dialog are not built yet, so
// their openers are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/MenuItemSprite.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/HubModule.h"
#include "hub/MainUILayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/KongfuUnstudyCell.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueModule.h"

namespace vek::wuxuetest {

// Fist arts 1xx, sword arts 2xx, blade art 301; fragments of art n are goods 8000 + n, its
// manual 9000 + n. Ultimates: 501 (fist, 101 + 102), 502 (sword, 201 + 202 + 103), 503 (blade).
inline const char* kArts = R"({
    "101": {"_kfName": "铁拳", "_weaponType": 0, "propId": 8101, "studyNum": 10, "book": 9101, "assemble": []},
    "102": {"_kfName": "流云手", "_weaponType": 0, "propId": 8102, "studyNum": 10, "book": 9102, "assemble": []},
    "103": {"_kfName": "碎石拳", "_weaponType": 0, "propId": 8103, "studyNum": 5, "book": 9103, "assemble": []},
    "201": {"_kfName": "青锋剑", "_weaponType": 20, "propId": 8201, "studyNum": 10, "book": 9201, "assemble": []},
    "202": {"_kfName": "追风剑", "_weaponType": 20, "propId": 8202, "studyNum": 8, "book": 9202, "assemble": []},
    "203": {"_kfName": "落英剑", "_weaponType": 20, "propId": 8203, "studyNum": 10, "book": 9203, "assemble": []},
    "301": {"_kfName": "断水刀", "_weaponType": 21, "propId": 8301, "studyNum": 10, "book": 9301, "assemble": []},
    "501": {"_kfName": "开山流云", "_weaponType": 0, "propId": 8501, "studyNum": 20, "book": 9501, "assemble": [101, 102]},
    "502": {"_kfName": "三才剑阵", "_weaponType": 20, "propId": 8502, "studyNum": 20, "book": 9502,
            "assemble": [201, 202, 103]},
    "503": {"_kfName": "刀剑合一", "_weaponType": 21, "propId": 8503, "studyNum": 20, "assemble": [301, 101]}})";
inline const char* kCatalogue = "[101, 102, 103, 201, 202, 203, 301, 501, 502, 503]";

struct Learned {
    int id, tier, level;
};

// The role: quest 1040; learned arts as given; fragments: 4 of 102, 2 of 103 (and its manual),
// 8 of 202 (exactly enough).
inline Value bookRole(const std::vector<Learned>& learned, int task = 1040) {
    Value role = testkit::json(R"({
        "gBase": {"money": 1000, "gold": 20, "energy": 60, "sign": 0, "taskState": 0},
        "gRole": {"lev": 30, "exp": 0, "head": 3, "player": "hero.s1",
                  "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "bag": [{"i": 8102, "c": 4}, {"i": 8103, "c": 2}, {"i": 9103, "c": 1}, {"i": 8202, "c": 8}],
        "nowFightFubenId": 10230})");
    role.update("gBase", [&](Value& base) { base.set("task", task); });
    Value arts = Value::array();
    for (const Learned& l : learned) {
        Value art = Value::object();
        art.set("_id", l.id);
        art.set("_bigLev", l.tier);
        art.set("_lev", l.level);
        arts.append(art);
    }
    role.set("gOutKF", arts);
    return role;
}

// 101 tier 2 level 3, 201 tier 3, 301 tier 1 (a blade art the school does not show).
inline std::vector<Learned> defaultArts() { return {{101, 2, 3}, {201, 3, 1}, {301, 1, 0}}; }

struct Opened {
    std::string name;
    Args args;
};

class BookWorld {
public:
    explicit BookWorld(const std::vector<Learned>& learned = defaultArts(), int school = 1, int task = 1040)
        : net_(settings()) {
        kit_.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        kit_.runtime().put<HttpClient>(std::make_unique<ScriptedHttpClient>());
        shareMap().setDataDir(testkit::dataPath("hub"));
        shareMap().setTable("out.data", testkit::json(kArts));
        shareMap().setTable("tujian.data", testkit::json(kCatalogue));
        setRole(learned, task);
        setSchool(school);
        registerHubModule();
        registerWuxueModule();
        requirequl();
        for (const char* name : {"WuxueInfo", "FindLayer"}) {
            std::string opener = name;
            registerOpener(opener, [this, opener](const Args& args) { opened_.push_back({opener, args}); });
        }
        net_.notice("g.role");
        hub_ = getMainUI();
        kit_.step(0.01);
    }

    static Settings settings() {
        Settings s = testkit::NetKit::scriptedSettings();
        s.stringTableFile = testkit::dataPath("wuxue/string.data");
        return s;
    }

    void setRole(const std::vector<Learned>& learned, int task = 1040) {
        shareVekMgr().setPlayerData(PlayerData(bookRole(learned, task)));
    }
    void setSchool(int school) { GlobalData::getInstance().getBase2Data().zhiye = school; }

    // The hub's martial-arts button, then every row staged.
    Ref<WuxueLayer> openFromHub() {
        hub_->onWuXue(Args());
        Ref<WuxueLayer> book = getWuXueLayer();
        kit_.stepFor(2.0);
        return book;
    }

    // The row item of an art on the arts page; null when none.
    Ref<MenuItemSprite> artRow(const WuxueLayer& book, int artId) const {
        return book.quanMenu ? std::dynamic_pointer_cast<MenuItemSprite>(book.quanMenu->getChildByTag(artId)) : nullptr;
    }
    bool isLearnedRow(const WuxueLayer& book, int artId) const { return book.learnedRow(artId) != nullptr; }
    bool isUnlearnedRow(const WuxueLayer& book, int artId) const {
        Ref<MenuItemSprite> item = artRow(book, artId);
        return item && std::dynamic_pointer_cast<KongfuUnstudyCell>(item->getNormalImage());
    }

    // The server's answer to 256 as the peer sends it: the player-data change, then the reply.
    void answerStudy(int artId, const Value& newArts, const Value& bag) {
        Value change = Value::object();
        change.set("gOutKF", newArts);
        change.set("bag", bag);
        Value message = Value::object();
        message.set("playerData", change);
        net_.serverMessage(message);
        Value reply = Value::object();
        reply.set("result", 0);
        reply.set("kfId", artId);
        ASSERT_TRUE(net_.replyToLast(WuxueLayer::STUDY_SKILL_CMD, reply));
    }

    const std::vector<Opened>& opened() const { return opened_; }
    int sent(int cmd) const {
        int n = 0;
        for (const Value& request : net_.requests()) n += request["cmd"].asInt() == cmd ? 1 : 0;
        return n;
    }

    Ref<MainUILayer> hub() { return hub_; }
    testkit::EngineKit& kit() { return kit_; }
    testkit::NetKit& net() { return net_; }

private:
    testkit::EngineKit kit_;
    testkit::NetKit net_;
    Ref<MainUILayer> hub_;
    std::vector<Opened> opened_;
};

}  // namespace vek::wuxuetest
