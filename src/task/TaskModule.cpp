/*
 * Registers the openers through which other code reaches the quest screens by name. The two
 * checked ones report whether the screen was placed: without a hub or a running scene they return
 * false and build nothing. Both run init before the screen is added to its parent.
 */
#include "task/TaskModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"
#include "task/NpcDialog.h"
#include "task/TaskLayer.h"
#include "task/TaskOpeners.h"

namespace vek {

void registerTaskOpeners() {
    registerCheckedOpener(hubopen::TaskLayer, [](const Args& a) {
        Ref<Node> hub = a.as<Node>(1);
        if (!hub) return false;
        Ref<TaskLayer> tracker = TaskLayer::create();
        tracker->init();
        hub->addChild(tracker);
        return true;
    });
    registerCheckedOpener(entryopen::NpcDialog, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<NpcDialog> dialog = NpcDialog::create();
        dialog->init(a.integer(3), a.integer(4), a.text(5), a.text(6));
        scene->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    registerOpener(taskopen::TaskLayerUpdateData, [](const Args&) {
        // getTaskUI may build the hub and a tracker for this call; on null there is nothing to
        // update.
        if (Ref<TaskLayer> tracker = getTaskUI()) tracker->updateData();
    });
}

void registerTaskModule() { registerModule("task/TaskLayer", [] { registerTaskOpeners(); }); }

}  // namespace vek
