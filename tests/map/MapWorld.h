#pragma once
// A chapter map under test: a fresh engine and game manager, the shipped chapter maps and
// stage tables, the entry points, the stage window and the chapter map registered as the client
// registers them. The hub's button rows and its chapter-map slot are recorded (the map is
// "open" while `chapterMap` holds a node).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenModule.h"
#include "map/MapModule.h"
#include "map/TranscriptMap.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::maptest {

using testkit::json;

// The wanderer's progress: chapters 1 to 3 passed, at the first stage of chapter 4, elite
// progress in chapter 2.
inline Value mapRole(int quest = 1040, int questState = 0, int nowFight = 10310, int nowElite = 20120) {
    Value role = json(R"({"gRole": {"lev": 30, "head": 2, "player": "hero.s1"},
        "fuben": {"10030": {"star": 2}, "10060": {"star": 3}, "10120": {"star": 3}, "10240": {"star": 1},
                  "20030": {"star": 3, "fight": 1, "buy": 0}, "20120": {"star": 2, "fight": 2, "buy": 1}}})");
    role.set("gBase", json(R"({"sign": 0, "gold": 500, "energy": 60})"));
    role.update("gBase", [&](Value& base) {
        base.set("task", quest);
        base.set("taskState", questState);
    });
    role.set("nowFightFubenId", nowFight);
    role.set("nowJYFubenId", nowElite);
    return role;
}

struct Opened {
    std::string name;
    Args args;
};

class MapWorld {
public:
    MapWorld() {
        setRole(mapRole());
        registerEntryPointsModule();
        registerFubenModule();
        registerMapModule();
        requirequl();
        for (const char* name : {entryopen::HideAllBtn, entryopen::ShowAllBtn, entryopen::SetTranscriptMap}) {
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

    // A map opened as the hub opens one: through the opener, at z-order 0 with no tag.
    Ref<TranscriptMap> open(int stage) {
        if (!openScreen(entryopen::TranscriptMap, 0, kNoTag, stage)) return nullptr;
        return std::dynamic_pointer_cast<TranscriptMap>(chapterMap);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Opened& o : opened) out.push_back(o.name);
        return out;
    }

    testkit::EngineKit kit;
    std::vector<Opened> opened;
    Ref<Node> chapterMap;
};

}  // namespace vek::maptest
