/*
 * Checks the quest rules as plain calls, from a parsed table or a hand-built record to a value,
 * with no engine or game connection set up. The first tests turn JSON into TaskRecord values, from
 * well-formed, mistyped and overlong tables. The later ones mostly start from talkQuest() and vary
 * state, level, city or stage progress to see which title, route, dialog mode, hint or toast comes
 * out. Where a test loops over rows, the row's label or input is streamed into the expectation, so
 * a failure names its case. The tests share no mutable data and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "task/TaskRules.h"
#include "testkit/NetKit.h"

namespace vek::task {
namespace {

using testkit::json;

// The giving and receiving sides differ in both scene and NPC, so a rule that mixes them up gives
// a visibly wrong result. With tasklve 10, levels 9 and 10 are the two sides of the level limit.
TaskRecord talkQuest() {
    TaskRecord r;
    r.taskName = "初入江湖";
    r.tasklve = 10;
    r.genre = kGenreTalk;
    r.identifier = 10300;
    r.jieSceneId = 6601;
    r.jieNPCId = 1;
    r.jiaoSceneId = 6602;
    r.jiaoNPCId = 2;
    return r;
}

TEST(TaskRecordReader, ReadsEveryKeyAndGivesZerosForMissingOrMistypedOnes) {
    // 1001 is well formed, 1002 has a wrong type behind each of its keys except the array
    // jiaoTaskDialog, whose entries are bad instead, and 1003 is no object at all.
    const Value table = json(R"({
        "1001": {"taskName": "甲", "taskDesc": "说明", "tasklve": 3, "genre": 1, "identifier": 10120,
                 "jieSceneId": 6601, "jieNPCId": 1, "jiaoSceneId": 6602, "jiaoNPCId": 2,
                 "jieTaskDialog": [{"order": 4, "npcId": 100, "DelayTime": 1.5, "dialogMsg": "你好%s"}],
                 "jiaoTaskDialog": [], "jiaoTaskBeforeDialog": "快去", "gold": 5, "copper": 6, "wu": 7,
                 "prop": [{"i": 6001, "c": 2}]},
        "1002": {"taskName": 12, "tasklve": "high", "jieTaskDialog": "none",
                 "jiaoTaskDialog": [7, null, {"order": "4", "DelayTime": -3, "dialogMsg": ["x"]}, {"DelayTime": 1e9}],
                 "prop": {"i": 1}},
        "1003": "not a record"})");

    const std::optional<TaskRecord> full = findTaskRecord(table, 1001);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->taskName, "甲");
    EXPECT_EQ(full->taskDesc, "说明");
    EXPECT_EQ(full->tasklve, 3);
    EXPECT_EQ(full->identifier, 10120);
    EXPECT_EQ(full->jiaoNPCId, 2);
    ASSERT_EQ(full->jieTaskDialog.size(), 1u);
    EXPECT_EQ(full->jieTaskDialog[0].order, 4);
    EXPECT_EQ(full->jieTaskDialog[0].npcId, 100);
    EXPECT_DOUBLE_EQ(full->jieTaskDialog[0].delayTime, 1.5);
    EXPECT_EQ(full->jieTaskDialog[0].dialogMsg, "你好%s");
    EXPECT_EQ(full->jiaoTaskBeforeDialog, "快去");
    // 5 + 6 + 7 = 18, so a reward that reads as zero lowers the sum.
    EXPECT_EQ(full->gold + full->copper + full->wu, 18);
    ASSERT_EQ(full->prop.size(), 1u);
    EXPECT_EQ(full->prop[0].i, 6001);
    EXPECT_EQ(full->prop[0].c, 2);

    // Texts that are not texts read empty, lists that are not arrays hold nothing, lines that
    // are not objects are lines of no order and no time, times stay within bounds.
    const std::optional<TaskRecord> bad = findTaskRecord(table, 1002);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->taskName, "");
    EXPECT_EQ(bad->tasklve, 0);
    EXPECT_TRUE(bad->jieTaskDialog.empty());
    EXPECT_TRUE(bad->prop.empty());
    // Bad entries are kept as blank lines, not dropped: 7, null and the two objects make four
    // lines, and each stays at its own index.
    ASSERT_EQ(bad->jiaoTaskDialog.size(), 4u);
    // The third entry is an object, yet it ends up like the first two: the string "4" is not
    // converted to a number, the delay -3 is raised to 0 and an array is no text.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bad->jiaoTaskDialog[i].order, 0) << i;
        EXPECT_EQ(bad->jiaoTaskDialog[i].delayTime, 0) << i;
        EXPECT_EQ(bad->jiaoTaskDialog[i].dialogMsg, "") << i;
    }
    // 1e9 seconds is cut down to the upper bound, where -3 above was lifted to the lower one.
    EXPECT_EQ(bad->jiaoTaskDialog[3].delayTime, kMaxDelaySeconds);

    // Three ways to have no record: a key whose value is no object, a key that is absent, and a
    // table that is an array, where id 0 must not pick the first element.
    EXPECT_FALSE(findTaskRecord(table, 1003));
    EXPECT_FALSE(findTaskRecord(table, 9999));
    EXPECT_FALSE(findTaskRecord(json("[1, 2]"), 0));
}

TEST(TaskRecordReader, BoundsTheLinesAndGoodsATableMayList) {
    Value lines = Value::array();
    // Five entries over the limit: a size of exactly kMaxLines shows that the list is cut short,
    // neither rejected nor read whole.
    for (size_t i = 0; i < kMaxLines + 5; ++i) lines.append(json(R"({"order": 4})"));
    EXPECT_EQ(taskLinesOf(lines).size(), kMaxLines);
    Value record = Value::object();
    Value goods = Value::array();
    for (size_t i = 0; i < kMaxGoods + 5; ++i) goods.append(json(R"({"i": 6001, "c": 1})"));
    record.set("prop", goods);
    EXPECT_EQ(taskRecordOf(record).prop.size(), kMaxGoods);
}

TEST(TaskTitle, ShowsTheNameAndTheStateSuffixAndTheSuffixAloneWithoutARecord) {
    // State 7 has no suffix of its own and takes the one of state 2, so an unexpected number from
    // outside still gives a readable title.
    const struct {
        int state;
        const char* title;
    } cases[] = {{0, "初入江湖 (未领取)"}, {1, "初入江湖 (未完成)"}, {2, "初入江湖 (已完成)"}, {7, "初入江湖 (已完成)"}};
    for (const auto& c : cases) EXPECT_EQ(taskTitle(talkQuest(), c.state), c.title) << c.state;
    // The blank before the bracket belongs to the suffix, so it stays even when there is no name
    // in front of it.
    EXPECT_EQ(taskTitle(std::nullopt, 0), " (未领取)");
}

TEST(TaskRouting, FollowsStateAndGenreAndStopsBelowTheLevel) {
    // A copy that differs from talkQuest() in genre alone, so a different route for the same state
    // and level comes from the genre.
    TaskRecord stage = talkQuest();
    stage.genre = 2;
    using K = TaskRoute::Kind;
    // Each expected route gives kind, scene, NPC, stage and toast text in that order. An accepted
    // stage quest goes to the smaller of its identifier and nowFight: 10300 with progress 10500
    // gives 10300, with progress 10230 it gives 10230. Comparing whole routes also proves that the
    // parts a kind doesn't use stay zero or empty.
    const struct {
        const char* what;
        TaskRecord record;
        int state;
        int level;
        int nowFight;
        TaskRoute route;
    } cases[] = {
        {"not accepted: the giving NPC", talkQuest(), 0, 10, 10500, {K::Npc, 6601, 1, 0, ""}},
        {"talk quest under way: the receiving NPC", talkQuest(), 1, 10, 10500, {K::Npc, 6602, 2, 0, ""}},
        {"fulfilled: the receiving NPC", talkQuest(), 2, 10, 10500, {K::Npc, 6602, 2, 0, ""}},
        {"another state counts as fulfilled", talkQuest(), 7, 10, 10500, {K::Npc, 6602, 2, 0, ""}},
        {"stage within the progress: its own stage", stage, 1, 10, 10500, {K::Fuben, 0, 0, 10300, ""}},
        {"stage beyond the progress: the furthest open stage", stage, 1, 10, 10230, {K::Fuben, 0, 0, 10230, ""}},
        {"stage quest not accepted: the giving NPC", stage, 0, 10, 10230, {K::Npc, 6601, 1, 0, ""}},
        {"level equal to tasklve routes", talkQuest(), 0, 10, 0, {K::Npc, 6601, 1, 0, ""}},
        {"level below tasklve: the toast", talkQuest(), 0, 9, 0, {K::LevelToast, 0, 0, 0, "需要10等级才能接取该任务"}},
    };
    for (const auto& c : cases) EXPECT_EQ(routeFor(c.record, c.state, c.level, c.nowFight), c.route) << c.what;
    // Level 99 rules out the level limit as the cause: the missing record alone gives no route.
    EXPECT_EQ(routeFor(std::nullopt, 0, 99, 10230).kind, K::None);
}

// The limit is inclusive: 1027 still shows the guide and 1028 is the first that doesn't.
TEST(TaskTracker, ShowsItsGuideUpToQuest1027) {
    EXPECT_TRUE(trackerShowsGuide(1001));
    EXPECT_TRUE(trackerShowsGuide(1027));
    EXPECT_FALSE(trackerShowsGuide(1028));
}

// NPC and city have to match as a pair from the same side of the quest: NPC 1 in city 6602 joins
// the giver's id to the receiver's city and gets the default mode. Id 100 is the player and skips
// the city check, but not the level check.
TEST(DialogMode, OpensQuestModeAtEitherQuestNpcOrThePlayerWhenTheLevelAllows) {
    const struct {
        const char* what;
        int npc;
        int city;
        int level;
        DialogMode mode;
    } cases[] = {
        {"giving NPC in its city", 1, 6601, 10, DialogMode::Quest},
        {"receiving NPC in its city", 2, 6602, 10, DialogMode::Quest},
        {"giving NPC's id in another city", 1, 6602, 10, DialogMode::Default},
        {"an NPC of no role in the quest", 3, 6601, 10, DialogMode::Default},
        {"the player himself in another city", 100, 6699, 10, DialogMode::Quest},
        {"level too low at the giving NPC", 1, 6601, 9, DialogMode::Default},
        {"level too low for the player himself", 100, 6601, 9, DialogMode::Default},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogModeFor(talkQuest(), c.npc, c.city, c.level), c.mode) << c.what;
    // A quest without a record is no quest: npc 100 and NPC 0 in city 0 only greet.
    EXPECT_EQ(dialogModeFor(std::nullopt, 100, 0, 50), DialogMode::Default);
    // If a missing record were handled as one full of zeros, NPC 0 in city 0 would match it and
    // level 50 would pass.
    EXPECT_EQ(dialogModeFor(std::nullopt, 0, 0, 50), DialogMode::Default);
}

// The arguments are the line's number counted from 1, the number of lines and the quest state. The
// state matters on the last line only, and a line number at or past the count is the last, which
// is why 1 of 0 already shows the closing step.
TEST(DialogLines, HintOverThreeLinesEndsInTheStepOfTheState) {
    EXPECT_EQ(nextLineHint(1, 3, 0), "（点击继续）");
    EXPECT_EQ(nextLineHint(2, 3, 0), "（点击继续）");
    EXPECT_EQ(nextLineHint(3, 3, 0), "（点击领取任务）");
    EXPECT_EQ(nextLineHint(3, 3, 2), "（点击完成任务）");
    // An empty array's one line is its last.
    EXPECT_EQ(nextLineHint(1, 0, 0), "（点击领取任务）");
}

// The text is not run through a printf-style formatter, which would look for an argument for %d
// and shrink %% to one sign. The name goes in once and is not scanned again, so in the last row a
// name full of percent signs comes out unchanged.
TEST(DialogLines, PutTheNameInTheFirstPercentSOnlyAndShowEveryOtherPercent) {
    const struct {
        const char* msg;
        const char* name;
        const char* shown;
    } cases[] = {
        {"在下%s，有何指教", "hero", "在下hero，有何指教"},
        {"无名之辈", "hero", "无名之辈"},
        {"%s与%s", "hero", "hero与%s"},
        {"五成%d功力%s", "hero", "五成%d功力hero"},
        {"百分之百%%", "hero", "百分之百%%"},
        {"末尾%", "hero", "末尾%"},
        {"%s", "%d%s%%", "%d%s%%"},
    };
    for (const auto& c : cases) EXPECT_EQ(fillDialogMsg(c.msg, c.name), c.shown) << c.msg;
}

TEST(RewardToast, ListsGoldCopperThenGoodsEachLedByTwoBlanksAndNothingWithoutRewards) {
    // The goods' names come from a callback, so the toast can be tested without a goods table;
    // here every id but 6001 gets the second name.
    const auto names = [](int id) { return id == 6001 ? std::string("玄铁") : std::string("精钢"); };
    TaskRecord r;
    r.gold = 100;
    r.copper = 200;
    r.wu = 5;
    r.prop = {{6001, 2}, {6002, 1}};
    // Gold and copper have one blank before their amount, while goods have two between name and
    // count. The parts follow in a fixed order, and a zero amount drops its whole part, as the
    // next expectation shows for gold.
    EXPECT_EQ(rewardToastText(r, names), " 获得  元宝 100  铜钱 200  玄铁  2  精钢  1");
    r.gold = 0;
    EXPECT_EQ(rewardToastText(r, names), " 获得  铜钱 200  玄铁  2  精钢  1");
    r.copper = 0;
    r.prop.clear();
    EXPECT_EQ(rewardToastText(r, names), "") << "martial points are never listed";
    r.gold = 3;
    EXPECT_EQ(rewardToastText(r, names), " 获得  元宝 3");
}

TEST(RevealOverlay, WaitsTheRestOfTheLineAndNeverANegativeTime) {
    EXPECT_DOUBLE_EQ(revealWait(1.0, kArtRevealAnimation), 0.79);
    EXPECT_DOUBLE_EQ(revealWait(0.5, kGoodsRevealAnimation), 0.39);
    EXPECT_DOUBLE_EQ(revealWait(0.1, kArtRevealAnimation), 0.0);
    EXPECT_DOUBLE_EQ(revealWait(0.0, kGoodsRevealAnimation), 0.0);
}

}  // namespace
}  // namespace vek::task
