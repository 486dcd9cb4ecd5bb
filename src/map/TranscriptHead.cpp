/*
 * Shows a stage's boss portrait with its frame and stars, using sprites that bindings ties to
 * names in the layout. init loads that layout and picks the portrait, so it has to run before
 * setStar or hideHead can change anything.
 */
#include "map/TranscriptHead.h"

#include "core/host/CColorUtil.h"
#include "core/host/DataMap.h"
#include "map/TranscriptRules.h"

namespace vek {

Ref<TranscriptHead> TranscriptHead::create() { return makeScreen<TranscriptHead>(); }

void TranscriptHead::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("head", head);
    b.member("headBg", headBg);
    b.member("starNode", starNode);
    b.member("star1", star1);
    b.member("star2", star2);
    b.member("star3", star3);
}

void TranscriptHead::init(int stageId) {
    CCBReaderLoad(kLayout);
    setHead(stageId);
}

void TranscriptHead::setHead(int stageId) {
    const ValueRef npcs = shareMap().getNormalFubenpFromId(transcript::normalIdOf(stageId))["npcs"];
    // Without NPCs the portrait from the layout stays as it is.
    if (!npcs.isArray() || npcs.size() == 0) return;
    const ValueRef boss = shareMap().getRoleFromId(npcs[npcs.size() - 1].asInt(0));
    if (head && boss["head"].isNumber()) head->setDisplayFrame("head" + std::to_string(boss["head"].asInt(0)) + ".png");
}

void TranscriptHead::hideHead() {
    CColorUtil::addGray(head);
    CColorUtil::addGray(headBg);
    if (starNode) starNode->setVisible(false);
}

void TranscriptHead::setStar(int count) {
    int i = 0;
    for (const Ref<Sprite>& star : {star1, star2, star3}) {
        // A star absent from the layout does not use up the count: with star1 missing and count 2,
        // star2 and star3 light. Lit stars are not put out by a later, smaller count.
        if (star && i++ < count) star->setDisplayFrame(kLitStar);
    }
}

int TranscriptHead::litStars() const {
    int lit = 0;
    for (const Ref<Sprite>& star : {star1, star2, star3}) lit += star && star->isFrameDisplayed(kLitStar);
    return lit;
}

}  // namespace vek
