// The competitive result dialogs on the shipped client: the result road opens each by its
// fight kind over the fight scene, and each reads, shows, keeps and drops what its kind does.

#include <gtest/gtest.h>

#include <optional>

#include "arena/ArenaFightResult.h"
#include "arena/BronzeFightResult.h"
#include "arena/FightResultRules.h"
#include "arena/ShippedWorld.h"
#include "arena/WudouFightResult.h"
#include "core/Openers.h"
#include "fight/FightDefeatBtn.h"
#include "host/engine/Label.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "host/layout/AnimationManager.h"
#include "wuxue/WuxueLayer.h"

namespace vek {
namespace {

using arenatest::ShippedWorld;
using testkit::json;

// Kind 0 stands for a kind without rules of its own: it gets the defeat advice and nothing else.
// Kind 16 is the only row that reads the player's own object, and the only one without advice.
TEST(FightResultRules, KindsDifferAsTheirDialogs) {
    const struct {
        int fType;
        bool fromPlayerObject, defeatAdvice, dropsTrialState, keepsArenaResult;
    } cases[] = {
        {10, false, true, false, true},  {14, false, true, true, false}, {15, false, true, true, false},
        {16, true, false, false, false}, {0, false, true, false, false},
    };
    for (const auto& c : cases) {
        const ResultKindRules r = resultKindRules(c.fType);
        EXPECT_EQ(r.fromPlayerObject, c.fromPlayerObject) << c.fType;
        EXPECT_EQ(r.defeatAdvice, c.defeatAdvice) << c.fType;
        EXPECT_EQ(r.dropsTrialStateOnLoss, c.dropsTrialState) << c.fType;
        EXPECT_EQ(r.keepsArenaResult, c.keepsArenaResult) << c.fType;
    }
}

// Gold hides copper whenever it is positive: 5 gold with 300 copper shows 5. With neither above
// zero the text is +0, while the score is shown as it comes, even at -4.
TEST(FightResultRules, TheContestShowsItsScoreAndGoldOverCopper) {
    const struct {
        int score, gold, money;
        const char *exp, *money_, *moneyFrame;
    } cases[] = {
        {12, 5, 300, "12", "5", "resource_1.png"},
        {12, 0, 300, "12", "300", "resource_2.png"},
        {0, 0, 0, "0", "+0", ""},
        {-4, -1, -1, "-4", "+0", ""},
    };
    for (const auto& c : cases) {
        const ContestShown s = contestShown(c.score, c.gold, c.money);
        EXPECT_EQ(s.exp, c.exp);
        EXPECT_EQ(s.expFrame, "resource_12.png");
        EXPECT_EQ(s.money, c.money_);
        EXPECT_EQ(s.moneyFrame, c.moneyFrame);
    }
}

TEST(FightResultRules, TheRankBlockReadsMissingAndMistypedMembersAsZero) {
    // Indexing a member that is not there gives an empty reference, so this reads a block from
    // nothing and must not pick up the 8 of the enclosing object.
    const ArenaRankBlock b = arenaRankBlockOf(json(R"({"gold": 30, "newMaxRank": "12", "up": 8})")["x"]);
    EXPECT_EQ(b.up, 0);
    const ArenaRankBlock r = arenaRankBlockOf(json(R"({"gold": 30, "newMaxRank": "12", "oldMaxRank": 20, "up": 8})"));
    EXPECT_EQ(r.gold, 30);
    // A number sent as text is not parsed, so "12" reads 0.
    EXPECT_EQ(r.newMaxRank, 0);
    EXPECT_EQ(r.oldMaxRank, 20);
    EXPECT_EQ(r.rank, 0);
    EXPECT_EQ(r.up, 8);
    FightResultSummary s;
    s.fType = 10;
    s.win = 1;
    s.star = 2;
    // The whole record is compared, so the kept result must write out its zero members too and may
    // not carry extra keys.
    EXPECT_EQ(arenaResultRecord(s, r),
              json(R"({"fType": 10, "health": 0, "maxHealth": 0, "star": 2, "win": 1,
                       "rank": {"gold": 30, "newMaxRank": 0, "oldMaxRank": 20, "rank": 0, "up": 8}})"));
}

class ResultDialogs : public ::testing::Test {
protected:
    // The children are counted after the move to the fight scene, so the difference of one covers
    // just what the result road adds. The caller has to check the returned dialog, since the
    // search may find none.
    Ref<FightResultLook> open(const Value& record) {
        w.toFight();
        const size_t before = w.scene()->getChildrenCount();
        EXPECT_TRUE(openScreen("addQulFightResult", record));
        EXPECT_EQ(w.scene()->getChildrenCount(), before + 1);
        return testkit::EngineKit::findFirst<FightResultLook>(w.scene());
    }
    static std::string text(const FightResultLook& d, const char* member) {
        auto label = d.getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
    static std::string frame(const FightResultLook& d, const char* member) {
        auto sprite = d.getNodeAs<Sprite>(member);
        return sprite ? sprite->getDisplayFrameName() : "<none>";
    }
    // A member missing from the layout counts as hidden.
    static bool shown(const FightResultLook& d, const char* member) {
        const Ref<Node> node = d.getNode(member);
        return node && node->isVisible();
    }
    // The health bar is no layout member: it is looked up by tag among the children of hpPic. Null
    // therefore means that no bar was added, which is what the table below expects after a loss.
    static Ref<ProgressTimer> bar(const FightResultLook& d) {
        const Ref<Node> holder = d.getNode("hpPic");
        return holder ? std::dynamic_pointer_cast<ProgressTimer>(holder->getChildByTag(FightResultLook::kBarTag))
                      : nullptr;
    }

    // gtest builds a new fixture for each test, but the rows of a table inside one test share this
    // world and whatever they leave in it.
    ShippedWorld w;
};

// Runs each kind through one full life: open, read, show, keep or drop state, confirm, return to
// the city. Only a win of exactly 1 counts as won, as the sparring row with 3 shows.
TEST_F(ResultDialogs, EachKindReadsShowsKeepsAndDropsWhatItsDialogDoes) {
    // The members that give way to the defeat advice; each is expected visible exactly when no
    // advice is shown.
    const char* portrait[] = {"headBg", "exp", "moneyPic", "money", "level", "headPic", "hpTxt", "hpPic", "expPic"};
    // The contest rows put different numbers at the top level, under "hero.s1" and under the
    // rival, so reading the wrong object shows up: the win must give health 40 and 5 gold, not 1
    // and 99. A block under the short name "hero" is not matched, and everything then reads as
    // zero and lost.
    const struct {
        const char* what;
        const char* record;
        const char* dialog;
        int health, star;
        bool won;
        const char *exp, *expFrame, *money, *moneyFrame;
        bool advice;
        bool trialKept;
        int keptUp;  // the kept arena result's "up", 0 for none
    } cases[] = {
        {"arena win, best rank up", R"({"fType": 10, "win": 1, "health": 350, "maxHealth": 500, "star": 2,
            "rank": {"gold": 30, "newMaxRank": 12, "oldMaxRank": 20, "rank": 12, "up": 8}})",
         "ArenaFightResult", 350, 2, true, "+0", "resource_exp.png", "+0", "resource_2.png", false, true, 8},
        {"arena loss, up 0", R"({"fType": 10, "win": 0, "health": 0, "maxHealth": 500, "star": 0,
            "rank": {"gold": 0, "newMaxRank": 12, "oldMaxRank": 12, "rank": 40, "up": 0}})",
         "ArenaFightResult", 0, 0, false, "+0", "resource_exp.png", "+0", "resource_2.png", true, true, 0},
        {"arena loss, up set", R"({"fType": 10, "win": 0, "rank": {"up": 2, "gold": 4}})", "ArenaFightResult", 0, 0,
         false, "+0", "resource_exp.png", "+0", "resource_2.png", true, true, 2},
        {"arena, no rank block", R"({"fType": 10, "win": 1, "health": 10, "maxHealth": 10, "star": 3})",
         "ArenaFightResult", 10, 3, true, "+0", "resource_exp.png", "+0", "resource_2.png", false, true, 0},
        {"trial win", R"({"fType": 14, "win": 1, "health": 90, "maxHealth": 100, "star": 1})", "BronzeFightResult",
         90, 1, true, "+0", "resource_exp.png", "+0", "resource_2.png", false, true, 0},
        {"trial loss", R"({"fType": 14, "win": 0, "health": 0, "maxHealth": 100})", "BronzeFightResult", 0, 0, false,
         "+0", "resource_exp.png", "+0", "resource_2.png", true, false, 0},
        {"sparring loss", R"({"fType": 15, "win": 3, "health": 5, "maxHealth": 100, "star": 1})", "BronzeFightResult",
         5, 1, false, "+0", "resource_exp.png", "+0", "resource_2.png", true, false, 0},
        {"contest win, gold and copper", R"({"fType": 16, "win": 0, "health": 1, "star": 0,
            "hero.s1": {"win": 1, "health": 40, "maxHealth": 80, "star": 1, "gold": 5, "money": 300, "score": 12},
            "rival.s2": {"win": 0, "gold": 99}})",
         "WudouFightResult", 40, 1, true, "12", "resource_12.png", "5", "resource_1.png", false, true, 0},
        {"contest loss, copper", R"({"fType": 16, "hero.s1": {"win": 0, "star": 2, "money": 300, "score": 3}})",
         "WudouFightResult", 0, 2, false, "3", "resource_12.png", "300", "resource_2.png", false, true, 0},
        {"contest, short name only", R"({"fType": 16, "win": 1, "star": 3,
            "hero": {"win": 1, "star": 3, "gold": 5, "score": 9}})",
         "WudouFightResult", 0, 0, false, "0", "resource_12.png", "+0", "resource_2.png", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both globals outlive a dialog, so each row starts by clearing the kept arena result and
        // setting a trial state. Without the first, the rise of 8 from the first row would still
        // be there in rows that expect none; without the second, a dropped state could not be told
        // from one never set.
        GlobalData::getInstance().setArenaFightResult();
        GlobalData::getInstance().setBroneData(json(R"({"surplus": [0, 0, 0, 0, 0]})"));
        const Value record = json(c.record);
        Ref<FightResultLook> d = open(record);
        ASSERT_TRUE(d);
        EXPECT_STREQ(d->kind(), c.dialog);
        EXPECT_EQ(d->getParent(), w.scene().get());
        EXPECT_EQ(d->getZOrder(), 0);
        EXPECT_EQ(d->getTag(), kNoTag);

        const FightResultSummary& s = d->getResultList();
        EXPECT_EQ(s.fType, record["fType"].asInt());
        // For the contest this is the player's own block, not the top level of the record.
        EXPECT_EQ(s.health, c.health);
        EXPECT_EQ(s.star, c.star);
        EXPECT_EQ(s.won(), c.won);
        EXPECT_EQ(d->getAnimationMgr()->getRunningSequenceName(), c.won ? "win" : "lose");
        // The whole list is compared, so a second effect fails as well as a wrong one.
        EXPECT_EQ(MusicFactory::getInstance().effects(), std::vector<std::string>{c.won ? "win" : "fail"});
        // Dialogs may have different numbers of star sprites, so the lit ones are counted over
        // however many there are. Two stars must give exactly two sprites with star2.png; which
        // ones light up is left open.
        int lit = 0;
        for (int i = 1; i <= d->starSpriteCount(); ++i) {
            lit += d->getNodeAs<Sprite>("star" + std::to_string(i))->isFrameDisplayed("star2.png") ? 1 : 0;
        }
        EXPECT_EQ(lit, std::min(c.star, 3));

        // No record carries a level or a head, so these two come from the player and are the same
        // in every row.
        EXPECT_EQ(text(*d, "level"), "LV.27");
        EXPECT_EQ(frame(*d, "headPic"), "head3.png");
        EXPECT_EQ(text(*d, "exp"), c.exp);
        EXPECT_EQ(frame(*d, "expPic"), c.expFrame);
        EXPECT_EQ(text(*d, "money"), c.money);
        EXPECT_EQ(frame(*d, "moneyPic"), c.moneyFrame);
        // A lost contest keeps hpPic visible but still has no bar, so the bar depends on the win
        // and not on the portrait.
        EXPECT_EQ(static_cast<bool>(bar(*d)), c.won);

        // The advice replaces the portrait block, and the two are never expected together. The
        // lost contest gets no advice and so keeps its portrait.
        const auto advice = testkit::EngineKit::findAll<FightDefeatBtn>(d);
        EXPECT_EQ(advice.size(), c.advice ? 1u : 0u);
        for (const char* member : portrait) EXPECT_EQ(shown(*d, member), !c.advice) << member;

        // The trial state goes only when kind 14 or 15 is lost. A trial win and the arena and
        // contest rows leave it in place.
        EXPECT_EQ(GlobalData::getInstance().getBroneData().isNull(), !c.trialKept);
        const ValueRef kept = GlobalData::getInstance().getArenaFightResult();
        // Keeping depends on a rise other than 0, not on the win: the arena loss with "up" 2 is
        // kept.
        EXPECT_EQ(kept.isNull(), c.keptUp == 0);
        if (c.keptUp != 0) {
            EXPECT_EQ(kept["rank"]["up"].asInt(), c.keptUp);
            // The kept block is the one that was read, not the one that was sent, so members
            // missing from the record appear as 0. The loss with only "up" and "gold" gets rank,
            // newMaxRank and oldMaxRank added here.
            EXPECT_EQ(kept["rank"], Value(record["rank"]).set("rank", record["rank"]["rank"].asInt(0))
                                        .set("newMaxRank", record["rank"]["newMaxRank"].asInt(0))
                                        .set("oldMaxRank", record["rank"]["oldMaxRank"].asInt(0)));
            EXPECT_EQ(kept["fType"].asInt(), 10);
            EXPECT_EQ(kept["win"].asInt(), record["win"].asInt());
        }

        // Taken before the press because the return codes of earlier rows are still in the list;
        // the press must add exactly one.
        const size_t returns = corehost::CityScene::getCityScene().returnCodes().size();
        ASSERT_TRUE(w.kit.press(*d, "onSure"));
        // The local reference keeps the dialog alive after it leaves the scene, so it can still be
        // asked for its parent.
        EXPECT_FALSE(d->getParent());
        ASSERT_EQ(corehost::CityScene::getCityScene().returnCodes().size(), returns + 1);
        // Confirming hands the fight kind to the city as the return code.
        EXPECT_EQ(corehost::CityScene::getCityScene().returnCodes().back(), record["fType"].asInt());
        EXPECT_EQ(w.scene()->getName(), "city");
    }
}

