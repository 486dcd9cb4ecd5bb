#pragma once
// The story scene's decisions: what a step shows and when the next step follows.

#include <string>

#include "host/base/Value.h"

namespace vek {

// The speaker and actor id of the player.
inline constexpr int story_player_id = 100;

enum class StoryStepKind { Talk, Subtitle, SkillCard, ActorAnimation, Nothing };
StoryStepKind storyStepKind(int type);

// When the next step follows a shown step. A step that shows nothing, or whose table gives no
// usable time, still moves on after 0.01 s so the story never hangs.
enum class StoryAdvance {
    AfterDelay,      // after the step's own time (or on a touch of the talk box for a talk)
    Soon,            // after 0.01 s
    AfterAnimation,  // after the whole length of the actor's animation
    AfterCard,       // the skill card moves on by itself at the end of its show
};
StoryAdvance storyAdvanceFor(StoryStepKind kind, ValueRef step);
inline constexpr double story_soon = 0.01;

// The prompt under a talk line: go on, or done on the last step.
std::string storyNextPrompt(int currentStep, int stepCount);

// The talk panel a speaker shows in: facing 0 uses the npc members, any other the player ones.
bool talkUsesNpcPanel(int facing);

// "%s" of a story line filled with the player's short name (only the first "%s").
std::string fillPlayerName(const std::string& line, const std::string& shortName);

}  // namespace vek
