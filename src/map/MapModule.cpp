#include "map/MapModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "map/TranscriptMap.h"

namespace vek {

void registerMapOpeners() {
    registerCheckedOpener(entryopen::TranscriptMap, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<TranscriptMap> map = TranscriptMap::create();
        map->init(a.integer(3));
        scene->addChild(map, a.integer(1), a.integer(2, kNoTag));
        openScreen(entryopen::SetTranscriptMap, Ref<Node>(map));
        return true;
    });
    registerOpener(entryopen::CloseTranscriptMap, [](const Args& a) {
        if (auto map = std::dynamic_pointer_cast<TranscriptMap>(a.as<Node>(1))) map->onExit();
    });
}

void registerMapModule() { registerModule("map/TranscriptMap", [] { registerMapOpeners(); }); }

}  // namespace vek
