/*
 * Runs story scenes, the older talk box and the advice buttons after a defeat on a fight scene
 * built by FightKit. A story is written as JSON steps into the shared map tables and then opened,
 * so the table has to be in place before the scene that reads it. From there the tests move it on
 * by letting time run or by calling touchForNext, and read the result from labels, node positions
 * and whether the scene still has a parent. A finished story either hands back to the fight layer,
 * seen in the fight status, or leads to the city. The tables and player data are shared objects
 * outside the kit, so a test sets what it depends on.
 */
#include <gtest/gtest.h>

#include "FightKit.h"
#include "core/base/LayoutScreen.h"
#include "core/host/CityScene.h"
#include "fight/FightDefeatBtn.h"
#include "fight/FightModule.h"
#include "fight/FightTalk.h"
#include "fight/StorySuppose.h"
#include "fight/VEKFightPlayer.h"
#include "host/engine/Label.h"
#include "host/engine/LayerColor.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using fighttest::FightKit;
using testkit::EngineKit;
using testkit::json;

// Replaces the whole plot table with one plot for id 500: talkType 1 gives {"500": {"1":
// {"plotStep": steps}}}. The return value is null when the scene's newest child is not a story, so
// callers that need one check it first.
Ref<StorySuppose> openStory(FightKit& kit, const char* steps, int talkType = 1) {
    Value table = json(R"({"500": {}})");
    table.update("500", [&](Value& byType) {
        Value plot = Value::object();
        plot.set("plotStep", json(steps));
        byType.set(std::to_string(talkType), plot);
    });
    shareMap().setTable("fubenPlots.data", table);
    addQulFightTalk(500, talkType);
    // The story is taken as the last child of the scene, so nothing may be added between opening
    // it and this line.
    return std::dynamic_pointer_cast<StorySuppose>(kit.scene->getChildren().back());
}

std::string labelText(const Ref<CCBIContentDialogBase>& box, const std::string& member) {
    auto label = box->getNodeAs<Label>(member);
    // "?" stands for a missing label, so a wrong member name cannot pass for an empty text.
    return label ? label->getString() : std::string("?");
}

TEST(StoryScene, TalkStepsPromptToGoOnAndTheLastToFinish) {
    FightKit kit;
    Ref<StorySuppose> story = openStory(kit, R"([
        {"type": 3, "playactor": 100, "ChatMsg": "I am %s", "delayTime": 5},
        {"type": 3, "playactor": 100, "ChatMsg": "done", "delayTime": 5}])");
    ASSERT_TRUE(story && story->talkBox());
    EXPECT_EQ(labelText(story->talkBox(), "nextLabel"), "(点击继续)");
    // The %s in a message is filled with the player's name, "hero" here.
    EXPECT_EQ(labelText(story->talkBox(), "say"), "I am hero");
    story->touchForNext(Args());
    EXPECT_EQ(labelText(story->talkBox(), "nextLabel"), "(点击完成)");
    kit.run(4.5);  // the touch dropped the first step's move-on: the second keeps its 5 s
    EXPECT_NE(story->getParent(), nullptr);
    // 4.5 + 0.6 = 5.1 s since the touch, just past the 5 s of the last step, which ends the story
    // and removes it from its parent.
    kit.run(0.6);
    EXPECT_EQ(story->getParent(), nullptr);
}

