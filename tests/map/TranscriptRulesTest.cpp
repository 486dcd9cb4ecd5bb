// The chapter map's decisions as tables: stage buttons, pointer, page buttons, tabs and the
// opening stage.

#include <gtest/gtest.h>

#include "map/TranscriptRules.h"

namespace vek::transcript {
namespace {

using L = StageButton::Look;

// Past or present matters differently by kind. A minor normal stage changes its look, DeadMarker
// below F and BattleMarker from F on, while a big stage keeps Portrait and only its flags flip
// once it lies beyond F.
TEST(TranscriptRules, TheStageButtonByModeKindAndPlaceAgainstTheFurthestStage) {
    const int F = 10240;
    const struct {
        const char* row;
        Mode mode;
        bool big;
        int stage;
        StageButton button;
    } rows[] = {
        {"normal minor before F", Mode::Normal, false, 10230, {L::DeadMarker, true, false, false}},
        {"normal minor at F", Mode::Normal, false, 10240, {L::BattleMarker, false, false, true}},
        {"normal minor after F", Mode::Normal, false, 10250, {L::BattleMarker, true, false, false}},
        {"normal big before F", Mode::Normal, true, 10230, {L::Portrait, false, true, true}},
        {"normal big at F", Mode::Normal, true, 10240, {L::Portrait, false, true, true}},
        {"normal big after F", Mode::Normal, true, 10250, {L::Portrait, true, false, false}},
        {"elite big up to F", Mode::Elite, true, 10240, {L::Portrait, false, true, true}},
        {"elite big after F", Mode::Elite, true, 10270, {L::Portrait, true, false, false}},
        {"elite minor: no button", Mode::Elite, false, 10230, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // The whole StageButton is compared, so one wrong flag fails the row. The elite minor row
        // expects a value-initialised button, which is how the rules say that nothing is drawn.
        EXPECT_EQ(stageButton(r.mode, r.big, r.stage, F), r.button);
    }
    // Values 0 and 1 both count as minor, so the test for big is not simply a test for non-zero.
    EXPECT_FALSE(isBigStage(1));
    EXPECT_FALSE(isBigStage(0));
    EXPECT_TRUE(isBigStage(3));
}

TEST(TranscriptRules, PageButtonsAndArrowsInTheFirstAMiddleAndTheFurthestChapter) {
    // The first flag follows chapter > 1 and the second chapter < furthest. For chapter 3 of 4
    // both hold; for 4 of 4 the second fails because 4 < 4 is false.
    const struct {
        int chapter;
        int furthest;
        PageButtons shown;
    } rows[] = {
        {1, 1, {false, false}},  // a player still in chapter 1 sees neither
        {1, 4, {false, true}},
        {3, 4, {true, true}},
        {4, 4, {true, false}},
        {10, 10, {true, false}},  // all stages passed: no right button on chapter 10
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.chapter) + " of " + std::to_string(r.furthest));
        EXPECT_EQ(pageButtons(r.chapter, r.furthest), r.shown);
    }
}

TEST(TranscriptRules, TabsBeforeAndFromQuest1027) {
    // The second flag follows the shown mode and the third follows quest >= 1027. The fourth needs
    // both that quest and the normal view, so at 1027 it is true in Normal and false in Elite.
    const struct {
        int quest;
        Mode shown;
        Tabs tabs;
    } rows[] = {
        {1026, Mode::Normal, {true, false, false, false}},
        {1026, Mode::Elite, {true, true, false, false}},
        {1027, Mode::Normal, {true, false, true, true}},
        {1027, Mode::Elite, {true, true, true, false}},
        {1040, Mode::Normal, {true, false, true, true}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.quest);
        EXPECT_EQ(tabsFor(r.quest, r.shown), r.tabs);
    }
}

TEST(TranscriptRules, ThePointerInBothModesAndNoneDuringTheEliteGuide) {
    // The two furthest stages differ in more than the mode digit (10310 against 20240), so a row
    // that picked the wrong mode's progress would give a wrong number.
    const int furthestNormal = 10310;
    const int furthestElite = 20240;
    const struct {
        const char* row;
        Mode shown;
        int opening;
        bool guide;
        std::optional<int> stage;
    } rows[] = {
        {"normal view, normal opening", Mode::Normal, 10120, false, 10120},
        {"normal view, elite opening", Mode::Normal, 20120, false, furthestNormal},
        {"elite view, normal opening", Mode::Elite, 10120, false, 10240},
        {"elite view, elite opening", Mode::Elite, 20120, false, 10120},
        {"normal view during the guide", Mode::Normal, 10120, true, std::nullopt},
        {"elite view during the guide", Mode::Elite, 20120, true, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // The result is a normal id even in the elite view: 20120 comes back as 10120. An opening
        // of the other mode is ignored for the shown mode's furthest stage, so elite view with
        // opening 10120 gives 20240 - 10000 = 10240.
        EXPECT_EQ(pointerStage(r.shown, r.opening, furthestNormal, furthestElite, r.guide), r.stage);
    }
    // Both arguments must match: quest 1027 with 2, or quest 1026 with 1, starts nothing.
    EXPECT_TRUE(startsEliteGuide(1027, 1));
    EXPECT_FALSE(startsEliteGuide(1027, 2));
    EXPECT_FALSE(startsEliteGuide(1026, 1));
    EXPECT_STREQ(kEliteGuideSteps, "64|65|60|63");
}

TEST(TranscriptRules, OpeningAboveTheLastStageOfAModeIsClampedWithTheToast) {
    // Each mode has its own ceiling, 10960 and 20960. 19990 is still below 20000, so it is a
    // normal stage and drops to 10960 instead of becoming an elite one. The ceiling itself passes
    // without the toast.
    const struct {
        int given;
        Opening opening;
    } rows[] = {
        {10960, {10960, false}}, {10970, {10960, true}}, {19990, {10960, true}},
        {20960, {20960, false}}, {20970, {20960, true}}, {10120, {10120, false}},
        {0, {0, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.given);
        const Opening o = openingStage(r.given);
        EXPECT_EQ(o.stage, r.opening.stage);
        EXPECT_EQ(o.notOpenToast, r.opening.notOpenToast);
    }
    // These two apply the same ceilings to a bare id, with no toast flag: 10970 becomes 10960,
    // 21000 becomes 20960, and a lower id is unchanged.
    EXPECT_EQ(nowPTId(10970), 10960);
    EXPECT_EQ(nowPTId(10310), 10310);
    EXPECT_EQ(nowJYId(21000), 20960);
}

TEST(TranscriptRules, TheStageEachTabShowsAndTheEliteOpeningAgainstTheProgress) {
    // A normal opening is kept, while an elite one has no place on this tab and gives way to the
    // normal progress.
    EXPECT_EQ(normalTabStage(10120, 10310), 10120);
    EXPECT_EQ(normalTabStage(20120, 10310), 10310);
    // Behind the elite progress the view opens at the stage; at or beyond it at the progress.
    EXPECT_EQ(eliteTabStage(20030, 20120), 20030);
    EXPECT_EQ(eliteTabStage(20120, 20120), 20120);
    EXPECT_EQ(eliteTabStage(20240, 20120), 20120);
    // The mode has to be checked before the smaller number is taken: a plain minimum of 10120 and
    // 20120 would put a normal stage on the elite tab.
    EXPECT_EQ(eliteTabStage(10120, 20120), 20120);
    // Before the first elite stage the elite view still shows the elite mode.
    EXPECT_EQ(eliteTabStage(10120, 0), 20010);
    // Progress 0 would otherwise win as the smaller value; the result is raised to 20010, the
    // lowest stage these rows expect on the elite tab.
    EXPECT_EQ(eliteTabStage(20120, 0), 20010);
}

TEST(TranscriptRules, AnOpeningThatWouldBuildNoPageOpensAtTheFurthestStage) {
    const struct {
        const char* row;
        int opening;
        int openingChapter;
        int shown;
    } rows[] = {
        {"a reached stage", 10120, 2, 10120},
        {"stage 0", 0, 0, 10310},
        {"no summary", 10125, 0, 10310},
        {"beyond the furthest chapter", 10610, 7, 10310},
        {"an elite stage is kept", 20120, 2, 20120},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // The last two arguments are the furthest stage and its chapter. An opening falls back to
        // 10310 when its chapter is 0 or above 4, as chapter 7 is.
        EXPECT_EQ(mendedOpening(r.opening, r.openingChapter, 10310, 4), r.shown);
    }
    // The chapter of a showing, and the elite mode before any elite stage.
    EXPECT_EQ(chapterToShow(2, 4), 2);
    // Chapter 0 and a chapter beyond the furthest both resolve to the furthest one.
    EXPECT_EQ(chapterToShow(0, 4), 4);
    EXPECT_EQ(chapterToShow(6, 4), 4);
    EXPECT_EQ(furthestChapterOf(0), 1);
    // With no elite progress the furthest chapter is 1, not 0, so the chained call still yields a
    // chapter that exists.
    EXPECT_EQ(chapterToShow(0, furthestChapterOf(0)), 1);
    EXPECT_EQ(modeOf(19999), Mode::Normal);
    EXPECT_EQ(modeOf(20000), Mode::Elite);
    EXPECT_EQ(normalIdOf(20240), 10240);
}

}  // namespace
}  // namespace vek::transcript
