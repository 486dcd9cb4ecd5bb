/*
 * Connects the map screens and route tracing to openers that other modules call by name. Opening a
 * map creates and initialises it, adds it to the running scene and then passes it on through a
 * second opener. Closing takes the map as an argument, whereas the two travel openers act on
 * whatever hubWorldMap() returns.
 */
#include "map/MapModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "map/Trace.h"
#include "map/TranscriptMap.h"
#include "map/WorldMap.h"

namespace vek {

namespace {

// Each routing request gets a Trace of its own.
std::shared_ptr<Trace> freshTrace() {
    // init() runs before the trace is handed out, so callers can route at once.
    std::shared_ptr<Trace> trace = Trace::new_();
    trace->init();
    return trace;
}

}  // namespace

void registerMapOpeners() {
    registerCheckedOpener(entryopen::TranscriptMap, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // False tells that nothing was opened; no map has been created yet.
        if (!scene) return false;
        Ref<TranscriptMap> map = TranscriptMap::create();
        map->init(a.integer(3));
        scene->addChild(map, a.integer(1), a.integer(2, kNoTag));
        // Announced only after init() and addChild(), so the receiver gets a map already in the
        // scene.
        openScreen(entryopen::SetTranscriptMap, Ref<Node>(map));
        return true;
    });
    registerOpener(entryopen::CloseTranscriptMap, [](const Args& a) {
        // A null node or one of another type is ignored.
        if (auto map = std::dynamic_pointer_cast<TranscriptMap>(a.as<Node>(1))) map->onExit();
    });

    registerCheckedOpener(entryopen::WorldMap, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<WorldMap> map = WorldMap::create();
        map->init();
        scene->addChild(map, a.integer(1), a.integer(2, kNoTag));
        openScreen(entryopen::SetMap, Ref<Node>(map));
        return true;
    });
    registerOpener(entryopen::CloseWorldMap, [](const Args& a) {
        if (auto map = std::dynamic_pointer_cast<WorldMap>(a.as<Node>(1))) map->onExit();
    });
    registerOpener(entryopen::WorldMapGoToCity, [](const Args& a) {
        // Does nothing unless the hub's map is a WorldMap; goToCity() takes its city packed as
        // Args.
        if (auto map = std::dynamic_pointer_cast<WorldMap>(hubWorldMap())) map->goToCity(Args::of(a.integer(1)));
    });
    registerOpener(entryopen::WorldMapGoToTranscript, [](const Args& a) {
        if (auto map = std::dynamic_pointer_cast<WorldMap>(hubWorldMap())) map->goToTranscript(a.integer(1), a.integer(2));
    });

    registerOpener(entryopen::TraceTranscript, [](const Args& a) { freshTrace()->traceTranscript(a.integer(1)); });
    registerOpener(entryopen::TraceNpc, [](const Args& a) { freshTrace()->traceNPC(a.integer(1), a.integer(2)); });
    registerOpener(entryopen::TraceGetCity, [](const Args& a) {
        // The result goes back through the caller's OpenerAnswer at argument 1, with the input at
        // 2. Without that object no trace is made.
        if (Ref<OpenerAnswer> answer = a.as<OpenerAnswer>(1)) answer->number = freshTrace()->getCity(a.integer(2));
    });
}

void registerMapModule() { registerModule("map/TranscriptMap", [] { registerMapOpeners(); }); }

}  // namespace vek
