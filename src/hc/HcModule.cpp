/*
 * Registers the openers that let other modules show the synthesis window and the fragment panel by
 * name. Each opener finds a node to hang its screen on, builds the screen and returns whether it
 * could. Arguments are read from position 1.
 */
#include "hc/HcModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "hc/HcWindow.h"
#include "hc/SuipianHechengLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerHcOpeners() {
    registerCheckedOpener("HcWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Without a running scene there is no parent, so nothing is built and the caller gets
        // false.
        if (!scene) return false;
        Ref<HcWindow> window = HcWindow::create();
        window->initLayer();
        // The window joins the scene already filled by initLayer; without a second argument it
        // gets kNoTag.
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    // (holder node, lb, lx, manual): added to the holder, or the running scene when none is
    // given, before initLayer.
    registerCheckedOpener("SuipianHechengLayer", [](const Args& a) {
        Ref<Node> holder = a.as<Node>(1);
        if (!holder) holder = rt().get<Director>().getRunningScene();
        if (!holder) return false;
        Ref<SuipianHechengLayer> panel = SuipianHechengLayer::create();
        holder->addChild(panel);
        panel->initLayer(a.integer(2), a.integer(3), a.integer(4));
        return true;
    });
}

// Hands the registration over as a callback under the module's name in the load list.
void registerHcModule() { registerModule("hc/HcWindow", [] { registerHcOpeners(); }); }

}  // namespace vek
