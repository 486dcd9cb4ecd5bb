#pragma once
// A story scene before or after a dungeon fight: talk lines in a talk box, subtitles on black,
// a card that presents a martial art, and actors that play body animations. Its steps come
// from "fubenPlots.data"; when the last is done the scene closes and hands back to the fight
// layer.

#include <map>

#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/LayerColor.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

class VEKFightPlayer;

class StorySuppose : public VekDialogLayer {
public:
    static Ref<StorySuppose> create();
    const char* kind() const override { return "StorySuppose"; }

    void init(int dialogId, int talkType);
    // The talk box's touch: the pending move-on is dropped and the story moves on at once.
    void touchForNext(const Args& args);

    int currentStep() const { return current_; }
    int stepCount() const { return count_; }
    const Ref<CCBIContentDialogBase>& talkBox() const { return talkBox_; }
    const Ref<LayerColor>& subtitleLayer() const { return subtitles_; }
    Ref<VEKFightPlayer> actor(int actorId) const;

    // Action tags of the move-on and of a subtitle's removal.
    static constexpr int kNextStepTag = 0x5701;
    static constexpr int kSubtitleEndTag = 0x5702;

private:
    void setStoryContent();
    void delayCallback();
    void moveOnAfter(double seconds);
    void playTalkContent(int actorId, int facing, const std::string& text, double delay);
    void playSubTitle(const std::string& text, double delay, int isChoke);
    void playGiveSkill(int artId, const std::string& name, double delay);
    void playActorAnimation(int kind, int actorId, double x, int face, int count, int isChoke);
    void switchCallMethod();
    void stopTalkTouches();

    int dialogId_ = 0;
    int talkType_ = 0;
    int count_ = 0;
    int current_ = 0;
    Value steps_;
    std::map<int, int> facings_;
    std::map<int, Ref<VEKFightPlayer>> actors_;
    Ref<LayerColor> subtitles_;
    Ref<CCBIContentDialogBase> talkBox_;
    bool finished_ = false;
};

}  // namespace vek
