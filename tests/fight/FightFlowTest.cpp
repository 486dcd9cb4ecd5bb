/*
 * Checks the rules that steer a fight as plain function calls, with no scene, queue or connection
 * behind them. Inputs such as the state, the time waited or the sides already taken are passed in
 * and the decision comes back, so a test can sit exactly on a limit. Most rules are laid out as
 * tables whose failure text names the row. The rules follow a fight's course: reading records,
 * waiting for them, building the sides, then choosing where to go afterwards.
 */
#include "fight/FightFlow.h"

#include <gtest/gtest.h>

#include "fight/FightDefs.h"

namespace vek {
namespace {

// A literal that fails to parse marks the test as failed, but the value is still returned and the
// test goes on.
Value parsed(const char* text) {
    Value v;
    EXPECT_TRUE(Value::parse(text, v)) << text;
    return v;
}

// The kind is read from "s". A missing one, a string in its place and a record that is not an
// object all count as a move, so reading never fails.
TEST(FightFlow, RecordKindReadsAbsentOrMistypedKindAsMove) {
    EXPECT_EQ(recordKind(parsed(R"({"r":1,"t":5})")), ft_record_move);
    EXPECT_EQ(recordKind(parsed(R"({"s":13,"t":0})")), ft_record_begin);
    EXPECT_EQ(recordKind(parsed(R"({"s":"x"})")), ft_record_move);
    EXPECT_EQ(recordKind(parsed("[1,2]")), ft_record_move);
}

// Take hands the record to the state, Drop discards it, and Leave keeps it queued for a later
// state. Waiting, loading, animation and end states leave records alone, so a bout may be queued
// in one go. With finishRead set, even a move stays queued, since it can belong to the next bout.
TEST(FightFlow, EachStateTakesItsKindsAndDropsTheRest) {
    struct Case {
        int state;
        bool finishRead;
        int kind;
        RecordStep step;
    };
    const Case cases[] = {
        {ft_status_wait, false, ft_record_setup, RecordStep::Leave},
        {ft_status_start, false, ft_record_setup, RecordStep::Take},
        {ft_status_start, false, ft_record_roles, RecordStep::Drop},
        {ft_status_load, false, ft_record_roles, RecordStep::Take},
        {ft_status_load, false, ft_record_setup, RecordStep::Drop},
        {ft_status_loading, false, ft_record_roles, RecordStep::Leave},
        {ft_status_ani, false, ft_record_begin, RecordStep::Leave},
        {ft_status_data, false, ft_record_begin, RecordStep::Take},
        {ft_status_data, false, ft_record_move, RecordStep::Drop},
        {ft_status_fight, false, ft_record_move, RecordStep::Take},
        {ft_status_fight, false, ft_record_stop, RecordStep::Take},
        {ft_status_fight, false, ft_record_leave, RecordStep::Take},
        {ft_status_fight, false, ft_record_state, RecordStep::Take},
        {ft_status_fight, false, ft_record_buff, RecordStep::Take},
        {ft_status_fight, false, ft_record_special, RecordStep::Take},
        {ft_status_fight, false, ft_record_finish, RecordStep::Take},
        {ft_status_fight, false, 4, RecordStep::Drop},
        {ft_status_fight, false, 7, RecordStep::Drop},
        {ft_status_fight, false, 21, RecordStep::Drop},
        {ft_status_fight, false, ft_record_begin, RecordStep::Drop},
        {ft_status_fight, true, ft_record_move, RecordStep::Leave},
        {ft_status_end, false, ft_record_setup, RecordStep::Leave},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordStep(c.state, c.finishRead, c.kind), c.step) << "state " << c.state << " kind " << c.kind;
    }
}

// A record plays 0.3 s after its t, so 5200 ms plays at 5.5 s, which is 3.5 s ahead of a clock at
// 2.0. The clock then jumps to t minus 1500 ms, here 3700. At 4700 the lead is 5.0 − 2.0 = 3.0,
// and the limit itself does not trigger. State and buff records never move the clock, however far
// ahead.
TEST(FightFlow, ClockJumpsOnlyForMovesStopsAndLeavesMoreThanThreeSecondsAhead) {
    struct Case {
        int kind;
        long long t;
        double clock;
        std::optional<long long> jump;
    };
    const Case cases[] = {
        {ft_record_move, 5200, 2.0, 3700},      // 3.5 s ahead
        {ft_record_move, 4700, 2.0, std::nullopt},  // exactly 3 s ahead
        {ft_record_stop, 10000, 0.0, 8500},
        {ft_record_leave, 10000, 0.0, 8500},
        {ft_record_state, 10000, 0.0, std::nullopt},
        {ft_record_buff, 10000, 0.0, std::nullopt},
        {ft_record_move, 0, 5.0, std::nullopt},  // overdue
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clockJumpFor(c.kind, c.t, c.clock), c.jump) << "kind " << c.kind << " t " << c.t;
    }
    EXPECT_DOUBLE_EQ(playTime(1250), 1.55);
}

