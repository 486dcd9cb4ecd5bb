/*
 * Checks how a table of unlock rows and the player's quest progress decide which hub buttons stand
 * and which are newly announced. A build collects what has been reached so far, while a step
 * reports the rows that unlock at one exact progress and is then reduced by what already stands.
 * The build's statue2List also feeds the guide planning, and separate rules place a new button in
 * the menu. Most cases are tables of progress and expected result, with a trace naming the failing
 * entry.
 */
#include "hub/UnlockRules.h"

#include <gtest/gtest.h>

#include "hub/HubFixtures.h"

namespace vek {
namespace {

using hubtest::fixture;
using Names = std::vector<std::string>;
using PosMap = std::map<int, std::string>;

class UnlockRulesTest : public ::testing::Test {
protected:
    // Each test gets a new fixture object and so its own copy of the rows; appending a row in one
    // test cannot change another.
    std::vector<UnlockRow> rows = readUnlockRows(fixture("zjm.data"));
};

TEST_F(UnlockRulesTest, BuildShowsEarlierQuestsAndReachedStatesOfTheCurrentOne) {
    const ShownButtons shown = buildShownButtons(rows, {1010, 1});
    // 1010: states 0 and 1 shown, 3 shown once taken, 2 not yet; pos 15 never; 1011 not yet.
    EXPECT_EQ(shown.menu, (Names{"btnPerson", "btnEquip", "btnXinFa", "btnJingMai"}));
    EXPECT_EQ(shown.left, (PosMap{{20, "btnCanWu"}}));
    EXPECT_EQ(shown.right, (PosMap{{30, "btnChongzhi"}}));
    // The list keeps repeats: 1010 appears twice because two of its rows have status 2, and guide
    // planning counts them.
    EXPECT_EQ(shown.statue2List, (std::vector<int>{1010, 1005, 1010, 1018}));
}

TEST_F(UnlockRulesTest, BuildThresholdsOnTheCurrentQuest) {
    struct Case {
        QuestProgress at;
        Names menu;
    };
    // Names come in pos order, not in order of unlocking: btnWuXue at pos 4 appears at 1010/2, yet
    // goes before btnJingMai at pos 5, which was already there from state 1.
    const Case cases[] = {
        {{1010, 0}, {"btnPerson", "btnEquip"}},  // a status-3 row waits until the quest is taken
        {{1010, 2}, {"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai"}},
        {{1011, 0}, {"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai"}},
        {{1011, 1}, {"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai", "btnMail", "btnBangPai"}},
        {{1000, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.task << "/" << c.at.taskState);
        EXPECT_EQ(buildShownButtons(rows, c.at).menu, c.menu);
    }
}

TEST_F(UnlockRulesTest, LaterRowWithTheSamePosReplacesTheEarlier) {
    // Quest 1001 lies before 1010, so this row qualifies. It takes pos 2 from btnEquip, and the
    // menu still has two names rather than three.
    rows.push_back(UnlockRow{2, "btnOther", 1001, 0, "", 0});
    EXPECT_EQ(buildShownButtons(rows, {1010, 0}).menu, (Names{"btnPerson", "btnOther"}));
}

TEST_F(UnlockRulesTest, StepFindsRowsUnlockingExactlyAtTheProgress) {
    struct Case {
        QuestProgress at;
        int curFubenId;
        PosMap menu, left, right;
        // The quest id of an announced row that unlocks no button, or 0 when there is none.
        int noneBtnId;
    };
    // A step does not accumulate as the build does: 1010/3 yields btnJingMai alone. The btnLiBao
    // row belongs to 1015/3, but with dungeon 10110 it is reported at 1015/1 and then left out at
    // 1015/3, so it is announced once.
    const Case cases[] = {
        {{1010, 2}, -1, {{4, "btnWuXue"}}, {}, {{32, "btnHuodong"}}, 0},
        {{1010, 3}, -1, {{5, "btnJingMai"}}, {}, {}, 0},
        {{1011, 1}, -1, {{7, "btnMail"}, {8, "btnBangPai"}}, {{21, "btnSign"}}, {{31, "btnShancheng"}}, 0},
        {{1015, 3}, -1, {}, {}, {{34, "btnLiBao"}}, 0},
        {{1015, 1}, 10110, {}, {}, {{34, "btnLiBao"}}, 0},  // announced early before that dungeon
        {{1015, 1}, 10120, {}, {}, {}, 0},
        {{1015, 3}, 10110, {}, {}, {}, 0},
        {{1001, 0}, -1, {{1, "btnPerson"}}, {}, {{30, "btnChongzhi"}}, 0},  // the pos-15 row stays out
        {{1013, 1}, -1, {}, {}, {}, 1013},
        {{1018, 2}, -1, {}, {}, {}, 1018},
        {{1020, 1}, -1, {}, {}, {}, 0},  // a quest whose featureless unlock is not announced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.task << "/" << c.at.taskState << " fuben " << c.curFubenId);
        const UnlockedButtons got = unlockStep(rows, c.at, c.curFubenId);
        EXPECT_EQ(got.menu, c.menu);
        EXPECT_EQ(got.left, c.left);
        EXPECT_EQ(got.right, c.right);
        EXPECT_EQ(got.noneBtnId, c.noneBtnId);
    }
}

TEST_F(UnlockRulesTest, WhatAlreadyStandsIsNoUnlock) {
    struct Case {
        QuestProgress at;
        Names menu;
        PosMap left, right;
        // Quest ids whose buttonless unlock was already announced; 1013 in this list turns
        // noneBtnId back to 0.
        std::vector<int> announced;
        PosMap wantMenu, wantLeft, wantRight;
        int wantNone;
    };
    const Case cases[] = {
        // First step at 1011/1: everything is new.
        {{1011, 1}, {"btnPerson"}, {}, {}, {},
         {{7, "btnMail"}, {8, "btnBangPai"}}, {{21, "btnSign"}}, {{31, "btnShancheng"}}, 0},
        // The same step again after its buttons were presented.
        {{1011, 1}, {"btnPerson", "btnMail", "btnBangPai"}, {{21, "btnSign"}}, {{31, "btnShancheng"}}, {},
         {}, {}, {}, 0},
        // Another button at that bar place is no reason to drop the new one.
        {{1011, 1}, {"btnMail"}, {{21, "btnCanWu"}}, {}, {}, {{8, "btnBangPai"}}, {{21, "btnSign"}},
         {{31, "btnShancheng"}}, 0},
        // A status-3 row the build already showed from state 1.
        {{1010, 3}, {"btnPerson", "btnEquip", "btnXinFa", "btnJingMai"}, {}, {}, {}, {}, {}, {}, 0},
        {{1013, 1}, {}, {}, {}, {}, {}, {}, {}, 1013},
        {{1013, 1}, {}, {}, {}, {1013}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.task << "/" << c.at.taskState << " menu " << c.menu.size());
        UnlockedButtons got = unlockStep(rows, c.at, -1);
        // The result is trimmed in place. Menu entries are matched by name, bar entries by place
        // and name together, so btnCanWu at left 21 does not suppress btnSign for the same place.
        dropAlreadyShown(got, c.menu, c.left, c.right, c.announced);
        EXPECT_EQ(got.menu, c.wantMenu);
        EXPECT_EQ(got.left, c.wantLeft);
        EXPECT_EQ(got.right, c.wantRight);
        EXPECT_EQ(got.noneBtnId, c.wantNone);
    }
}

TEST(UnlockGuide, GuideComesFromTheStateEntryOrTheAfterFightEntry) {
    const Value guides = fixture("functionOpenSeq.data");
    const std::vector<int> statue2{1010, 1005, 1010, 1018};
    struct Case {
        QuestProgress at;
        int curFubenId;
        int records;
        std::optional<std::string> steps;
    };
    const Case cases[] = {
        {{1010, 2}, -1, 2, "44|25|10"},  // two status-2 rows of 1010: two records
        {{1010, 1}, -1, 0, std::nullopt},
        {{1011, 1}, 10120, 0, "7|8"},
        {{1011, 1}, 10110, 0, std::nullopt},
        {{1012, 0}, 10130, 0, std::nullopt},  // the after-fight entry has no content
        {{1018, 2}, -1, 1, std::nullopt},
        {{1099, 0}, -1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.task << "/" << c.at.taskState);
        // The record count is the number of times the quest occurs in statue2 once its state is 2:
        // 1010 gives 2 and 1018 gives 1, while 1010/1 gives 0. Steps are looked up separately, so
        // 1018/2 has a record but no steps.
        const GuideStart plan = planGuideStart(guides, statue2, c.at, c.curFubenId);
        EXPECT_EQ(plan.guideRecords, c.records);
        EXPECT_EQ(plan.steps, c.steps);
    }
    // A null guide table has to be accepted and simply gives no steps.
    EXPECT_FALSE(planGuideStart(Value(), statue2, {1010, 1}, -1).steps);
}

TEST(UnlockMenu, OneInsertRuleForTheModelAndTheMenu) {
    struct Case {
        int pos;
        size_t size;
        size_t index;
    };
    // Pos 2 and 4 aim at index pos - 1, capped at the size: pos 4 with two buttons gives 2, not 3.
    // Others use size - 1, except that an empty menu gives 0, since an unsigned size would wrap.
    const Case cases[] = {
        {2, 5, 1}, {4, 5, 3}, {4, 2, 2}, {2, 0, 0},  // 2 and 4 at k (the end when shorter)
        {3, 5, 4}, {3, 0, 0}, {1, 3, 2}, {9, 1, 0},  // the rest just before the last button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " size " << c.size);
        EXPECT_EQ(menuInsertIndex(c.pos, c.size), c.index);
    }
}

// The last button takes slot 0 and an earlier one takes count minus index. With three buttons that
// gives 3, 2 and 0, so slot 1 stays free.
TEST(UnlockMenu, SlotsCountFromTheLastButton) {
    EXPECT_EQ(menuSlotOf(3, 0), 3);
    EXPECT_EQ(menuSlotOf(3, 1), 2);
    EXPECT_EQ(menuSlotOf(3, 2), 0);
    EXPECT_EQ(menuSlotOf(1, 0), 0);
    EXPECT_EQ(menuSlotOf(9, 0), 9);
}

TEST_F(UnlockRulesTest, LookupsByNameAndQuest) {
    EXPECT_EQ(imgIdOf(rows, "btnSign"), "icon_sign.png");
    EXPECT_EQ(promptTypeOf(rows, "btnSign"), 1);
    EXPECT_EQ(noneBtnImgOf(rows, 1013), "icon_bowl.png");
    // A failed lookup gives no value, which callers can tell from a found entry.
    EXPECT_FALSE(imgIdOf(rows, "btnNothing"));
    EXPECT_FALSE(promptTypeOf(rows, "btnNothing"));
    EXPECT_FALSE(noneBtnImgOf(rows, 1010));  // rows of 1010 all have a button
}

TEST(UnlockRows, BadTablesReadAsNoRowsOrEmptyRows) {
    EXPECT_TRUE(readUnlockRows(Value()).empty());
    EXPECT_TRUE(readUnlockRows(hubtest::json(R"({"pos": 1})")).empty());
    // Damaged elements still produce rows: the bare 7 becomes an empty row, the text pos reads as
    // 0 and the numeric name becomes the text 3.
    const std::vector<UnlockRow> rows = readUnlockRows(hubtest::json(R"([7, {"pos": "x", "name": 3}])"));
    // The indexing below needs both rows, so a wrong size has to end the test here.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].pos, 0);
    EXPECT_EQ(rows[1].pos, 0);
    EXPECT_EQ(rows[1].name, "3");
    // Even at progress 2000/9 rows with pos 0 must not reach the menu.
    EXPECT_TRUE(buildShownButtons(rows, {2000, 9}).menu.empty());
}

}  // namespace
}  // namespace vek
