/*
 * Sends a trace request either to the host's TaskTrace or through the world map, depending on
 * whether the target city is the scene the player is in. traceTranscript finds the city through
 * the chapter table, so init must run first; without it, stages other than the two door stages are
 * refused. traceNPC is given its city and needs no table. Both share the helpers that close the
 * maps in the way and fetch or open the world map.
 */
#include "map/Trace.h"

#include <string>

#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "host/base/Log.h"
#include "map/TranscriptMap.h"
#include "map/TranscriptRules.h"
#include "map/WorldMap.h"

namespace vek {

namespace {

constexpr int kWorldMapZOrder = 11;

bool isDoorStage(int stageId) { return stageId == 10470 || stageId == 10480; }

Ref<WorldMap> openWorldMap() { return std::dynamic_pointer_cast<WorldMap>(hubWorldMap()); }

void closeWorldMap() {
    if (Ref<WorldMap> map = openWorldMap()) map->onExit();
}

void closeChapterMap() {
    if (auto map = std::dynamic_pointer_cast<TranscriptMap>(hubTranscriptMap())) map->closeForRouting();
}

// The open world map, or a new one opened over the hub as the hub opens it.
Ref<WorldMap> worldMapForRoute() {
    if (Ref<WorldMap> map = openWorldMap()) return map;
    openScreen(entryopen::HideAllBtn);
    // The hub's buttons were hidden just before, so a failed opening must show them again; the
    // null result makes the callers skip the travel step.
    if (!openScreen(entryopen::WorldMap, kWorldMapZOrder, kNoTag)) {
        openScreen(entryopen::ShowAllBtn);
        return nullptr;
    }
    return openWorldMap();
}

}  // namespace

std::shared_ptr<Trace> Trace::new_() { return std::make_shared<Trace>(); }

void Trace::init() {
    chapterOfCity_.clear();
    for (int chapter = 1; chapter <= 10; ++chapter) {
        if (const std::optional<int> city = defaultChapterCity(chapter)) chapterOfCity_[chapter] = *city;
    }
}

std::optional<int> Trace::getCity(int chapter) const {
    auto it = chapterOfCity_.find(chapter);
    if (it == chapterOfCity_.end()) return std::nullopt;
    return it->second;
}

void Trace::traceTranscript(int stageId) {
    TaskTrace& tracer = TaskTrace::getInstance();
    if (isDoorStage(stageId)) {
        tracer.traceDoor();
        return;
    }
    // An elite id is looked up under its normal id. A stage without a summary gives chapter 0,
    // which has no city, and is refused below.
    const int chapter =
        shareMap().getNormalFubenFromKey(std::to_string(transcript::normalIdOf(stageId)))["fset"].asInt(0);
    const std::optional<int> target = getCity(chapter);
    if (!target) {
        logWarn("trace: stage " + std::to_string(stageId) + " lies in chapter " + std::to_string(chapter) +
                ", which no city holds; nothing is routed");
        return;
    }
    if (*target == CityScene::getCityScene().getSceneId()) {
        closeWorldMap();
        // An open chapter map stays open and no door walk starts; without one the walk begins at
        // once.
        if (!hubTranscriptMap()) tracer.traceDoor();
        return;
    }
    // Must come before worldMapForRoute: closing the chapter map shows the hub's buttons, and
    // opening the world map hides them again.
    closeChapterMap();
    if (Ref<WorldMap> map = worldMapForRoute()) map->goToTranscript(*target, stageId);
}

void Trace::traceNPC(int cityId, int /*npcId: the host traces its own target*/) {
    if (cityId == CityScene::getCityScene().getSceneId()) {
        closeWorldMap();
        closeChapterMap();
        TaskTrace::getInstance().traceNpc();
        return;
    }
    closeChapterMap();
    if (Ref<WorldMap> map = worldMapForRoute()) map->goToCity(Args::of(cityId));
}

}  // namespace vek
