// The trial's rules over plain data: the state read from replies and the cache, the strip's
// two passes, the scroll to the arrow, the health bar, the taps and the award.

#include "bronzeMan/BronzeRules.h"

#include <gtest/gtest.h>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Boxes 1 to `opened` opened, `canOpen` more cleared but closed, the rest closed.
std::vector<TrialBox> boxes(int opened, int canOpen = 0, size_t count = kTrialStages) {
    std::vector<TrialBox> list;
    for (size_t i = 0; i < count; ++i) {
        const int stage = static_cast<int>(i) + 1;
        TrialBox b;
        // Ids run from 101, so a tap on box 5 must yield 105 rather than its stage or its index.
        b.id = 100 + stage;
        // An opened box keeps canOpen at 1; what makes a box openable is canOpen set with opened
        // clear. boxes(4, 1) gives canOpen to boxes 1 to 5 and opened to 1 to 4, which leaves box
        // 5 waiting.
        b.canOpen = stage <= opened + canOpen ? 1 : 0;
        b.opened = stage <= opened ? 1 : 0;
        b.money = 10 * stage;
        list.push_back(b);
    }
    return list;
}

// Builds a run whose last revealed enemy is the next to fight: the fightable stage is one past the
// round, so six enemies get round 5 and the fight is at stage 6.
TrialState stateWith(size_t enemies, int opened, int canOpen, int hp) {
    TrialState s;
    s.round = static_cast<int>(enemies) - 1;
    s.hp = hp;
    s.maxHp = 1000;
    s.box = boxes(opened, canOpen);
    for (size_t i = 0; i < enemies; ++i) {
        TrialEnemy e;
        e.round = static_cast<int>(i) + 1;
        s.enemys.push_back(e);
    }
    return s;
}

// The stage marks standing, as a text of 18 characters: "-" none, "1" or "2" a mark made now
// with that timeline, "k" one kept from before.
std::string marks(const StripDraw& d) {
    std::string out;
    for (size_t i = 0; i < d.marks.stageMark.size(); ++i) {
        // stageMark tells whether a mark stands and newStageMark how it came there, so the first
        // has to be asked before a 0 in the second can mean "kept".
        if (!d.marks.stageMark[i]) {
            out += '-';
        } else {
            out += d.newStageMark[i] == 0 ? 'k' : static_cast<char>('0' + d.newStageMark[i]);
        }
    }
    return out;
}

std::string enabled(const std::array<bool, kTrialStages>& flags) {
    std::string out;
    for (bool f : flags) out += f ? 'o' : '.';
    return out;
}

// One digit per box: 0 closed, 1 openable, 2 opened since the last draw, 3 opened before that.
std::string timelines(const StripDraw& d) {
    std::string out;
    for (int t : d.boxTimeline) out += static_cast<char>('0' + t);
    return out;
}

