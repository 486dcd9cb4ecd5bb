/*
 * Checks the look shared by fight result dialogs, first as plain rules for the health bar, the
 * stars and the record, then on a dialog built from a JSON record. SampleResult turns the record
 * into a summary and hands it to showLook, and the fixture puts the dialog on a scene whose frames
 * the tests step. Sounds and return codes are read back from the shared MusicFactory and
 * CityScene, so what an earlier dialog left there matters, and opening a dialog clears the sounds
 * first.
 */
#include "fight/FightResultLook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FightKit.h"
#include "core/host/CityScene.h"
#include "core/host/MusicFactory.h"
#include "fight/FightDefeatBtn.h"
#include "host/layout/AnimationManager.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using fighttest::FightKit;
using testkit::json;

// The least a result dialog does: its record's top level read, the look built.
class SampleResult : public FightResultLook {
public:
    static Ref<SampleResult> create() { return makeScreen<SampleResult>(); }
    // The flag is stored before showLook runs, so the addsDefeatAdvice override already gives this
    // test's answer while the look is being built.
    void init(ValueRef record, bool defeatAdvice) {
        advice_ = defeatAdvice;
        showLook(fightResultSummaryOf(record["fType"].asInt(0), record));
    }

protected:
    bool addsDefeatAdvice() const override { return advice_; }

private:
    bool advice_ = true;
};

// The percentage is health over maximum, held between 0 and 100: 350 of 500 gives 70, 900 of 500
// would be 180 and stops at 100, and -5 gives 0. A maximum of zero or less gives 0 whatever the
// health, which keeps 0/0 from turning into NaN.
TEST(FightResultRules, BarTargetAndStarsStayInRange) {
    const struct {
        int health, maxHealth;
        double percent;
    } bars[] = {{500, 500, 100}, {350, 500, 70}, {1, 3, 100.0 / 3}, {0, 500, 0}, {900, 500, 100},
                {-5, 500, 0},    {50, 0, 0},     {0, 0, 0},          {50, -10, 0}};
    for (const auto& c : bars) {
        const double percent = healthBarPercent(c.health, c.maxHealth);
        EXPECT_FALSE(std::isnan(percent));
        EXPECT_DOUBLE_EQ(percent, c.percent) << c.health << "/" << c.maxHealth;
    }
    // Multiplying this health by 100 in int would overflow, so the sum has to be done in a wider
    // type before it is held at 100.
    EXPECT_DOUBLE_EQ(healthBarPercent(std::numeric_limits<int>::max(), 1), 100);
    // The star count is held between 0 and the number of sprites: 7 stars on 3 sprites light 3,
    // and 2 stars on no sprites light none.
    EXPECT_EQ(litStarCount(0, 3), 0);
    EXPECT_EQ(litStarCount(2, 3), 2);
    EXPECT_EQ(litStarCount(7, 3), 3);
    EXPECT_EQ(litStarCount(-1, 3), 0);
    EXPECT_EQ(litStarCount(2, 0), 0);
}

// A member of the wrong type counts as missing, so the string "9" reads as 0 and is not parsed.
// Only a win of exactly 1 is a victory; 2 is a loss, like 0.
TEST(FightResultRules, SummaryReadsMissingMembersAsZero) {
    const FightResultSummary s = fightResultSummaryOf(10, json(R"({"health": 3, "maxHealth": "9", "star": 2})"));
    EXPECT_EQ(s.fType, 10);
    EXPECT_EQ(s.health, 3);
    EXPECT_EQ(s.maxHealth, 0);
    EXPECT_EQ(s.star, 2);
    EXPECT_FALSE(s.won());
    EXPECT_TRUE(fightResultSummaryOf(16, json(R"({"win": 1})")).won());
    EXPECT_FALSE(fightResultSummaryOf(16, json(R"({"win": 2})")).won());
}

