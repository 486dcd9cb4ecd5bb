/*
 * Brings up the client for city tests in stages: settings for the connection, then the modules,
 * then the city scene with its hub.
 */
#include "testkit/CityKit.h"

#include <memory>

#include "app/Modules.h"
#include "core/host/CityScene.h"
#include "core/host/TaskTrace.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "testkit/NetKit.h"

namespace vek::testkit {

Settings shippedSettings() {
    Settings settings = NetKit::scriptedSettings();
    settings.stringTableFile.clear();
    return settings;
}

void loadShippedClient(EngineKit& kit) {
    // Put in before the modules load, so it is already there if one asks for it.
    kit.runtime().put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
    loadAllModules();
}

Ref<MainUILayer> enterCity(EngineKit& kit) {
    corehost::CityScene::firstToScene();
    TaskTrace::getInstance().isTraceFuben = false;
    Ref<MainUILayer> hub = getMainUI();
    kit.step(0.01);
    return hub;
}

}  // namespace vek::testkit