TEST(StoryScene, TouchCancelsTheMoveOnButNotTheSubtitleRemoval) {
    FightKit kit;
    Ref<StorySuppose> story = openStory(kit, R"([
        {"type": 4, "subtitleMsg": "one", "delayTime": 1.0, "isChoke": 0},
        {"type": 4, "subtitleMsg": "two", "delayTime": 3.0, "isChoke": 0},
        {"type": 3, "playactor": 100, "ChatMsg": "talk", "delayTime": 10},
        {"type": 3, "playactor": 100, "ChatMsg": "last", "delayTime": 10}])");
    // Steps with isChoke 0 do not hold the story, so within 0.1 s both subtitles are up and the
    // third step already talks.
    kit.run(0.1);
    ASSERT_TRUE(story->subtitleLayer());
    EXPECT_EQ(story->subtitleLayer()->getChildrenCount(), 2u);
    ASSERT_TRUE(story->talkBox());
    story->touchForNext(Args());
    EXPECT_EQ(labelText(story->talkBox(), "say"), "last");
    // 1.1 s have now passed, beyond the first subtitle's 1.0 but well short of the second's 3.0.
    // The layer goes as a whole at the earlier time.
    kit.run(1.0);
    EXPECT_FALSE(story->subtitleLayer());  // removed at its own time despite the touch
}

TEST(StoryScene, StepsThatShowNothingStillMoveOn) {
    FightKit kit;
    // Starting from the end status makes the hand-back visible: the story has to change the status
    // itself.
    kit.layer->setFightStatus(ft_status_end);
    Ref<StorySuppose> story = openStory(kit, R"([{"type": 13}, {"type": 27}])", 0);
    kit.run(0.1);
    EXPECT_EQ(story->getParent(), nullptr);
    // Both checks are needed. If the end status ranks above the loaded one, this comparison would
    // also hold for a status nobody had changed.
    EXPECT_GE(kit.layer->getFightStatus(), ft_status_loaded);  // handed back: the fight goes on
    EXPECT_NE(kit.layer->getFightStatus(), ft_status_end);
}

TEST(StoryScene, ASkillCardPresentsTheArtThenParksAndTheStoryGoesOn) {
    FightKit kit;
    Ref<StorySuppose> story = openStory(kit, R"([
        {"type": 16, "id": 10059, "name": "Cloud Palm", "delayTime": 1.0},
        {"type": 3, "playactor": 100, "ChatMsg": "after the card", "delayTime": 5}])");
    ASSERT_TRUE(story);
    // A single frame starts the card's rise without finishing it, so the position checked below is
    // one on the way up.
    kit.frame();
    Ref<LayerColor> dim = EngineKit::findFirst<LayerColor>(story);
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->getOpacity(), 150);
    EXPECT_EQ(dim->getContentSize(), (Size{960, 640}));
    // The card is the first and so far the sole child of the dimming; the title joins it later.
    // The reference to the card is therefore taken now.
    ASSERT_EQ(dim->getChildrenCount(), 1u);
    const Ref<Node> card = dim->getChildren().front();
    bool icon = false;
    // The icon lies somewhere inside the card's layout, so the sprites are searched in depth and
    // one match is enough.
    for (const Ref<Sprite>& sprite : EngineKit::findAll<Sprite>(card)) icon |= sprite->isFrameDisplayed("ico_10059.png");
    EXPECT_TRUE(icon);
    EXPECT_LT(card->getPositionY(), 320);  // rising from (480, 0)
    EXPECT_FALSE(story->talkBox());

    kit.run(0.2);
    EXPECT_EQ(card->getPosition(), (Point{480, 320}));
    // The title stands on the dimming itself (the card's layout has a hidden name label).
    Ref<Label> title;
    for (const Ref<Node>& child : dim->getChildren()) {
        if (auto label = std::dynamic_pointer_cast<Label>(child)) title = label;
    }
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Cloud Palm");
    EXPECT_EQ(title->getPosition(), (Point{480, 240}));
    EXPECT_EQ(title->getColor(), (Color3B{230, 230, 10}));
    // By now the title has finished its scaling, while the card's 1.0 s is still running, so the
    // talk step must not have begun.
    kit.run(0.25);
    EXPECT_DOUBLE_EQ(title->getScale(), 1.0);
    EXPECT_FALSE(story->talkBox()) << "the card holds the story for its time";

    // The card's time is over after this run: it moves aside to (860, 100) and the next step
    // speaks while it stays in view.
    kit.run(1.0);
    EXPECT_EQ(card->getPosition(), (Point{860, 100}));  // parked; the dimming stays
    EXPECT_EQ(dim->getParent(), story.get());
    ASSERT_TRUE(story->talkBox());
    EXPECT_EQ(labelText(story->talkBox(), "say"), "after the card");
}

