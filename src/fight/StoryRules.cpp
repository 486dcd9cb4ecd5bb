/*
 * Maps story step data to a kind, a way of advancing and on-screen text; storyAdvanceFor takes the
 * kind that storyStepKind found.
 */
#include "fight/StoryRules.h"

namespace vek {

StoryStepKind storyStepKind(int type) {
    if (type == 3) return StoryStepKind::Talk;
    if (type == 4) return StoryStepKind::Subtitle;
    if (type == 16) return StoryStepKind::SkillCard;
    // Types from 50 up are animations, while unlisted ones below, such as 5 or 49, fall through to
    // Nothing.
    if (type >= 50) return StoryStepKind::ActorAnimation;
    return StoryStepKind::Nothing;
}

// A missing isChoke reads 0 and gives Soon; Talk waits for its delay whatever the step says.
StoryAdvance storyAdvanceFor(StoryStepKind kind, ValueRef step) {
    switch (kind) {
        case StoryStepKind::Talk: return StoryAdvance::AfterDelay;
        case StoryStepKind::Subtitle:
            return step["isChoke"].asInt(0) == 0 ? StoryAdvance::Soon : StoryAdvance::AfterDelay;
        case StoryStepKind::SkillCard: return StoryAdvance::AfterCard;
        case StoryStepKind::ActorAnimation:
            return step["isChoke"].asInt(0) == 0 ? StoryAdvance::Soon : StoryAdvance::AfterAnimation;
        case StoryStepKind::Nothing: return StoryAdvance::Soon;
    }
    return StoryAdvance::Soon;
}

std::string storyNextPrompt(int currentStep, int stepCount) {
    return currentStep < stepCount ? "(点击继续)" : "(点击完成)";
}

bool talkUsesNpcPanel(int facing) { return facing == 0; }

// Only the first %s is filled, by plain text replacement, so other percent signs stay as they are.
std::string fillPlayerName(const std::string& line, const std::string& shortName) {
    const size_t at = line.find("%s");
    if (at == std::string::npos) return line;
    std::string out = line;
    out.replace(at, 2, shortName);
    return out;
}

}  // namespace vek
