/*
 * Puts the arena screen and the three fight result dialogs behind named openers.
 * registerArenaModule gives the module list a callback that registers all four names; a screen is
 * built only when its opener is called, then initialised and added to the running scene. An opener
 * returns false when no scene is running.
 */
#include "arena/ArenaModule.h"

#include "arena/ArenaFightResult.h"
#include "arena/ArenaMainLayer.h"
#include "arena/BronzeFightResult.h"
#include "arena/WudouFightResult.h"
#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

// A result dialog over the running fight scene; none without a running scene.
template <class Dialog>
void registerResultOpener(const char* name) {
    // The scene is looked up before the dialog is made, so a refused call creates nothing.
    // Position 3 holds the result record for init; a call without a tag gets kNoTag.
    registerCheckedOpener(name, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<Dialog> dialog = Dialog::create();
        dialog->init(a.value(3));
        scene->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

}  // namespace

void registerArenaOpeners() {
    registerResultOpener<ArenaFightResult>(entryopen::ArenaFightResult);
    registerResultOpener<BronzeFightResult>(entryopen::BronzeFightResult);
    registerResultOpener<WudouFightResult>(entryopen::WudouFightResult);
    registerCheckedOpener(entryopen::ArenaMainLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ArenaMainLayer> arena = ArenaMainLayer::create();
        arena->init();
        scene->addChild(arena, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerArenaModule() { registerModule("arena/ArenaModule", [] { registerArenaOpeners(); }); }

}  // namespace vek
