/*
 * Checks the decision functions behind the fighting figure, the move controls, the story steps and
 * the defeat advice. They are called directly with plain values, with no scene, runtime or clock,
 * so a time is simply passed in and the answer compared. Most answers depend only on their
 * arguments; the confirm timer is the exception, as it carries its state from one step to the next
 * and its calls must stay in order.
 */
#include <gtest/gtest.h>

#include "fight/ControlRules.h"
#include "fight/DefeatRules.h"
#include "fight/FigureRules.h"
#include "fight/StoryRules.h"

namespace vek {
namespace {

// The second argument is the action's time and the third is the present. An action due exactly now
// plays without waiting, while 999999 holds the queue instead of asking for a very long wait. For
// a later one the wait is the difference, 2.3 - 1.0 = 1.3.
TEST(FigureRules, QueueHeadPlaysDueActionsAtOnceAndWaitsForLaterOnes) {
    EXPECT_EQ(decideQueueHead(true, 0, 0).head, QueueHead::Empty);
    EXPECT_EQ(decideQueueHead(false, 999999, 0).head, QueueHead::Hold);
    EXPECT_EQ(decideQueueHead(false, 1.0, 1.0).head, QueueHead::PlayNow);
    EXPECT_EQ(decideQueueHead(false, 0.5, 1.0).head, QueueHead::PlayNow);
    const QueueDecision later = decideQueueHead(false, 2.3, 1.0);
    EXPECT_EQ(later.head, QueueHead::Wait);
    EXPECT_NEAR(later.wait, 1.3, 1e-12);
}

// An amount of 0 shows nothing for kind 0 but "0" for kind 1. Negative amounts lose their sign,
// kinds 2 to 4 gain a plus, kind 4 gives two numbers, and the unlisted kind 6 gives none. The last
// row is the smallest int, whose positive value does not fit in an int, so it must be widened
// before the sign is dropped.
TEST(FigureRules, FloatingNumbersByKind) {
    struct Case {
        int kind, f, f2;
        std::vector<std::string> texts;
        std::string image;
    };
    const Case cases[] = {
        {0, 0, 0, {}, ""},
        {0, -57, 0, {"57"}, "common/txt_num5.png"},
        {1, 0, 0, {"0"}, "common/txt_num8.png"},
        {2, 30, 0, {"+30"}, "common/txt_num7.png"},
        {3, 12, 0, {"+12"}, "common/txt_num6.png"},
        {4, 120, 80, {"+120", "+80"}, "common/txt_num6.png"},
        {5, -35, 0, {"35"}, "common/txt_num4.png"},
        {6, 10, 0, {}, ""},
        {0, -2147483647 - 1, 0, {"2147483648"}, "common/txt_num5.png"},
    };
    for (const Case& c : cases) {
        const std::vector<FloatNumber> numbers = floatNumbersFor(c.kind, c.f, c.f2);
        // The sizes are asserted first, because the loop below indexes the expected texts by the
        // position of each number.
        ASSERT_EQ(numbers.size(), c.texts.size()) << "kind " << c.kind;
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].text, c.texts[i]) << "kind " << c.kind;
            EXPECT_EQ(numbers[i].image, c.image) << "kind " << c.kind;
        }
    }
    const std::vector<FloatNumber> bleed = floatNumbersFor(5, -35, 0);
    EXPECT_TRUE(bleed[0].tinted);
    EXPECT_EQ(bleed[0].glyphWidth, 18);
    EXPECT_EQ(bleed[0].firstGlyph, 33);
    // Kind 4 marks its second number so the caller can tell the two apart. On a real figure the
    // first is found on the scene and the second on the figure itself.
    const std::vector<FloatNumber> both = floatNumbersFor(4, 120, 80);
    EXPECT_FALSE(both[0].second);
    EXPECT_TRUE(both[1].second);
    EXPECT_EQ(floatNumbersFor(1, 5, 0)[0].glyphHeight, 68);
}

