#pragma once
// The client as it ships, for the fixtures that stand in the city:
//
//   testkit::EngineKit kit;
//   testkit::NetKit net(testkit::shippedSettings());   // the shipped string table
//   testkit::loadShippedClient(kit);                   // memory stores, every module loaded
//   shareVekMgr().setPlayerData(...);
//   Ref<MainUILayer> hub = testkit::enterCity(kit);    // the city scene and the hub

#include "core/host/Settings.h"
#include "hub/MainUILayer.h"
#include "testkit/EngineKit.h"

namespace vek::testkit {

// The scripted settings with the shipped string table in place of the test one.
Settings shippedSettings();
// A key-value store in memory and every module of the load list, loaded.
void loadShippedClient(EngineKit& kit);
// The first city scene with the hub built, no trace to a stage running.
Ref<MainUILayer> enterCity(EngineKit& kit);

}  // namespace vek::testkit