// These rows draw from empty marks, so the marks that appear are new and none reads "k". With
// health left the latest mark gets timeline 1 and the earlier ones 2; with health at 0 they are
// all 2. The arrow goes to the last openable box if there is one, otherwise over the newest enemy.
// An opened box has its gift disabled, a closed or openable one with a record keeps it enabled.
TEST(TrialStrip, DrawsKillMarksBoxesAndTheArrowFromTheLists) {
    using A = StripDraw::Arrow;
    const struct {
        const char* what;
        size_t enemies;
        int opened, canOpen, hp;
        const char* marks;
        const char* enemiesOn;
        const char* boxTimelines;
        const char* giftsOn;
        A arrow;
        int arrowStage;
    } cases[] = {
        {"six enemies, boxes 1 to 5 opened", 6, 5, 0, 300, "22221-------------", "oooooo............",
         "333330000000000000", ".....ooooooooooooo", A::OverEnemy, 6},
        {"the same fallen", 6, 5, 0, 0, "22222-------------", "oooooo............", "333330000000000000",
         ".....ooooooooooooo", A::OverEnemy, 6},
        {"box 5 openable before enemy 6", 6, 4, 1, 300, "22221-------------", "oooooo............",
         "333310000000000000", "....oooooooooooooo", A::OverBox, 5},
        {"two openable boxes: the last keeps the arrow", 3, 0, 2, 300, "21----------------",
         "ooo...............", "110000000000000000", "oooooooooooooooooo", A::OverBox, 2},
        {"a first run", 1, 0, 0, 600, "------------------", "o.................", "000000000000000000",
         "oooooooooooooooooo", A::OverEnemy, 1},
        {"all cleared and opened", 18, 18, 0, 50, "22222222222222221-", "oooooooooooooooooo",
         "333333333333333333", "..................", A::Hidden, 0},
        {"no enemies yet", 0, 0, 0, 600, "------------------", "..................", "000000000000000000",
         "oooooooooooooooooo", A::Stays, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StripDraw d = drawStrip(StripMarks{}, boxes(c.opened, c.canOpen), c.enemies, c.hp);
        EXPECT_EQ(marks(d), c.marks);
        EXPECT_EQ(enabled(d.enemyEnabled), c.enemiesOn);
        EXPECT_EQ(timelines(d), c.boxTimelines);
        EXPECT_EQ(enabled(d.giftEnabled), c.giftsOn);
        EXPECT_EQ(d.arrow, c.arrow);
        EXPECT_EQ(d.arrowStage, c.arrowStage);
        // At 18 of 18 the last stage has no stage mark; the final mark stands for it. Of these
        // rows that one alone hides the arrow, so the arrow column serves for both checks.
        EXPECT_EQ(d.newFinalMark, c.arrow == A::Hidden);
    }
}

TEST(TrialStrip, MarksStayAcrossRedrawsAndGoWithTheStagesTheyStandOn) {
    // Box 5 openable, then opened: the just-opened box plays "opend1", a later strip "opend2".
    StripDraw first = drawStrip(StripMarks{}, boxes(4, 1), 6, 300);
    EXPECT_TRUE(first.marks.boxOpenable[4]);
    StripDraw opened = drawStrip(first.marks, boxes(5), 6, 300);
    // Openable in the marks handed over and opened in the list means the box was opened between
    // the two draws, hence timeline 2. The flag is cleared in the same draw, so the next one gives
    // 3 and the opening plays once.
    EXPECT_EQ(opened.boxTimeline[4], 2);
    EXPECT_FALSE(opened.marks.boxOpenable[4]);
    EXPECT_EQ(marks(opened), "kkkkk-------------");  // kept, not played again
    EXPECT_EQ(drawStrip(opened.marks, boxes(5), 6, 300).boxTimeline[4], 3);
    EXPECT_EQ(drawStrip(StripMarks{}, boxes(5), 6, 300).boxTimeline[4], 3);

    // The next enemy loses the mark it had; the final mark stays until stage 18 lies beyond
    // the list, as after a reset.
    const StripDraw cleared = drawStrip(StripMarks{}, boxes(18), 18, 50);
    ASSERT_TRUE(cleared.marks.finalMark);
    const StripDraw again = drawStrip(cleared.marks, boxes(18), 18, 50);
    EXPECT_TRUE(again.marks.finalMark);
    EXPECT_FALSE(again.newFinalMark);
    StripMarks stale = cleared.marks;
    // Puts a mark on stage 18 by hand, since the draw above leaves none there. With box 18 closed
    // that stage is still to be fought, and the draw must take the mark off.
    stale.stageMark[17] = true;
    EXPECT_FALSE(drawStrip(stale, boxes(17), 18, 50).marks.stageMark[17]);
    const StripDraw reset = drawStrip(cleared.marks, boxes(0), 1, 600);
    EXPECT_FALSE(reset.marks.finalMark);
    EXPECT_EQ(marks(reset), "------------------");
    EXPECT_EQ(reset.arrow, StripDraw::Arrow::OverEnemy);
    EXPECT_EQ(reset.arrowStage, 1);
}

// Three records for 18 stages: boxes 1 and 2 opened, 3 openable. Stages 4 to 18 show timeline 0
// like a closed box, yet with the gift disabled, whereas a closed box that has a record keeps its
// gift enabled.
TEST(TrialStrip, StagesWithoutABoxRecordShowAClosedDisabledBox) {
    const StripDraw d = drawStrip(StripMarks{}, boxes(2, 1, 3), 3, 300);
    EXPECT_EQ(timelines(d), "331000000000000000");
    EXPECT_EQ(enabled(d.giftEnabled), "..o...............");
    EXPECT_EQ(d.arrow, StripDraw::Arrow::OverBox);
    EXPECT_EQ(d.arrowStage, 3);
}

// The strip scrolls once the arrow position passes the view width. For 1350 in a view of 848 the
// offset is 848 - 1350 = -502 and the content is 1350 + 100 = 1450 wide. At exactly 848 nothing
// moves and the content keeps the width of the view.
TEST(TrialStrip, ScrollsTheArrowToFourHundredFiftyPointsFromTheRightEdge) {
    const struct {
        double view, arrowPos, offset, content;
    } cases[] = {
        {848, 550, 0, 848},
        {848, 848, 0, 848},
        {848, 1350, -502, 1450},
        {848, 3850, -3002, 3950},
    };
    for (const auto& c : cases) {
        const StripScroll s = scrollToArrow(c.view, c.arrowPos);
        EXPECT_DOUBLE_EQ(s.offsetX, c.offset) << c.arrowPos;
        EXPECT_DOUBLE_EQ(s.contentWidth, c.content) << c.arrowPos;
    }
}

// The percentage is health over maximum, held between 0 and 100: 900 of 600 gives 100 and -20
// gives 0. A maximum of 0 needs its own rule, as a bare floating-point division would give
// infinity and end at 100 instead of 0.
TEST(TrialStrip, TheHealthBarIsEmptyWithoutAMaximumAndFullAtMost) {
    const struct {
        int hp, maxHp;
        double percent;
    } cases[] = {{300, 600, 50}, {0, 600, 0}, {600, 600, 100}, {900, 600, 100},
                 {300, 0, 0},    {300, -5, 0}, {-20, 600, 0},  {1, 3, 100.0 / 3}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(hpPercent(c.hp, c.maxHp), c.percent) << c.hp << "/" << c.maxHp;
}

// The answer has two parts: what the tap does, and whether the enemy can be fought. No health left
// goes before the rest for a revealed enemy, so even beaten enemy 1 answers Fallen. A waiting box
// blocks the enemy right after it: with box 5 unopened, enemy 6 gives BoxWaiting while enemy 3
// still shows its card.
TEST(TrialTaps, EnemyTapsFollowHealthTheBoxBeforeAndTheStageThatCanBeFought) {
    const struct {
        const char* what;
        TrialState state;
        int stage;
        EnemyTap tap;
        bool fightable;
    } cases[] = {
        {"the next enemy", stateWith(6, 5, 0, 300), 6, EnemyTap::Card, true},
        {"a beaten enemy", stateWith(6, 5, 0, 300), 2, EnemyTap::Card, false},
        {"fallen", stateWith(6, 5, 0, 0), 6, EnemyTap::Fallen, false},
        {"fallen, a beaten enemy", stateWith(6, 5, 0, 0), 1, EnemyTap::Fallen, false},
        {"box 5 waits", stateWith(6, 4, 1, 300), 6, EnemyTap::BoxWaiting, false},
        {"box 5 waits, enemy 3 is only looked at", stateWith(6, 4, 1, 300), 3, EnemyTap::Card, false},
        {"stage 1 has no box before it", stateWith(1, 0, 0, 300), 1, EnemyTap::Card, true},
        {"an enemy not revealed", stateWith(6, 5, 0, 300), 7, EnemyTap::Ignored, false},
        {"stage 0", stateWith(6, 5, 0, 300), 0, EnemyTap::Ignored, false},
        {"stage 19", stateWith(6, 5, 0, 300), 19, EnemyTap::Ignored, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnemyTapResult r = enemyTapFor(c.state, c.stage);
        EXPECT_EQ(r.what, c.tap);
        EXPECT_EQ(r.fightable, c.fightable);
    }
    TrialState noRound = stateWith(6, 5, 0, 300);
    noRound.round.reset();
    EXPECT_FALSE(enemyTapFor(noRound, 6).fightable);
}

TEST(TrialTaps, AnOpenableBoxIsOpenedByItsIdAndAClosedOneIsPreviewed) {
    TrialState s = stateWith(6, 4, 1, 300);
    s.box.resize(10);
    // Box 6 is made openable but has no id to open it by, so its tap must be ignored and not turn
    // into a preview.
    s.box[5].id.reset();
    s.box[5].canOpen = 1;
    const struct {
        int stage;
        BoxTap tap;
        int bid;
    } cases[] = {{5, BoxTap::Open, 105}, {7, BoxTap::Preview, 0}, {6, BoxTap::Ignored, 0},
                 {11, BoxTap::Ignored, 0}, {0, BoxTap::Ignored, 0}};
    for (const auto& c : cases) {
        const BoxTapResult r = boxTapFor(s, c.stage);
        EXPECT_EQ(r.what, c.tap) << c.stage;
        EXPECT_EQ(r.bid, c.bid) << c.stage;
    }
}

// The learned ids passed in decide which keys surplus has; the reply merely supplies the counts.
// So 305, which the reply lacks, appears with 0, and 999, which it has, is dropped.
TEST(TrialState, AReplyGivesUsesLeftForEveryLearnedArtAndNoOther) {
    const TrialState s = trialStateOfReply(json(R"({"result": 0, "gold": 50, "hp": 420, "maxHp": 600,
        "count": 2, "round": 1, "buy": true,
        "box": [{"i": 11, "c": 1, "r": 0, "m": 300}, {"i": 12, "c": 0, "r": 0, "m": 400}],
        "enemys": [{"p": "a.s1", "lev": 20, "head": 3, "round": 1, "kf": [{"id": 301, "lev": 5}, {"id": 302, "lev": 2}]},
                   {"p": "bee", "lev": 22, "head": 4, "round": 2, "kf": []}],
        "surplus": {"301": 3, "302": 0, "303": "2", "304": 1.5, "999": 7}})"),
                                             {301, 302, 303, 304, 305});
    EXPECT_EQ(s.gold, 50);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.round, 1);
    EXPECT_EQ(s.fightableStage(), 2);
    EXPECT_EQ(s.hp, 420);
    EXPECT_EQ(s.maxHp, 600);
    ASSERT_EQ(s.box.size(), 2u);
    EXPECT_EQ(s.box[0].id, 11);
    EXPECT_TRUE(s.box[0].openable());
    EXPECT_EQ(s.box[1].money, 400);
    ASSERT_EQ(s.enemys.size(), 2u);
    // The short name is the part before the dot, or the whole name if there is no dot.
    EXPECT_EQ(s.enemys[0].shortName, "a");
    EXPECT_EQ(s.enemys[1].shortName, "bee");
    ASSERT_EQ(s.enemys[0].kf.size(), 2u);
    EXPECT_EQ(s.enemys[0].kf[1].id, 302);
    EXPECT_EQ(s.enemys[0].kf[1].lev, 2);
    // Not integers and missing count 0; an art the player has not learned is not kept.
    const std::map<int, int> expected{{301, 3}, {302, 0}, {303, 0}, {304, 0}, {305, 0}};
    EXPECT_EQ(s.surplus, expected);

    // The cache's shape is keyed by decimal text and reads back the same.
    const Value stored = trialStateValue(s);
    EXPECT_EQ(stored["surplus"]["301"].asInt(-1), 3);
    EXPECT_EQ(stored["surplus"]["305"].asInt(-1), 0);
    EXPECT_FALSE(stored["surplus"].has("999"));
    EXPECT_EQ(stored["enemys"][0]["shortName"].asString(), "a");
    const TrialState back = trialStateOf(stored);
    // Comparing the stored values covers both directions at once: whatever the reader lost or the
    // writer changed would show here.
    EXPECT_EQ(trialStateValue(back), stored);
}

TEST(TrialState, BadInputReadsAsAbsentEmptyOrZero) {
    // Round 19 lies past the 18 stages and an enemy's round 0 before the first, so they read as
    // absent rather than being clamped to 18 or 1.
    Value reply = json(R"({"gold": "many", "hp": [], "round": 19, "count": null,
        "box": {"i": 1}, "enemys": [{"p": 5, "round": 0, "kf": "none"}, {"round": 19}], "surplus": []})");
    Value enemies = Value::array();
    for (int i = 0; i < 25; ++i) enemies.append(json(R"({"p": "x", "round": 3})"));
    Value many = json("{}");
    many.set("enemys", enemies);
    Value arts = Value::array();
    for (int i = 0; i < 100; ++i) arts.append(json(R"({"id": 301})"));
    many.set("box", json("[]"));

    const TrialState s = trialStateOfReply(reply, {301});
    EXPECT_EQ(s.gold, 0);
    EXPECT_EQ(s.hp, 0);
    EXPECT_FALSE(s.round);
    EXPECT_FALSE(s.fightableStage());
    EXPECT_TRUE(s.box.empty());
    // An enemy with unreadable fields keeps its place in the list with those fields empty instead
    // of being dropped.
    ASSERT_EQ(s.enemys.size(), 2u);
    EXPECT_EQ(s.enemys[0].name, "");
    EXPECT_FALSE(s.enemys[0].round);
    EXPECT_FALSE(s.enemys[1].round);
    EXPECT_TRUE(s.enemys[0].kf.empty());
    EXPECT_EQ(s.surplus.at(301), 0);

    EXPECT_EQ(trialStateOfReply(many, {}).enemys.size(), static_cast<size_t>(kTrialStages));
    Value armed = json(R"({"enemys": [{"p": "x"}]})");
    Value e = json(R"({"p": "x"})");
    e.set("kf", arts);
    armed.set("enemys", Value::array().append(e));
    EXPECT_EQ(trialStateOf(armed).enemys[0].kf.size(), kTrialArtLimit);

    // Cache keys must be whole decimal numbers, so "x" and "12a" are dropped. "302" has a good key
    // but a text for its count, so the entry stays with 0.
    const TrialState cached = trialStateOf(json(R"({"surplus": {"301": 2, "x": 4, "302": "1", "12a": 3}})"));
    const std::map<int, int> expected{{301, 2}, {302, 0}};
    EXPECT_EQ(cached.surplus, expected);
    EXPECT_TRUE(trialStateOf(Value()).enemys.empty());
}

