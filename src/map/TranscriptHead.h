#pragma once
// A big stage's portrait on the chapter map: the boss of the normal stage, its frame and up
// to three stars.

#include "core/base/CCBICellBase.h"
#include "host/engine/Sprite.h"

namespace vek {

class TranscriptHead : public CCBICellBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_fuben_single.ccbi";
    static constexpr const char* kLitStar = "star2.png";

    static Ref<TranscriptHead> create();
    const char* kind() const override { return "TranscriptHead"; }

    // Loads the layout and shows the boss of the stage (normal or elite id).
    void init(int stageId);
    // The boss is the last entry of the normal stage's "npcs"; its "head" names the portrait.
    void setHead(int stageId);
    // The locked look: portrait and frame greyed, no stars.
    void hideHead();
    // Lights the first `count` stars.
    void setStar(int count);

    const Ref<Sprite>& headSprite() const { return head; }
    const Ref<Sprite>& frameSprite() const { return headBg; }
    const Ref<Node>& starRow() const { return starNode; }
    // Stars showing "star2.png".
    int litStars() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> head;
    Ref<Sprite> headBg;
    Ref<Node> starNode;
    Ref<Sprite> star1;
    Ref<Sprite> star2;
    Ref<Sprite> star3;
};

}  // namespace vek