class ResultLook : public ::testing::Test {
protected:
    // The sound list is emptied before the dialog exists, so whatever it holds afterwards was
    // played by this opening.
    Ref<SampleResult> open(const char* record, bool defeatAdvice = true) {
        MusicFactory::getInstance().clearEffects();
        Ref<SampleResult> dialog = SampleResult::create();
        dialog->init(json(record), defeatAdvice);
        kit.scene->addChild(dialog);
        return dialog;
    }
    // A member the layout lacks and one that is merely hidden both come back as false.
    static bool shown(const SampleResult& d, const char* member) {
        const Ref<Node> node = d.getNode(member);
        return node && node->isVisible();
    }
    // The bar is found by its tag inside hpPic and is null when none was added, which is how the
    // loss cases check that there is no bar.
    static Ref<ProgressTimer> bar(const SampleResult& d) {
        const Ref<Node> holder = d.getNode("hpPic");
        return holder ? std::dynamic_pointer_cast<ProgressTimer>(holder->getChildByTag(FightResultLook::kBarTag))
                      : nullptr;
    }
    // A missing text gives "?", which shows up as a plain mismatch. The hpPic holder itself must
    // exist, as it is used without a check.
    static std::string barText(const SampleResult& d) {
        auto label = std::dynamic_pointer_cast<Label>(d.getNode("hpPic")->getChildByTag(FightResultLook::kBarTextTag));
        return label ? label->getString() : "?";
    }
    // Star members are numbered from 1, so the loop runs up to and including the sprite count.
    static std::vector<std::string> litStars(const SampleResult& d) {
        std::vector<std::string> frames;
        for (int i = 1; i <= d.starSpriteCount(); ++i) {
            frames.push_back(d.getNodeAs<Sprite>("star" + std::to_string(i))->getDisplayFrameName());
        }
        return frames;
    }

    // Members are built in the order they are declared, so the kit must stay above the engine that
    // is made from its runtime. The 27 given here is the level the dialog later shows as LV.27.
    FightKit kit{1030, 27};
    testkit::EngineKit engine{kit.runtime};
};

