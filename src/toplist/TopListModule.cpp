/*
 * Registers the opener that creates the ranking dialog and puts it on the running scene, with
 * kNoTag when the caller gives no tag.
 */
#include "toplist/TopListModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "toplist/TopListLayer.h"

namespace vek {

void registerTopListOpeners() {
    registerCheckedOpener(kTopListOpener, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Checked before the dialog is created, so a failed opening sends no request.
        if (!scene) return false;
        Ref<TopListLayer> dialog = TopListLayer::create();
        dialog->init();
        scene->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerTopListModule() { registerModule("toplist/TopListLayer", [] { registerTopListOpeners(); }); }

}  // namespace vek
