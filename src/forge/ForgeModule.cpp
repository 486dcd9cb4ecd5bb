/*
 * Connects the forge to the hub by registering two callbacks: one makes the tier tab, the other
 * opens the window by name. Nothing is built until they are called.
 */
#include "forge/ForgeModule.h"

#include <optional>

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "forge/JinJieLayer.h"
#include "forge/QhWindow.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerForgeOpeners() {
    setTierTabMaker([] {
        Ref<JinJieLayer> tab = JinJieLayer::create();
        tab->initLayer();
        return std::static_pointer_cast<Node>(tab);
    });
    registerCheckedOpener("QhWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Without a running scene there is nothing to hold the window, so the opener reports
        // failure before making one.
        if (!scene) return false;
        Ref<QhWindow> window = QhWindow::create();
        // An absent hint stays distinct from a given number, and init runs before the window joins
        // the scene.
        window->init(a.has(3) ? std::optional<int>(a.integer(3)) : std::nullopt);
        if (a.boolean(4)) window->setIsDefeatLayer(true);
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerForgeModule() { registerModule("forge/QhWindow", [] { registerForgeOpeners(); }); }

}  // namespace vek