// The arguments are the time waited, the frame's length, whether the queue is empty and whether
// the connection is up. 14.9 + 0.05 stays below the 15 s limit, while 14.9 + 0.2 fires and starts
// the count again from 0.
TEST(FightFlow, RolesWaitCountsOnlyWhileConnectedWithAnEmptyQueue) {
    WaitStep w{14.9, false};
    EXPECT_FALSE(rolesWaitStep(w.waited, 0.05, true, true).fire);
    w = rolesWaitStep(14.9, 0.2, true, true);
    EXPECT_TRUE(w.fire);
    EXPECT_EQ(w.waited, 0.0);
    w = rolesWaitStep(14.9, 5.0, true, false);  // connection down: held at 0
    EXPECT_FALSE(w.fire);
    EXPECT_EQ(w.waited, 0.0);
    // With a record to read the count is neither raised nor cleared, unlike the lost connection
    // above, which clears it.
    w = rolesWaitStep(3.0, 1.0, false, true);  // a record is read instead
    EXPECT_EQ(w.waited, 3.0);
}

TEST(FightFlow, BeginWaitFiresPastTenSeconds) {
    // 9.95 + 0.05 reaches 10 s without passing it, so nothing fires; 0.1 more than 9.95 does fire
    // and clears the count.
    EXPECT_FALSE(beginWaitStep(9.95, 0.05, true).fire);
    const WaitStep w = beginWaitStep(9.95, 0.1, true);
    EXPECT_TRUE(w.fire);
    EXPECT_EQ(w.waited, 0.0);
    EXPECT_EQ(beginWaitStep(4.0, 1.0, false).waited, 4.0);
}

// The result is a copy of the start command without id and cid, which belonged to the first
// sending; the fields that describe the fight stay. Command 479 and a null pointer give nothing to
// resend.
TEST(FightFlow, ResendsTheSimulatedFightsOwnStartCommandAndNothingForServerFights) {
    const Value dungeon = parsed(R"({"cmd":381,"fid":10010,"strong":1,"id":7,"cid":2005})");
    const std::optional<Value> again = startCommandToResend(&dungeon);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ((*again)["cmd"].asInt(), 381);
    EXPECT_EQ((*again)["fid"].asInt(), 10010);
    EXPECT_EQ((*again)["strong"].asInt(), 1);
    EXPECT_FALSE(again->has("id"));
    EXPECT_FALSE(again->has("cid"));

    const Value sparring = parsed(R"({"cmd":320,"name":"x"})");
    ASSERT_TRUE(startCommandToResend(&sparring).has_value());
    EXPECT_EQ((*startCommandToResend(&sparring))["cmd"].asInt(), 320);

    const Value arena = parsed(R"({"cmd":479})");
    EXPECT_FALSE(startCommandToResend(&arena).has_value());
    EXPECT_FALSE(startCommandToResend(nullptr).has_value());
}

// A free side goes by ownership: the player's fighter left, the other right. If that side is
// taken, the fighter gets the other one, so two fighters never share a side whichever of them is
// the player's.
TEST(FightFlow, SideRuleGivesEachFighterItsOwnSide) {
    struct Case {
        bool mine0, mine1;
        Side side0, side1;
    };
    const Case cases[] = {
        {true, false, Side::Left, Side::Right},
        {false, true, Side::Right, Side::Left},
        {false, false, Side::Right, Side::Left},
        {true, true, Side::Left, Side::Right},  // both carry the player's name: the second takes the free side
    };
    for (const Case& c : cases) {
        bool left = false, right = false;
        // The second choice depends on the first, so the side just given must be marked as taken
        // before chooseSide is called again.
        const Side s0 = chooseSide(c.mine0, left, right);
        (s0 == Side::Left ? left : right) = true;
        const Side s1 = chooseSide(c.mine1, left, right);
        EXPECT_EQ(s0, c.side0) << c.mine0 << c.mine1;
        EXPECT_EQ(s1, c.side1) << c.mine0 << c.mine1;
    }
}

// Two gates in turn: the build looks at the quest alone, from 1018 on, and the fight then looks at
// its type and dialog too. At 1018 a dungeon keeps the drugs for dialog 10140 or 0 but not for
// 10150; an arena fight loses them even at quest 1030.
TEST(FightFlow, DrugNodeGates) {
    EXPECT_FALSE(keepsDrugNodeAtBuild(1017));
    EXPECT_TRUE(keepsDrugNodeAtBuild(1018));
    struct Case {
        int quest, fightType, dialogId;
        bool keeps;
    };
    const Case cases[] = {
        {1018, kf_fuben, 10140, true}, {1018, kf_fuben, 0, true},  {1018, kf_fuben, 10150, false},
        {1019, kf_fuben, 10150, true}, {1030, kf_arena, 0, false}, {1030, kf_qiecuo, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keepsDrugNodeForFight(c.quest, c.fightType, c.dialogId), c.keeps) << c.quest << " " << c.dialogId;
    }
}

