#pragma once
// The world map and routing with the real hub: a hub world whose tables are the hub fixture's
// beside the shipped stage, quest and city-place tables, the shipped world map, the entry
// points, the stage window, the maps, routing and the quest screens loaded as the client loads
// them, and the player standing in a chosen city.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryPoints.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "fuben/FubenModule.h"
#include "host/base/DataTable.h"
#include "hub/HubWorld.h"
#include "hub/MainUILayer.h"
#include "map/MapModule.h"
#include "map/TranscriptMap.h"
#include "map/WorldMap.h"
#include "task/TaskModule.h"

namespace vek::maptest {

class TravelWorld {
public:
    explicit TravelWorld(int quest = 1031, int city = 6601) : world(quest, 0, 30) {
        for (const char* table : {"fuben.data", "fubenp.data", "fubenjy.data", "role.data", "task.data",
                                  TaskTrace::kPlacesTable}) {
            shareMap().setTable(table, readDataTable(std::string(VEK_RESOURCE_DIR) + "/data", table).table);
        }
        world.player().nowFightFubenId = 10310;
        Value place = Value::object();
        place.set("sceneId", city);
        world.player().gPlayer = place;
        registerEntryPointsModule();
        registerFubenModule();
        registerMapModule();
        registerTaskModule();
        requirequl();
        CityScene::getCityScene().setSceneId(city);
        hub = world.enterCity();
    }

    Ref<WorldMap> worldMap() const { return std::dynamic_pointer_cast<WorldMap>(hub->_map); }
    Ref<TranscriptMap> chapterMap() const { return std::dynamic_pointer_cast<TranscriptMap>(hub->_transcriptMap); }
    Point buttonsAt() const { return hub->getNode("allBtnNd")->getPosition(); }
    testkit::EngineKit& kit() { return world.kit(); }
    testkit::NetKit& net() { return world.net(); }

    // Requests of a command sent so far.
    std::vector<Value> sent(int cmd) {
        std::vector<Value> out;
        for (const Value& r : world.net().requests()) {
            if (r["cmd"].asInt(0) == cmd) out.push_back(r);
        }
        return out;
    }

    hubtest::HubWorld world;
    Ref<MainUILayer> hub;
};

}  // namespace vek::maptest
