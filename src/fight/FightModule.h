#pragma once
// The fight scene's entry points: the host's StartFightScene and addQulFightTalk, and the
// module's load function, which registers them as openers.

#include <functional>
#include <optional>

#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class FightScene;

// The host has built its fight scene: a fight layer is made, set up with the scene's day flag
// and map, and added to it; the scene's storyCallBack then reaches the layer.
void StartFightScene(const Ref<FightScene>& fightScene);
// A story scene on the running scene at z-order 11 (0 before the fight, 1 after it).
void addQulFightTalk(int dialogId, int talkType);

// The current simulated fight's own start command, or nothing for a fight the server runs.
std::optional<Value> currentFightStartCommand();
// Where the start command of the current fight comes from (the request road knows it).
using FightStartSource = std::function<std::optional<Value>()>;
void setFightStartSource(FightStartSource source);

// Registers "StartFightScene" (a FightScene at position 1) and "addQulFightTalk"
// (dialog id, talk type).
void registerFightModule();

}  // namespace vek
