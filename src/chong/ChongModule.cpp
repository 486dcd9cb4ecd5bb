/*
 * Registers the openers by which other screens show the recharge window, the energy dialog and the
 * bowl. Each opener finds its parent first and returns false without one, so nothing is created in
 * vain. Otherwise it creates the screen, runs init() and adds it with the caller's z-order and
 * tag.
 */
#include "chong/ChongModule.h"

#include "chong/BuyEnergyLayer.h"
#include "chong/ChongWindow.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerChongOpeners() {
    registerCheckedOpener("ChongWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ChongWindow> window = ChongWindow::create();
        // Must come before init(): the flag is read in onChong, which the catalogue reply
        // requested there sets off.
        if (a.boolean(3)) window->setLookVip(true);
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    // (z-order, tag, mode, owner): mode 0 on the running scene, 1 and 2 as the owner's child.
    registerCheckedOpener("BuyEnergyLayer", [](const Args& a) {
        const int mode = a.integer(3);
        Ref<Node> parent;
        if (mode == 0) {
            parent = rt().get<Director>().getRunningScene();
        } else {
            // Each mode other than 0 needs the owner as argument 4.
            parent = a.as<Node>(4);
        }
        if (!parent) return false;
        Ref<BuyEnergyLayer> dialog = BuyEnergyLayer::create();
        dialog->init(mode);
        parent->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    registerCheckedOpener("ZhaoCaiJinBaoLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ZhaoCaiJinBaoLayer> bowl = ZhaoCaiJinBaoLayer::create();
        bowl->init();
        scene->addChild(bowl, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerChongModule() { registerModule("chong/ChongWindow", [] { registerChongOpeners(); }); }

}  // namespace vek
