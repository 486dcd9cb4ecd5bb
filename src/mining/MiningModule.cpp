/*
 * Registers an opener that makes a mining board, fills it and puts it on the running scene, at the
 * z-order in argument 1 or at 11.
 */
#include "mining/MiningModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "mining/MineLayer.h"

namespace vek {

namespace {
constexpr int kDefaultZ = 11;
}

void registerMiningModule() {
    registerModule("mining/MineLayer", [] {
        registerOpener("MineLayer", [](const Args& args) {
            Ref<Scene> scene = rt().get<Director>().getRunningScene();
            // Checked before the board is made, so without a running scene nothing is created.
            if (!scene) return;
            Ref<MineLayer> board = MineLayer::create();
            board->initLayer();
            scene->addChild(board, args.integer(1, kDefaultZ));
        });
    });
}

}  // namespace vek
