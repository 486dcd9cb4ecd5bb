/*
 * Registers openers by name, so that callers reach the window and the dialog through openScreen
 * without their classes; each opener returns false when it has no node to attach to.
 */
#include "package/PackageModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "package/FindLayer.h"
#include "package/PackageAttribute.h"

namespace vek {

void registerPackageOpeners() {
    registerCheckedOpener("PackageAttribute", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<PackageAttribute> window = PackageAttribute::create();
        window->init();
        // init has already opened the bag tab, so this switches over, and the bag tab stays made
        // but off screen.
        if (a.boolean(3)) window->onPerson();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    // (parent node, root-window tag, goods, bag count, false): added to the parent before
    // initLayer, which reads the tap rectangle from it.
    registerCheckedOpener("FindLayer", [](const Args& a) {
        Ref<Node> parent = a.as<Node>(1);
        if (!parent) return false;
        Ref<FindLayer> dialog = FindLayer::create();
        parent->addChild(dialog);
        // The fifth argument is passed on as it comes; onGet sends false for it.
        dialog->initLayer(a.integer(2), a.integer(3), a.integer(4), a.boolean(5));
        return true;
    });
}

void registerPackageModule() { registerModule("package/PackageAttribute", [] { registerPackageOpeners(); }); }

}  // namespace vek