// The nine portrait members go together: they disappear only when a loss puts up the advice. A
// loss without advice keeps the portrait but still gets no health bar, so portrait and bar are
// separate columns in the table.
TEST_F(ResultLook, WinAndLossPlayTheirTimelineAndSoundAndALossShowsTheAdvice) {
    const char* hidden[] = {"headBg", "exp", "moneyPic", "money", "level", "headPic", "hpTxt", "hpPic", "expPic"};
    const struct {
        const char* what;
        const char* record;
        bool defeatAdvice;
        const char* timeline;
        const char* sound;
        bool adviceShown, portraitShown, bar;
    } cases[] = {
        {"win", R"({"fType": 10, "win": 1, "health": 350, "maxHealth": 500, "star": 3})", true, "win", "win", false,
         true, true},
        {"loss", R"({"fType": 10, "win": 0, "health": 0, "maxHealth": 500})", true, "lose", "fail", true, false, false},
        {"loss, win 2", R"({"fType": 14, "win": 2})", true, "lose", "fail", true, false, false},
        {"loss without advice", R"({"fType": 16, "win": 0})", false, "lose", "fail", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<SampleResult> d = open(c.record, c.defeatAdvice);
        ASSERT_TRUE(d->getAnimationMgr());
        EXPECT_EQ(d->getAnimationMgr()->getRunningSequenceName(), c.timeline);
        EXPECT_EQ(MusicFactory::getInstance().effects(), std::vector<std::string>{c.sound});
        // All the advices are counted, not just the first one found, so one added twice would fail
        // too.
        const auto advice = testkit::EngineKit::findAll<FightDefeatBtn>(d);
        EXPECT_EQ(advice.size(), c.adviceShown ? 1u : 0u);
        if (!advice.empty()) {
            EXPECT_EQ(advice[0]->getParent(), d.get());
        }
        for (const char* member : hidden) EXPECT_EQ(shown(*d, member), c.portraitShown) << member;
        EXPECT_EQ(static_cast<bool>(bar(*d)), c.bar);
        EXPECT_TRUE(shown(*d, "star1"));
        // Step 1 whatever the outcome.
        EXPECT_EQ(d->getNodeAs<Label>("level")->getString(), "LV.27");
        // These labels are filled even when the loss has hidden them, so every case can expect the
        // same text.
        EXPECT_EQ(d->getNodeAs<Label>("exp")->getString(), "+0");
        EXPECT_EQ(d->getNodeAs<Label>("money")->getString(), "+0");
        EXPECT_EQ(d->getNodeAs<Sprite>("headPic")->getDisplayFrameName(), "head1.png");
        d->removeFromParentAndCleanup(true);
    }
}

// A lit star shows star2.png and an unlit one star1.png. Nine stars light the three sprites and
// create no fourth, and a loss still lights the stars its record carries.
TEST_F(ResultLook, StarsLightOnlyTheSpritesThereAre) {
    const struct {
        const char* record;
        std::vector<std::string> frames;
    } cases[] = {
        {R"({"win": 1, "star": 0, "maxHealth": 1})", {"star1.png", "star1.png", "star1.png"}},
        {R"({"win": 1, "star": 2, "maxHealth": 1})", {"star2.png", "star2.png", "star1.png"}},
        {R"({"win": 1, "star": 9, "maxHealth": 1})", {"star2.png", "star2.png", "star2.png"}},
        {R"({"win": 0, "star": 1})", {"star2.png", "star1.png", "star1.png"}},
    };
    for (const auto& c : cases) {
        Ref<SampleResult> d = open(c.record);
        ASSERT_EQ(d->starSpriteCount(), 3);
        EXPECT_EQ(litStars(*d), c.frames) << c.record;
        EXPECT_FALSE(d->getNode("star4"));
    }
}

// The text keeps the raw numbers while the bar is held in range: 700 of 500 reads "700/500" over a
// bar that stops at 100, and 80 of 0 reads "80/0" over an empty one.
TEST_F(ResultLook, TheBarFillsOverOneSecondWithoutDividingByZero) {
    const struct {
        const char* record;
        double target;
        const char* text;
    } cases[] = {
        {R"({"win": 1, "health": 500, "maxHealth": 500})", 100, "500/500"},
        {R"({"win": 1, "health": 350, "maxHealth": 500})", 70, "350/500"},
        {R"({"win": 1, "health": 0, "maxHealth": 500})", 0, "0/500"},
        {R"({"win": 1, "health": 80, "maxHealth": 0})", 0, "80/0"},
        {R"({"win": 1, "health": 700, "maxHealth": 500})", 100, "700/500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        Ref<SampleResult> d = open(c.record);
        Ref<ProgressTimer> b = bar(*d);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getType(), ProgressType::Bar);
        // A midpoint at x 0 with change along x only makes the bar grow from its left edge to the
        // right.
        EXPECT_EQ(b->getMidpoint(), (Point{0, 0.5}));
        EXPECT_EQ(b->getBarChangeRate(), (Point{1, 0}));
        EXPECT_EQ(b->getSprite()->getDisplayFrameName(), "ui_rate_hp2.png");
        const Size holder = d->getNode("hpPic")->getContentSize();
        EXPECT_EQ(b->getPosition(), (Point{holder.width / 2, holder.height / 2}));
        EXPECT_EQ(barText(*d), c.text);
        EXPECT_DOUBLE_EQ(b->getPercentage(), 0);
        // Half a second into a one-second fill the bar should be near half its target, so 70 gives
        // about 35. The tolerance of 2 leaves room for the frame steps.
        kit.run(0.5);
        EXPECT_NEAR(b->getPercentage(), c.target / 2, 2.0);
        // Together with the first half second this makes 1.05 s, just past the end of the fill, so
        // the final value can be compared exactly.
        kit.run(0.55);
        EXPECT_DOUBLE_EQ(b->getPercentage(), c.target);
        EXPECT_FALSE(std::isnan(b->getPercentage()));
        d->removeFromParentAndCleanup(true);
    }
}

// Closing takes the dialog away without any return code, so the list is still empty when the
// second dialog opens. OK also removes its dialog but hands its fType, 15 here, to the city as the
// code that picks what opens next.
TEST_F(ResultLook, OkReturnsWithTheFightKindAndCloseOnlyRemoves) {
    Ref<SampleResult> d = open(R"({"fType": 14, "win": 1, "maxHealth": 10})");
    d->close();
    EXPECT_FALSE(d->getParent());
    EXPECT_TRUE(CityScene::getCityScene().returnCodes().empty());

    d = open(R"({"fType": 15, "win": 1, "maxHealth": 10})");
    ASSERT_EQ(d->getResultList().fType, 15);
    engine.press(*d, "onSure");
    EXPECT_FALSE(d->getParent());
    EXPECT_EQ(CityScene::getCityScene().returnCodes(), std::vector<int>{15});
    EXPECT_EQ(kit.uiTypes, std::vector<int>{15});
}

// The advice sits inside the dialog, yet its button takes the whole dialog down. The city gets the
// button's own code, 1004, and not the fight kind 10 from the record.
TEST_F(ResultLook, TheAdvicesCloseIsTheDialogsAndItsButtonsLeaveWithTheirCode) {
    Ref<SampleResult> d = open(R"({"fType": 10, "win": 0})");
    auto advice = testkit::EngineKit::findFirst<FightDefeatBtn>(d);
    ASSERT_TRUE(advice);
    engine.press(*advice, "onWuxue");
    EXPECT_FALSE(d->getParent());
    EXPECT_EQ(kit.uiTypes, std::vector<int>{1004});
}

}  // namespace
}  // namespace vek