// A value without an entry falls back: result 0 has no hit text, and gj001 leaves the figure in
// the fighting status, where dj002 and dj003 leave it waiting.
TEST(FigureRules, MoveLooks) {
    EXPECT_EQ(hitTextFrame(1), "text_miss.png");
    EXPECT_EQ(hitTextFrame(2), "text_zhaojia.png");
    EXPECT_EQ(hitTextFrame(3), "text_baoji.png");
    EXPECT_EQ(hitTextFrame(0), "");
    EXPECT_EQ(statusAfterMove("dj002"), vek_status_role_wait);
    EXPECT_EQ(statusAfterMove("dj003"), vek_status_role_wait);
    EXPECT_EQ(statusAfterMove("gj001"), vek_status_role_fight);
    EXPECT_EQ(zOrderForMoveType(1), 1);
    EXPECT_EQ(zOrderForMoveType(6), 1);
    EXPECT_EQ(zOrderForMoveType(2), 0);
    // Mask 0b0101 shows the children tagged 1 and 4.
    EXPECT_TRUE(effectChildShown(5, 0));
    EXPECT_FALSE(effectChildShown(5, 1));
    // The second argument is a bit position, not a tag: position 2 stands for the value 4, which
    // is set in 5 = 4 + 1.
    EXPECT_TRUE(effectChildShown(5, 2));
    EXPECT_FALSE(effectChildShown(5, 3));
}

// The leading -1 mirrors the x side only: 10 + 4 + half of 50 is 39, turned into -39, while y
// stays 20 + 6 = 26.
TEST(FigureRules, BodyPointAndPartLayouts) {
    const FigurePoint p = bodyPoint({-1.0, 10, 20, 4, 6, 50, 1.0});
    EXPECT_DOUBLE_EQ(p.x, -10 - 4 - 25);
    EXPECT_DOUBLE_EQ(p.y, 26);
    // The role number chooses the folder, not the file: 2 and 3 share fight_role_1, while 100 and
    // 120 share the 101 folders. A weapon needs two layouts, and weapon 0 needs none.
    EXPECT_EQ(fightClothLayout(3), "lou/fight_role_1/fight_role_cloth_3000.ccbi");
    EXPECT_EQ(fightClothLayout(100), "lou/fight_role_101/fight_role_cloth_3000.ccbi");
    EXPECT_EQ(preloadLayouts(PartKind::Hair, 2, 41), std::vector<std::string>{"lou/fight_role_1/fight_role_hair_41.ccbi"});
    EXPECT_EQ(preloadLayouts(PartKind::Clothes, 120, 7),
              std::vector<std::string>{"lou/scene_role_101/scene_role_cloth_7.ccbi"});
    EXPECT_EQ(preloadLayouts(PartKind::Weapon, 1, 9).size(), 2u);
    EXPECT_TRUE(preloadLayouts(PartKind::Weapon, 1, 0).empty());
}

TEST(ControlRules, ConfirmFiresOnceALittleOverASecondAfterTheLastPick) {
    ConfirmTimer timer;
    EXPECT_FALSE(stepConfirm(timer, 5.0));  // not running
    restartConfirm(timer);
    EXPECT_FALSE(stepConfirm(timer, 0.6));
    restartConfirm(timer);  // a second pick 0.6 s later starts the second again
    EXPECT_FALSE(stepConfirm(timer, 0.6));
    EXPECT_FALSE(stepConfirm(timer, 0.4));
    EXPECT_TRUE(stepConfirm(timer, 0.05));
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(stepConfirm(timer, 2.0));
}

TEST(ControlRules, PickDelayTimeoutAndUsedSet) {
    EXPECT_NEAR(pickDelay(1500, 1.0), 0.8, 1e-12);
    // A time already past gives zero or less instead of a minimum wait, so a caller has to take
    // such a result as due now.
    EXPECT_LE(pickDelay(0, 1.0), 0.0);
    EXPECT_TRUE(reofferedAfterTimeout(1, false));
    EXPECT_FALSE(reofferedAfterTimeout(1, true));  // a chosen move stays out
    EXPECT_FALSE(reofferedAfterTimeout(0, false));
    // With the first flag set the answer is the move's own id alone and the list is ignored.
    // Without it the list comes back unchanged if the second flag is set, and otherwise nothing
    // does.
    EXPECT_EQ(usedSetFor(10059, true, true, {1, 2}), std::vector<int>{10059});
    EXPECT_EQ(usedSetFor(90001, false, true, {10059, 40002}), (std::vector<int>{10059, 40002}));
    EXPECT_TRUE(usedSetFor(90001, false, false, {10059}).empty());
    EXPECT_TRUE(usedSetFor(90001, false, true, {}).empty());
}

