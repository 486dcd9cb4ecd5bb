/*
 * Registers the opener of the events hub and bundles it with the makers of the operations and info
 * dialogs under one module entry. Without those makers the hub would still open, but their events
 * would have no dialog to show.
 */
#include "celebrate/KaiFuModule.h"

#include "celebrate/KaiFuInfoDialogs.h"
#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/OperationsDialogs.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"

namespace vek {

void registerKaiFuOpeners() {
    registerCheckedOpener(hubopen::KaiFuMainLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Checked before the hub is created, because its init already sends a request to the
        // server.
        if (!scene) return false;
        Ref<KaiFuMainLayer> hub = KaiFuMainLayer::create();
        hub->init();
        scene->addChild(hub, a.integer(1), a.integer(2, KaiFuMainLayer::kRootTag));
        return true;
    });
}

void registerKaiFuModule() { registerModule("celebrate/KaiFuMainLayer", [] {
        registerKaiFuOpeners();
        registerOperationsDialogs();
        registerKaiFuInfoDialogs();
    }); }

}  // namespace vek
