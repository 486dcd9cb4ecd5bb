/*
 * Registers an opener that builds the shop in the running scene from positional arguments, or
 * returns false when no scene runs. It then picks a tab, and any text other than "medicine" gives
 * the tools tab.
 */
#include "shop/ShopModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "shop/ShopWindow.h"

namespace vek {

void registerShopOpeners() {
    registerCheckedOpener("ShopWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ShopWindow> window = ShopWindow::create();
        const int traced = a.integer(5, 0);
        // Must precede the tab choice below, because building the tab fills the traced cell at
        // once; init() keeps this id.
        if (traced > 0) window->setTraceGoodsId(traced);
        window->init();
        // Must follow init(), which resets the defeat flag to false.
        if (a.boolean(4)) window->setIsDefeatLayer(true);
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        if (a.text(3) == "medicine") {
            window->onMedicine();
        } else {
            window->onTools();
        }
        if (traced > 0) window->selectedTraceGoods(traced);
        return true;
    });
}

void registerShopModule() { registerModule("shop/ShopWindow", [] { registerShopOpeners(); }); }

}  // namespace vek
