/*
 * Holds the chapter map's decisions as functions of their arguments alone, with no nodes and no
 * player data, so each can be checked by itself. Stage ids come in a normal and an elite range,
 * told apart by modeOf; normalIdOf brings both to normal numbering.
 */
#include "map/TranscriptRules.h"

#include <algorithm>

namespace vek::transcript {

Mode modeOf(int stageId) { return stageId < kFirstEliteId ? Mode::Normal : Mode::Elite; }

int normalIdOf(int stageId) { return modeOf(stageId) == Mode::Elite ? stageId - kEliteOffset : stageId; }

int nowPTId(int nowFightFubenId) { return std::min(nowFightFubenId, kLastNormalStage); }

int nowJYId(int nowJYFubenId) { return std::min(nowJYFubenId, kLastEliteStage); }

Opening openingStage(int stageId) {
    // An id between the two ranges falls back to the last normal stage, and one past the elite
    // range to the last elite stage, both with the toast flag set.
    if (stageId > kLastNormalStage && stageId < kFirstEliteId) return {kLastNormalStage, true};
    if (stageId > kLastEliteStage) return {kLastEliteStage, true};
    return {stageId, false};
}

int mendedOpening(int opening, int openingChapter, int furthestNormal, int furthestNormalChapter) {
    if (modeOf(opening) == Mode::Elite) return opening;
    // Chapter 0 means the stage is unknown. With chapter 3 as the furthest, an opening in chapter
    // 0 or 5 gives way to the furthest stage.
    if (openingChapter >= 1 && openingChapter <= furthestNormalChapter) return opening;
    return furthestNormal;
}

int normalTabStage(int opening, int furthestNormal) {
    return modeOf(opening) == Mode::Normal ? opening : furthestNormal;
}

int eliteTabStage(int opening, int furthestElite) {
    // Progress that is not an elite id means no elite stage has been reached, so the first one is
    // used.
    if (modeOf(furthestElite) != Mode::Elite) return kFirstNormalStage + kEliteOffset;
    return (modeOf(opening) == Mode::Elite && opening < furthestElite) ? opening : furthestElite;
}

int furthestChapterOf(int furthestStageChapter) { return std::max(1, furthestStageChapter); }

int chapterToShow(int stageChapter, int furthestChapter) {
    // With 4 as the furthest chapter, 2 stays 2, while 0 and 7 both become 4.
    return (stageChapter >= 1 && stageChapter <= furthestChapter) ? stageChapter : furthestChapter;
}

bool isBigStage(int times) { return times > 1; }

StageButton stageButton(Mode mode, bool bigStage, int normalId, int furthest) {
    using L = StageButton::Look;
    if (bigStage) {
        // A big stage stays tappable once reached, whereas a small one can be tapped only while it
        // is the furthest.
        if (normalId <= furthest) return {L::Portrait, false, true, true};
        return {L::Portrait, true, false, false};
    }
    if (mode == Mode::Elite) return {};
    if (normalId < furthest) return {L::DeadMarker, true, false, false};
    if (normalId == furthest) return {L::BattleMarker, false, false, true};
    return {L::BattleMarker, true, false, false};
}

std::optional<int> pointerStage(Mode shown, int opening, int furthestNormal, int furthestElite, bool eliteGuide) {
    if (eliteGuide) return std::nullopt;
    const bool normalOpening = modeOf(opening) == Mode::Normal;
    if (shown == Mode::Normal) return normalOpening ? opening : furthestNormal;
    // The opening stage counts only in its own mode; in the other, the furthest stage takes its
    // place. The result is in normal numbering, like the button tags.
    return normalIdOf(normalOpening ? furthestElite : opening);
}

PageButtons pageButtons(int chapter, int furthestChapter) { return {chapter > 1, chapter < furthestChapter}; }

Tabs tabsFor(int quest, Mode shown) {
    Tabs tabs;
    if (quest >= kEliteTabQuest) {
        // The tab of the mode on show is disabled, so it cannot be pressed again.
        tabs.normalEnabled = shown != Mode::Normal;
        tabs.eliteEnabled = shown != Mode::Elite;
        return tabs;
    }
    tabs.eliteShown = false;
    tabs.eliteEnabled = false;
    if (shown == Mode::Normal) tabs.normalEnabled = false;
    return tabs;
}

bool startsEliteGuide(int quest, int questState) { return quest == kEliteTabQuest && questState == 1; }

}  // namespace vek::transcript