// The story is decided before fType: a won fight with dialog 10001 and fType 99 goes to the story,
// not to the first city. Once the story is over, endRoadAfterStory looks at fType alone, so it
// cannot lead to the story again.
TEST(FightFlow, EndRoadPicksStoryResultOrCity) {
    struct Case {
        int win, dialogId, dialogType, fType;
        EndRoad road;
    };
    const Case cases[] = {
        {1, 10010, 1, 12, EndRoad::PostStory},
        {1, 10010, 2, 12, EndRoad::PostStory},
        {1, 10010, 0, 12, EndRoad::Result},      // a story only before the fight
        {0, 10010, 1, 12, EndRoad::Result},      // lost: no story
        {0, 10000, 1, 12, EndRoad::PostStory},   // story 10000 plays after a loss too
        {1, 0, 1, 10, EndRoad::Result},
        {1, 0, 0, 13, EndRoad::Result},          // next enemy
        {1, 0, 0, 0, EndRoad::City},             // no dialog and no story: back to the city
        {1, 0, 0, 99, EndRoad::FirstCity},
        {1, 10001, 1, 99, EndRoad::PostStory},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endRoadAfterPlayback(c.win, c.dialogId, c.dialogType, c.fType), c.road)
            << c.win << " " << c.dialogId << " " << c.dialogType << " " << c.fType;
    }
    EXPECT_EQ(endRoadAfterStory(99), EndRoad::FirstCity);
    EXPECT_EQ(endRoadAfterStory(12), EndRoad::Result);
    EXPECT_EQ(endRoadAfterStory(0), EndRoad::City);
    // Dialog type 0 plays before the fight, 1 after it and 2 at both times; dialog 0 means no
    // story.
    EXPECT_TRUE(playsPreFightStory(10010, 0));
    EXPECT_TRUE(playsPreFightStory(10010, 2));
    EXPECT_FALSE(playsPreFightStory(10010, 1));
    EXPECT_FALSE(playsPreFightStory(0, 0));
}

TEST(FightFlow, CameraStepsBySquareRootOfTheRemainingDistance) {
    // Midpoint 600 + show width 960 / 2 + 120: e = −(600 − 600) − roadX.
    EXPECT_DOUBLE_EQ(cameraStep(500, 700, 960, 0), 0.0);
    // The step is the root of the distance with its sign kept: 16 gives 4, and −16 below gives −4.
    EXPECT_DOUBLE_EQ(cameraStep(500, 700, 960, -16), 4.0);
    EXPECT_DOUBLE_EQ(cameraStep(532, 700, 960, 0), -4.0);  // midpoint 616: e = −16
    // The figure on the right is the flipped one, so an unflipped figure looks to the right.
    const Facing f = facingTowardEachOther(300, 500);
    EXPECT_FALSE(f.flipA);
    EXPECT_TRUE(f.flipB);
    const Facing g = facingTowardEachOther(500, 300);
    EXPECT_TRUE(g.flipA);
    EXPECT_FALSE(g.flipB);
}

// Tiles stand 512 apart, and p is the negated road position. At most one tile moves per call, to
// one spacing beyond the far end: 1280 + 512 = 1792, or −256 − 512 = −768.
TEST(FightFlow, TileRowRecyclesOneTileTowardTheCamera) {
    const std::array<double, 4> tiles = {-256, 256, 768, 1280};
    EXPECT_EQ(recycleRow(tiles, 0).move, TileMove::None);
    // p = 58 > 256 − 256 + 57: the first tile goes past the last.
    const TileRecycle forward = recycleRow(tiles, -58);
    EXPECT_EQ(forward.move, TileMove::FirstToEnd);
    EXPECT_EQ(forward.newX, 1792);
    // Here p is 57, equal to the limit 256 − 256 + 57, and the comparison is strict.
    EXPECT_EQ(recycleRow(tiles, -57).move, TileMove::None);
    // p = −456 < −256 − 256 + 57: the last tile comes before the first.
    const TileRecycle back = recycleRow(tiles, 456);
    EXPECT_EQ(back.move, TileMove::LastToFront);
    EXPECT_EQ(back.newX, -768);
}

TEST(FightFlow, GuidesAndRunButtonFollowQuestAndLevel) {
    EXPECT_EQ(skillGuideFor(1005), SkillGuide::SingleMove);
    EXPECT_EQ(skillGuideFor(1006), SkillGuide::Combination);
    EXPECT_EQ(skillGuideFor(1011), SkillGuide::Combination);
    EXPECT_EQ(skillGuideFor(1012), SkillGuide::None);
    // Needs a quest from 1018 on and below 1025, a bar under 50 percent and no earlier showing;
    // each of the next four calls breaks one condition.
    EXPECT_TRUE(wantsDrugGuide(1018, 49.9, false));
    EXPECT_FALSE(wantsDrugGuide(1018, 49.9, true));
    EXPECT_FALSE(wantsDrugGuide(1018, 50.0, false));
    EXPECT_FALSE(wantsDrugGuide(1025, 10.0, false));
    EXPECT_FALSE(wantsDrugGuide(1017, 10.0, false));
    EXPECT_FALSE(showsRunButton(4));
    EXPECT_TRUE(showsRunButton(5));
}

}  // namespace
}  // namespace vek
