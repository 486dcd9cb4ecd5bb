#pragma once
// A stage window under test: a fresh engine and game manager on the scripted game connection,
// the entry points, the fight preparation and the dungeon screens registered as the client
// registers them, small stage tables and a role with tickets. The hub's button rows, its
// chapter-map slot, its VIP page, the energy purchase and the login road are not part of this
// world: their openers are recorded (the chapter map is "open" while `chapterMap` holds a node).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepModule.h"
#include "fuben/FubenILayer.h"
#include "fuben/FubenILayerB.h"
#include "fuben/FubenModule.h"
#include "fuben/FubenWLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::fubentest {

using testkit::json;

// Stage 10120 (a big one, two enemies) and its elite twin 20120 (one enemy); stage 10130 with
// three enemies. Goods 6001 and 6002 plain, 7311 a fragment.
inline const char* kSummaries = R"({"10120": {"fset": 2, "times": 3, "setName": "落霞山"},
    "10130": {"fset": 2, "times": 1, "setName": "落霞山"}})";
inline const char* kStages = R"({
    "10120": {"n": "落霞山·12", "desp": "击败山贼头目", "npcs": [109, 110], "moneyMin": 200, "fightId": 7,
              "falls": {"20": [{"prop": 6001}, {"prop": 7311}, {"prop": 6002}], "21": []}},
    "10130": {"n": "落霞山·13", "desp": "三人", "npcs": [107, 108, 110], "moneyMin": 250, "fightId": 8,
              "falls": {"20": [{"prop": 6001}], "21": [{"prop": 6002}]}}})";
inline const char* kEliteStages = R"({
    "20120": {"n": "落霞山精英", "desp": "精英挑战", "npcs": [110], "moneyMin": 600,
              "falls": {"20": [{"prop": 6002}], "21": []}}})";
inline const char* kRoles = R"({
    "107": {"head": 3, "lev": 12, "player": "喽啰", "kf": [301]},
    "108": {"head": 4, "lev": 13, "player": "山贼", "kf": [302, 301]},
    "109": {"head": 5, "lev": 14, "player": "刀客", "kf": []},
    "110": {"head": 6, "lev": 15, "player": "头目", "kf": [301, 302, 303, 304, 305, 306, 307]}})";
inline const char* kArts = R"({"301": {"_id": 301, "_kfName": "一"}, "302": {"_id": 302, "_kfName": "二"},
    "303": {"_id": 303, "_kfName": "三"}, "304": {"_id": 304, "_kfName": "四"}, "305": {"_id": 305, "_kfName": "五"},
    "306": {"_id": 306, "_kfName": "六"}, "307": {"_id": 307, "_kfName": "七"}})";
inline const char* kGoods = R"({"6001": {"n": "玄铁", "iconId": 61, "imgId": 1}, "6002": {"n": "精钢", "iconId": 62},
    "7311": {"n": "残页", "iconId": 73}, "2009": {"n": "扫荡券", "iconId": 29}})";
inline const char* kEnergyCost = R"({"1": 20, "2": 40, "3": 60})";

inline Value stageRole(int tickets) {
    Value role = json(R"({"gBase": {"task": 1040, "taskState": 1, "sign": 0, "gold": 500, "energy": 60},
        "gRole": {"lev": 30, "head": 2, "player": "hero.s1"}, "nowFightFubenId": 10310, "nowJYFubenId": 20120,
        "fuben": {"10120": {"star": 3, "fight": 0, "buy": 0}, "20120": {"star": 3, "fight": 1, "buy": 0}}})");
    Value bag = Value::array();
    if (tickets > 0) bag.append(json(R"({"i": 2009, "c": )" + std::to_string(tickets) + "}"));
    role.set("bag", bag);
    return role;
}

struct Opened {
    std::string name;
    Args args;
};

class StageWorld {
public:
    explicit StageWorld(int tickets = 15) {
        shareMap().setTable("fuben.data", json(kSummaries));
        shareMap().setTable("fubenp.data", json(kStages));
        shareMap().setTable("fubenjy.data", json(kEliteStages));
        shareMap().setTable("role.data", json(kRoles));
        shareMap().setTable("out.data", json(kArts));
        shareMap().setTable("prop.data", json(kGoods));
        shareMap().setTable("energycost.data", json(kEnergyCost));
        setRole(stageRole(tickets));
        registerEntryPointsModule();
        registerFightPrepModule();
        registerFubenModule();
        requirequl();
        for (const char* name : {entryopen::HideAllBtn, entryopen::ShowAllBtn, entryopen::OnChongSpecial,
                                 entryopen::CloseTranscriptMap, entryopen::SetTranscriptMap, "BuyEnergyLayer",
                                 "backToLogin", "backToServerList"}) {
            std::string opener = name;
            registerOpener(opener, [this, opener](const Args& args) {
                opened.push_back({opener, args});
                if (opener == entryopen::SetTranscriptMap) chapterMap = args.as<Node>(1);
            });
        }
        registerOpener(entryopen::GetTranscriptMap, [this](const Args& args) {
            if (auto answer = args.as<OpenerAnswer>(1)) answer->node = chapterMap;
        });
    }

    void setRole(const Value& role) { shareVekMgr().setPlayerData(PlayerData(role)); }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }

    // A window as the chapter map opens it (mode 1 normal, 2 elite), on the running scene.
    Ref<FubenWLayer> openWindow(int fid, int mode, int star = 3, int jingStar = 3, int fightCount = 1,
                                int buyCount = 0) {
        Ref<FubenWLayer> window = FubenWLayer::create();
        window->setFubenData(fid, star, 1, jingStar, fightCount, buyCount);
        window->init(mode);
        kit.scene()->addChild(window, 101);
        return window;
    }
    Ref<FubenILayer> normalPanel(int fid = 10120, int star = 3) { return openWindow(fid, 1, star)->normalPanel(); }
    Ref<FubenILayerB> elitePanel(int jingStar = 3, int fightCount = 1, int buyCount = 0) {
        return std::dynamic_pointer_cast<FubenILayerB>(
            openWindow(10120, 2, 3, jingStar, fightCount, buyCount)->elitePanel());
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Opened& o : opened) out.push_back(o.name);
        return out;
    }
    const Opened* find(const std::string& name) const {
        for (const Opened& o : opened) {
            if (o.name == name) return &o;
        }
        return nullptr;
    }
    // A change of the role as the server sends it before a reply.
    void playerChange(const std::string& change) { net.serverMessage(json(R"({"playerData": )" + change + "}")); }

    testkit::EngineKit kit;
    testkit::NetKit net;
    std::vector<Opened> opened;
    Ref<Node> chapterMap;
};

}  // namespace vek::fubentest
