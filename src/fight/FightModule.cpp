/*
 * Puts the fight layer and the story scene into the scene tree and finds the start command of the
 * current fight. The openers registered at the end only unpack their arguments and call the plain
 * functions here. The command lookup goes through one source kept in the runtime, falls back to
 * the client simulation, and passes what it finds through startCommandToResend.
 */
#include "fight/FightModule.h"

#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/FightScene.h"
#include "fight/FightFlow.h"
#include "fight/FightLayer.h"
#include "fight/StorySuppose.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {
// Fetched from the runtime by its type; an empty source sends the lookup to the simulation.
struct FightStartSlot {
    FightStartSource source;
};

std::optional<Value> simulatedStartCommand() {
    const Ref<SimFight> sim = s_simFight();
    if (!sim || sim->serverCommand().isNull()) return std::nullopt;
    return sim->serverCommand();
}
}  // namespace

void StartFightScene(const Ref<FightScene>& fightScene) {
    if (!fightScene) return;
    Ref<FightLayer> layer = FightLayer::create();
    layer->initLayer(fightScene->isDay(), fightScene->getMapId());
    fightScene->addChild(layer);
    // The lambda captures nothing and gets the layer back as self.
    fightScene->setStoryCallBack(register_(layer, [](FightLayer& self, const Args&) { self.storyCallBack(); }));
}

void addQulFightTalk(int dialogId, int talkType) {
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    Ref<StorySuppose> story = StorySuppose::create();
    scene->addChild(story, 11);
    story->init(dialogId, talkType);
}

std::optional<Value> currentFightStartCommand() {
    const FightStartSource& source = rt().get<FightStartSlot>().source;
    // Without a source of its own the scene asks the current client simulation.
    std::optional<Value> command = source ? source() : simulatedStartCommand();
    // A source that is set but returns nothing ends the lookup; the simulation is not asked as a
    // second try.
    if (!command) return std::nullopt;
    return startCommandToResend(&*command);
}

void setFightStartSource(FightStartSource source) { rt().get<FightStartSlot>().source = std::move(source); }

void registerFightModule() {
    registerOpener("StartFightScene", [](const Args& args) { StartFightScene(args.as<FightScene>(1)); });
    registerOpener("addQulFightTalk", [](const Args& args) { addQulFightTalk(args.integer(1), args.integer(2)); });
}

}  // namespace vek