// A result without a rise leaves the kept one untouched instead of clearing it, so clearing needs
// its own call to setArenaFightResult with no argument.
TEST_F(ResultDialogs, AnEarlierKeptArenaResultStaysWhenTheNextHasNoRise) {
    GlobalData::getInstance().setArenaFightResult(json(R"({"fType": 10, "rank": {"up": 5}})"));
    open(json(R"({"fType": 10, "win": 1, "rank": {"up": 0}})"));
    EXPECT_EQ(GlobalData::getInstance().getArenaFightResult()["rank"]["up"].asInt(), 5);
}

// The target is health over maximum in percent: 350 of 500 gives 70. The contest row must use 20
// of 80, giving 25, and not the full 900 of 900 at the top level.
TEST_F(ResultDialogs, TheBarFillsOverOneSecondFromWhereTheKindReadsHealth) {
    const struct {
        const char* record;
        double target;
        const char* text;
    } cases[] = {
        {R"({"fType": 10, "win": 1, "health": 350, "maxHealth": 500})", 70, "350/500"},
        {R"({"fType": 15, "win": 1, "health": 100, "maxHealth": 100})", 100, "100/100"},
        {R"({"fType": 16, "win": 1, "health": 900, "maxHealth": 900, "hero.s1": {"win": 1, "health": 20, "maxHealth": 80}})",
         25, "20/80"},
        {R"({"fType": 14, "win": 1, "health": 0, "maxHealth": 500})", 0, "0/500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        Ref<FightResultLook> d = open(json(c.record));
        Ref<ProgressTimer> b = bar(*d);
        ASSERT_TRUE(b);
        auto label = std::dynamic_pointer_cast<Label>(d->getNode("hpPic")->getChildByTag(FightResultLook::kBarTextTag));
        ASSERT_TRUE(label);
        // The number shows the final health at once; only the bar starts from zero and moves.
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_DOUBLE_EQ(b->getPercentage(), 0);
        w.kit.stepFor(0.5);
        // Halfway through, a target of 70 should stand near 35. The margin of 2 allows for the
        // step at which the animation was last updated.
        EXPECT_NEAR(b->getPercentage(), c.target / 2, 2.0);
        // Brings the total to 1.05 seconds, just past the end of the fill, so the final value can
        // be compared exactly.
        w.kit.stepFor(0.55);
        EXPECT_DOUBLE_EQ(b->getPercentage(), c.target);
    }
}

// The advice's button leaves the fight for the city and opens its training window in defeat
// mode, not the screen of the fight kind.
TEST_F(ResultDialogs, ADefeatAdviceButtonOpensItsWindowInDefeatMode) {
    // These are the three kinds of the dialog table that show advice on a loss; a lost contest has
    // no button to press.
    for (const char* record : {R"({"fType": 10, "win": 0})", R"({"fType": 14, "win": 0})", R"({"fType": 15, "win": 0})"}) {
        SCOPED_TRACE(record);
        Ref<FightResultLook> d = open(json(record));
        Ref<FightDefeatBtn> advice = testkit::EngineKit::findFirst<FightDefeatBtn>(d);
        ASSERT_TRUE(advice);
        ASSERT_TRUE(w.kit.press(*advice, "onWuxue"));
        EXPECT_FALSE(d->getParent());
        // The advice leaves with its own code, where onSure would pass the fight kind.
        EXPECT_EQ(corehost::CityScene::getCityScene().returnCodes().back(), 1004);
        Ref<WuxueLayer> book = getWuXueLayer();
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->isDefeatLayer());
        EXPECT_EQ(book->getParent(), w.scene().get());
        EXPECT_EQ(w.scene()->getName(), "city");
    }
}

}  // namespace
}  // namespace vek