// The older talk-only box: a line at a time, on after its time or a touch, then back to the
// fight layer as the story scene hands back.
TEST(StoryScene, TheTalkBoxShowsLineByLineAndHandsBackToTheFight) {
    FightKit kit;
    shareMap().setTable("role.data", json(R"({"7": {"head": 12, "player": "Bandit"}})"));
    // The lines lie under fight id, talk type and "plot2", which is why init below is given 500
    // and 0. Speaker 7 takes its name from role.data, whereas 100 is the player and shows as
    // "hero".
    shareMap().setTable("fubenDialog.data", json(R"({"500": {"0": {"plot2": [
        {"npcId": 7, "dialogMsg": "Halt, %s!", "DelayTime": 2.0},
        {"npcId": 100, "dialogMsg": "Stand aside.", "DelayTime": 2.0},
        {"npcId": 7, "dialogMsg": "Never.", "DelayTime": 2.0}]}}})"));
    // The status a fight has while it waits for a dialog. It must hold until the last line is
    // over, which the checks at the end rely on.
    kit.layer->setFightStatus(ft_status_wait_dialog);
    Ref<FightTalk> talk = FightTalk::create();
    kit.scene->addChild(talk, 11);
    talk->init(500, 0);

    // A missing node counts as hidden, so a wrong name fails the positive checks and does not
    // crash the test.
    auto shown = [&](const char* member) { return talk->getNode(member) && talk->getNode(member)->isVisible(); };
    EXPECT_EQ(labelText(talk, "say"), "Halt, hero!");
    EXPECT_TRUE(shown("playerIcon"));  // another speaker stands on the player's side of the box
    EXPECT_FALSE(shown("npcIcon"));
    EXPECT_EQ(labelText(talk, "playerName"), "Bandit");
    EXPECT_EQ(labelText(talk, "nextLabel"), "（点击继续）");

    kit.run(2.05);  // on after its time
    EXPECT_EQ(talk->currentLine(), 1);
    EXPECT_EQ(labelText(talk, "say"), "Stand aside.");
    // The sides swap with the speaker: the player's own lines use the npc icon and name, and the
    // other icon must be hidden again.
    EXPECT_TRUE(shown("npcIcon"));
    EXPECT_FALSE(shown("playerIcon"));
    EXPECT_EQ(labelText(talk, "npcName"), "hero");

    talk->touchForNext(Args());  // a touch: the next line at once, with a fresh wait
    EXPECT_EQ(labelText(talk, "say"), "Never.");
    // The wait counts from the touch: after 1.9 s the last line still stands, and 0.2 s more takes
    // it past its 2.0 s.
    kit.run(1.9);
    EXPECT_NE(talk->getParent(), nullptr);
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_wait_dialog);
    kit.run(0.2);
    EXPECT_EQ(talk->getParent(), nullptr);
    EXPECT_GE(kit.layer->getFightStatus(), ft_status_loaded);  // handed back: the fight goes on
    EXPECT_NE(kit.layer->getFightStatus(), ft_status_wait_dialog);
}