TEST(TrialAward, EntriesAndSlotsFollowCopperScalesAndGoods) {
    // Gives the icon number for a goods id. 0 means there is none, which ends in an empty frame
    // name while the count is still shown.
    const auto iconOf = [](int goods) {
        switch (goods) {
            case 5001: return 5001;
            case 7311: return 314;
            default: return 0;  // no record
        }
    };
    // Slots fill in the order copper, scales, goods. A copper amount of 0 takes no slot, so with
    // money 0 the goods move up to slot 0. A goods of count 0 differs: it holds its slot, with
    // text and frame empty.
    const struct {
        const char* what;
        const char* award;
        std::array<AwardSlot, kAwardSlots> slots;
    } cases[] = {
        {"copper alone", R"({"money": 500})", {{{"x500", "resource_2.png"}, {}, {}, {}}}},
        {"copper, scales and two goods",
         R"({"money": 500, "longlin": 20, "prop": [{"prop": 5001, "count": 2}, {"prop": 7311, "count": 3}]})",
         {{{"x500", "resource_2.png"}, {"x20", "resource_10.png"}, {"x2", "5001.png"}, {"x3", "ico_314.png"}}}},
        {"a goods of count 0 keeps its slot empty",
         R"({"prop": [{"prop": 5001, "count": 0}, {"prop": 7311, "count": 1}]})",
         {{{}, {"x1", "ico_314.png"}, {}, {}}}},
        {"goods without a record have no icon", R"({"money": 0, "prop": [{"prop": 9999, "count": 4}]})",
         {{{"x4", ""}, {}, {}, {}}}},
        {"nothing readable", R"({"money": "lots", "prop": {"prop": 5001}})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto slots = awardSlots(awardEntries(json(c.award), iconOf));
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].text, c.slots[i].text) << i;
            EXPECT_EQ(slots[i].frame, c.slots[i].frame) << i;
        }
    }
    // The entries are not cut, the slots are: five entries meet four slots, so slot 3 holds the
    // second goods, with count 2, and the third goods has no slot.
    const auto five = awardEntries(json(R"({"money": 1, "longlin": 2, "prop": [{"prop": 5001, "count": 1},
        {"prop": 5001, "count": 2}, {"prop": 5001, "count": 3}]})"),
                                   iconOf);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(awardSlots(five)[3].text, "x2");
}

}  // namespace
}  // namespace vek