// A step with isChoke 1 makes the story wait for it, while 0 lets the next step follow soon. Talk
// and the skill card wait even without step data. Types 13 and 49 do nothing but still move on,
// whereas 50 and 999 animate an actor.
TEST(StoryRules, StepKindsAndWhenTheNextStepFollows) {
    Value choke = Value::object();
    choke.set("isChoke", 1);
    Value free = Value::object();
    free.set("isChoke", 0);
    struct Case {
        int type;
        StoryStepKind kind;
        ValueRef step;
        StoryAdvance advance;
    };
    const Case cases[] = {
        {3, StoryStepKind::Talk, ValueRef(), StoryAdvance::AfterDelay},
        {4, StoryStepKind::Subtitle, choke, StoryAdvance::AfterDelay},
        {4, StoryStepKind::Subtitle, free, StoryAdvance::Soon},
        {16, StoryStepKind::SkillCard, ValueRef(), StoryAdvance::AfterCard},
        {50, StoryStepKind::ActorAnimation, choke, StoryAdvance::AfterAnimation},
        {999, StoryStepKind::ActorAnimation, free, StoryAdvance::Soon},
        {13, StoryStepKind::Nothing, ValueRef(), StoryAdvance::Soon},  // never hangs
        {49, StoryStepKind::Nothing, ValueRef(), StoryAdvance::Soon},
    };
    for (const Case& c : cases) {
        // The advance is worked out from the expected kind, not from the result above, so a wrong
        // kind fails on its own line without upsetting this check.
        EXPECT_EQ(storyStepKind(c.type), c.kind) << c.type;
        EXPECT_EQ(storyAdvanceFor(c.kind, c.step), c.advance) << c.type;
    }
}

// The last page asks to finish, which includes the only page of one. The player name fills just
// the first %s, so a second one stays in the text as it is.
TEST(StoryRules, PromptPanelAndName) {
    EXPECT_EQ(storyNextPrompt(1, 2), "(点击继续)");
    EXPECT_EQ(storyNextPrompt(2, 2), "(点击完成)");
    EXPECT_EQ(storyNextPrompt(1, 1), "(点击完成)");
    EXPECT_TRUE(talkUsesNpcPanel(0));
    EXPECT_FALSE(talkUsesNpcPanel(1));
    EXPECT_EQ(fillPlayerName("%s, come here", "Lin"), "Lin, come here");
    EXPECT_EQ(fillPlayerName("no name", "Lin"), "no name");
    EXPECT_EQ(fillPlayerName("%s and %s", "Lin"), "Lin and %s");
}

// The quest is compared first and the state matters only on the gate quest itself. Code 1005 is
// missing at quest 1012 state 1 and appears at state 2, yet at quest 1019 it shows even with state
// 0.
TEST(DefeatRules, ButtonsShowOnceTheQuestHasPassedTheirGate) {
    auto shown = [](int quest, int state) {
        std::vector<int> codes;
        for (const DefeatAdvice& a : defeatAdvices()) {
            if (defeatAdviceShown(a, quest, state)) codes.push_back(a.returnCode);
        }
        return codes;
    };
    EXPECT_TRUE(shown(1004, 2).empty());
    // The two 1004s are unrelated: the first is a quest number, the second the return code of the
    // one button shown.
    EXPECT_EQ(shown(1004, 3), std::vector<int>{1004});
    EXPECT_EQ(shown(1019, 0), (std::vector<int>{1001, 1003, 1004, 1005}));
    EXPECT_EQ(shown(1019, 1), (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
    EXPECT_EQ(shown(1030, 0), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(shown(1012, 1), (std::vector<int>{1001, 1004}));
    EXPECT_EQ(shown(1012, 2), (std::vector<int>{1001, 1004, 1005}));
}

}  // namespace
}  // namespace vek