TEST(StoryScene, MissingStoryFinishesAtOnceAndActorsWearTheFightOutfitAfterTheFight) {
    FightKit kit;
    shareMap().setTable("fubenPlots.data", json("{}"));
    // There is no plot for this id, so the story has no step to wait for and must end by itself.
    // With talk type 1 it leads on to the result, not back into the fight.
    addQulFightTalk(1, 1);
    kit.run(0.05);
    ASSERT_EQ(kit.results.size(), 0u);  // empty result record: back to the city
    EXPECT_EQ(kit.scene->cityReturns(), 1);

    // The first kit is still alive here. openStory looks in this kit's scene, so the story has to
    // open on the newer of the two.
    FightKit second;
    shareMap().setTable("id2name.data", json(R"({"55": "gj001", "999": "dj001"})"));
    Ref<StorySuppose> story = openStory(second, R"([
        {"type": 999, "playactor": 100, "x": 300, "face": 1, "playNum": 1, "isChoke": 1}])", 0);
    ASSERT_TRUE(story->actor(100));
    EXPECT_FALSE(story->actor(100)->hasFightCloth());  // kind 999 before the fight: own clothes
    // face 1 in the step turns the actor's picture round.
    EXPECT_TRUE(story->actor(100)->getFlipX());
}

TEST(DefeatAdvice, ButtonsFollowTheQuestAndLeadBackWithTheirCode) {
    struct Case {
        int quest, state;
        // Member names of the buttons expected for this quest and state; an empty list means that
        // the advice stays blank.
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {1004, 2, {}},
        {1019, 0, {"canwuBtn", "jingmaiBtn", "wuxueBtn", "duanzaoBtn"}},
        {1030, 0, {"canwuBtn", "yaowuBtn", "jingmaiBtn", "wuxueBtn", "duanzaoBtn", "xinfaBtn"}},
    };
    for (const Case& c : cases) {
        FightKit kit(c.quest);
        // The player's base data is copied, changed and put back whole, so the new state is set on
        // a separate value and not on one that others may share.
        Value base = shareVekMgr().getPlayerData().gBase.copy();
        base.set("taskState", c.state);
        shareVekMgr().getPlayerData().gBase = base;
        // A plain node takes the place of the defeat dialog. The advice needs a parent, since
        // pressing a button closes the node it sits on.
        Ref<Node> dialog = Node::create();
        kit.scene->addChild(dialog);
        Ref<FightDefeatBtn> advice = FightDefeatBtn::create();
        advice->init();
        dialog->addChild(advice);
        int present = 0;
        for (const char* member : {"canwuBtn", "yaowuBtn", "jingmaiBtn", "wuxueBtn", "duanzaoBtn", "xinfaBtn"}) {
            Ref<Node> button = advice->getNode(member);
            // A button that does not apply is taken out of its parent, not just hidden, while its
            // member may still be found. Having a parent is therefore what counts as shown.
            const bool shown = button && button->getParent();
            present += shown ? 1 : 0;
            // The names are compared as strings because comparing two const char* values would
            // compare addresses.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string(s) == member;
                                  }) != c.shown.end();
            EXPECT_EQ(shown, expected) << c.quest << " " << member;
        }
        // The text belongs to the buttons: with none left, as for quest 1004, it must be hidden
        // too.
        EXPECT_EQ(advice->getNode("txt")->isVisible(), present > 0) << c.quest;
        EXPECT_DOUBLE_EQ(advice->getScale(), 1.1);
    }

    FightKit kit(1030);
    Ref<Node> dialog = Node::create();
    kit.scene->addChild(dialog);
    Ref<FightDefeatBtn> advice = FightDefeatBtn::create();
    advice->init();
    dialog->addChild(advice);
    // The button is found by the handler it is connected to, so the test also covers that
    // connection; exactly one control may carry it.
    const std::vector<Ref<Node>> forge = advice->connectedControls("onDuanzao");
    ASSERT_EQ(forge.size(), 1u);
    std::dynamic_pointer_cast<MenuItem>(forge[0])->activate();
    // The press removes the dialog, the parent of the advice, and passes 1005 to the city scene
    // and to the kit's list of opened screens.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(CityScene::getCityScene().returnCodes(), std::vector<int>{1005});
    EXPECT_EQ(kit.uiTypes, std::vector<int>{1005});
}

}  // namespace
}  // namespace vek
