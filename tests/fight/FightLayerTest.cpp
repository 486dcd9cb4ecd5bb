/*
 * Runs the whole fight layer on a virtual clock: records go into the queue, the layer takes them
 * as its state allows, and the tests read back the bars, buttons, nodes and sent requests. Most
 * tests load the bout fixture, where the set-up record comes first, the roles record second and
 * the finish record last, and change a copy before queueing it. Server replies are given by hand,
 * so time-outs and late answers are a matter of how long a test runs before replying. Times on the
 * fight clock follow one rule: a record plays 0.3 s after its t.
 */
#include <gtest/gtest.h>

#include "FightKit.h"
#include "core/EntryPoints.h"
#include "core/Pack.h"
#include "core/RequestRoad.h"
#include "core/SimFight.h"
#include "core/host/CityScene.h"
#include "core/host/GameDataSingle.h"
#include "core/host/GuideClick.h"
#include "core/host/LeftNum.h"
#include "fight/BuffsControl.h"
#include "fight/SkillBtnQul.h"
#include "fight/StorySuppose.h"
#include "fight/VEKFightPlayer.h"
#include "fight/VekProgressTimer.h"
#include "host/base/Log.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Menu.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/CCBINode.h"

namespace vek {
namespace {

using fighttest::FightKit;
using fighttest::readRecords;
using testkit::json;

// Plays the bout fixture up to the fight state.
void startBout(FightKit& kit) {
    // The whole bout is queued at once, finish record included, so after this helper the fight
    // runs to its end by itself as frames pass.
    kit.queue(readRecords("fight/bout.json"));
    // A failure here ends the helper but not the test that called it.
    ASSERT_TRUE(kit.runUntil(ft_status_fight));
}

TEST(FightLayer, StatesTakeTheirRecordKindsAndDropTheRest) {
    FightKit kit;
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_wait);
    kit.frame();  // the first loading screen is up: straight to start
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_start);
    kit.queue(R"({"s": 2, "roles": []})");  // a roles record before the set-up record
    kit.queue(R"({"s": 13, "t": 0})");
    kit.frame();
    kit.frame();
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_start);
    // The queue is empty and the state has not moved, so both early records were thrown away, not
    // kept until their state came.
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
    kit.queue(R"({"s": 10, "fightType": 2, "dialogId": 0, "name": "hero.s1", "outs": [], "props": []})");
    kit.frame();
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_load);
    EXPECT_EQ(kit.layer->drugNode(), nullptr);  // an arena fight has no drugs
}

TEST(FightLayer, MissingRolesRecordResendsOnlyASimulatedFightsOwnStart) {
    FightKit kit;
    kit.queue(R"({"s": 10, "fightType": 1, "dialogId": 0, "name": "hero.s1", "outs": [], "props": []})");
    ASSERT_TRUE(kit.runUntil(ft_status_load));
    // The wait fires at 15 s with no start command to resend and counts on from 0, so about 1 s of
    // the next wait has passed when this returns.
    kit.run(16);  // a server-run fight: nothing is sent
    EXPECT_EQ(kit.sent(command_attackFubenNpc), 0);
    EXPECT_EQ(kit.sent(command_enterFuben), 0);

    // From here on a start command is known. Its cmd 381 decides which request is resent, and its
    // old id is not reused.
    setFightStartSource([] { return std::optional<Value>(json(R"({"cmd": 381, "fid": 10020, "strong": 1, "id": 9})")); });
    // 1 s left over plus 13 s makes about 14 s, still under the limit; the next 1.5 s cross it.
    kit.run(13);  // the count started again when it fired at 15 s
    EXPECT_EQ(kit.sent(command_enterFuben), 0);
    kit.run(1.5);
    ASSERT_EQ(kit.sent(command_enterFuben), 1);
    EXPECT_EQ(kit.net.lastRequest(command_enterFuben)["fid"].asInt(), 10020);
    EXPECT_EQ(kit.sent(command_attackFubenNpc), 0);
}

// A simulation that keeps only its start request, as the hook hands it over.
struct StartOnlySim : SimFight {
    // Overwritten by each command handed over, so it shows whether a resent start reached the
    // simulation again.
    Value start;
    void setServerCommand(const Value& command) override { start = command; }
    const Value& serverCommand() const override { return start; }
    // Producing no records is the point: the roles record stays away and the layer's wait can run
    // out.
    void onFightSim(const Args&) override {}
    bool takenOver() const override { return false; }
    void toSimFightCmd(const Value&) override {}
    void onSimFightTick(double) override {}
};

TEST(FightLayer, MissingRolesRecordResendsTheCurrentSimulationsStartWithoutASource) {
    FightKit kit;
    // The maker has to be registered before the start request is sent, because sending it is what
    // creates the simulation.
    registerSimFightMaker([] { return std::make_shared<StartOnlySim>(); });
    // Sends a simulated fight's start by the normal road. No start source is set in this test, so
    // the layer has to take the command from the simulation.
    sendMsgFromQulToQul(json(R"({"cmd": 382, "fid": 10030})"), {}, false);
    ASSERT_EQ(kit.sent(command_attackFubenNpc), 1);
    kit.queue(R"({"s": 10, "fightType": 1, "dialogId": 0, "name": "hero.s1", "outs": [], "props": []})");
    ASSERT_TRUE(kit.runUntil(ft_status_load));
    // Just past the 15 s wait for the roles record.
    kit.run(15.5);
    ASSERT_EQ(kit.sent(command_attackFubenNpc), 2);
    const Value again = kit.net.lastRequest(command_attackFubenNpc);
    EXPECT_EQ(again["fid"].asInt(), 10030);
    EXPECT_GT(again["id"].asInt(), kit.net.requests().front()["id"].asInt());  // numbered afresh
    EXPECT_EQ(s_simFight()->serverCommand()["id"].asInt(), again["id"].asInt());  // and simulated again
    EXPECT_EQ(kit.sent(command_enterFuben), 0);
}

// Fighter 7 carries the player's name and so goes left, with bar and label number 1; fighter 8
// goes right with number 2.
TEST(FightLayer, BoutBuildsSidesAndBarsFromTheRolesRecord) {
    FightKit kit;
    startBout(kit);
    EXPECT_EQ(kit.sent(command_fight_loaded), 1);
    Ref<VEKFightPlayer> mine = kit.layer->getRole(7);
    Ref<VEKFightPlayer> rival = kit.layer->getRole(8);
    // Checked before use, since either pointer would be null if its figure had not been built.
    ASSERT_TRUE(mine && rival);
    EXPECT_TRUE(mine->getIsLeft());
    EXPECT_FALSE(rival->getIsLeft());
    EXPECT_EQ(kit.layer->nameLabel(1)->getString(), "hero.s1");
    EXPECT_EQ(kit.layer->nameLabel(2)->getString(), "rival");  // server suffix dropped on the right
    EXPECT_EQ(kit.layer->healthBar(1)->valueLabel()->getString(), "900/1000");
    // The right-hand bar starts from the record's health, not full.
    EXPECT_EQ(kit.layer->healthBar(2)->valueLabel()->getString(), "800/1000");
    EXPECT_DOUBLE_EQ(kit.layer->healthBar(2)->getNowValue(), 800);
    EXPECT_EQ(kit.layer->enemyColumn()->getChildrenCount(), 2u);
    EXPECT_TRUE(kit.layer->blueBar(1)->isAutoAdding());
    // The clock still shows its full 180 because the fight state has only just begun, yet it is
    // already counting.
    EXPECT_EQ(kit.layer->clockDigits()->getNum(), 180);
    EXPECT_TRUE(kit.layer->clockDigits()->isCounting());
}

TEST(FightLayer, HudValuesFollowTheRecordsAtTheirPlayTimes) {
    FightKit kit;
    startBout(kit);
    // The left inner force rises at 10 per second from 60.
    kit.run(1.0);
    const double blue = kit.layer->blueBar(1)->getNowValue();
    // 60 + 10 × 1.0 = 70; the tolerance covers the frames around the start of the fight.
    EXPECT_NEAR(blue, 70, 1.0);
    // The state record of fighter 8 at t = 1000 plays at 1.3 s on the fight clock.
    ASSERT_LT(shareVekMgr().pkSecondNow(), 1.25);
    EXPECT_EQ(kit.layer->healthBar(2)->valueLabel()->getString(), "800/1000");
    // Carries the clock from about 1.0 s over the play time of 1.3 s.
    kit.run(0.4);
    EXPECT_EQ(kit.layer->healthBar(2)->valueLabel()->getString(), "700/1000");
    EXPECT_EQ(kit.layer->blueBar(2)->valueLabel()->getString(), "30/100");
    EXPECT_DOUBLE_EQ(kit.layer->blueBar(2)->getSpeed(), 2);
    bool floating = false;
    // The loss of 800 − 700 = 100 appears as a number of its own, and it hangs under the scene,
    // not under the layer.
    for (const Ref<Node>& child : kit.scene->getChildren()) {
        if (auto label = std::dynamic_pointer_cast<LabelAtlas>(child)) floating |= label->getString() == "100";
    }
    EXPECT_TRUE(floating);
    // The buff of fighter 7 (t = 500) shows 0.3 s after its play time, in slot 0 of the left row.
    EXPECT_EQ(kit.layer->buffRow(true)->getCount(), 1);
}

TEST(FightLayer, FinishRoadHandsTheResultOnOnceNoFigureIsBusy) {
    FightKit kit;
    startBout(kit);
    // The fixture's own finish record ends the fight, so nothing has to be sent or pressed.
    ASSERT_TRUE(kit.runUntil(ft_status_end, 10));
    ASSERT_EQ(kit.results.size(), 1u);
    EXPECT_EQ(kit.results[0]["fType"].asInt(), 12);
    EXPECT_EQ(kit.results[0]["star"].asInt(), 3);
    // The figures are gone and the clock is stopped by the time the result is handed on.
    EXPECT_EQ(kit.layer->fighters()->getChildrenCount(), 0u);
    EXPECT_FALSE(kit.layer->clockDigits()->isCounting());
    // The next bout's records bring the layer back to its start.
    kit.queue(R"({"s": 10, "fightType": 1, "dialogId": 0, "name": "hero.s1", "outs": [], "props": []})");
    // One frame takes the layer from the end state back to waiting. The set-up record is not
    // consumed by that; it stays queued until the start state.
    kit.frame();
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_wait);
    EXPECT_EQ(kit.layer->clockDigits()->getNum(), 180);
}

TEST(FightLayer, FinishWithoutDialogOrStoryReturnsToTheCity) {
    FightKit kit;
    Value records = readRecords("fight/bout.json");
    // The finish record is the last one, and its fType of 0 selects the road to the city.
    records.mutableJson()[static_cast<Json::ArrayIndex>(records.size() - 1)]["fo"]["fType"] = 0;
    kit.queue(records);
    ASSERT_TRUE(kit.runUntil(ft_status_fight));
    // The limit of 600 frames, 10 s, lets the test fail on the count below instead of looping for
    // ever.
    for (int i = 0; i < 600 && kit.scene->cityReturns() == 0; ++i) kit.frame();
    EXPECT_EQ(kit.scene->cityReturns(), 1);
    EXPECT_TRUE(kit.results.empty());
}

// The tutorial pointers of the first quests: one on the first special move for 3 s, one that
// swings between the two moves of the first combination until the fight ends, none later.
TEST(FightLayer, TheSpecialMovePointersFollowTheQuest) {
    {
        // Each block has a kit of its own, so no pointer or quest carries over to the next one.
        FightKit kit(1005);
        startBout(kit);
        Ref<GuideClick> pointer = GuideClick::current();
        ASSERT_TRUE(pointer);
        Ref<SkillBtnQul> first = kit.layer->skillButton(10059);
        ASSERT_TRUE(first);
        EXPECT_FALSE(pointer->getIsForceGuide());
        EXPECT_EQ(pointer->getPosition(), (Point{first->getPositionX() + 960, first->getPositionY() - 45}));
        EXPECT_EQ(pointer->getContentSize(), (Size{90, 90}));
        // Just past the 3 s the pointer is meant to stay, and no move was tapped.
        kit.run(3.1);
        EXPECT_FALSE(GuideClick::current());
    }
    {
        FightKit kit(1008);
        startBout(kit);
        Ref<GuideClick> pointer = GuideClick::current();
        ASSERT_TRUE(pointer);
        const Ref<SkillBtnQul> first = kit.layer->skillButton(10059);
        const Ref<SkillBtnQul> second = kit.layer->skillButton(40002);
        ASSERT_TRUE(first && second);
        EXPECT_FALSE(pointer->getIsForceGuide());
        EXPECT_GT(pointer->getChildrenCount(), 0u);  // with its speech layout
        EXPECT_TRUE(kit.layer->getActionByTag(ft_action_combo_guide));
        // Gives the swinging action a frame to put the pointer on the first button before its
        // position is read.
        kit.frame();
        const Point onFirst = pointer->getPosition();
        // Long enough for the pointer to have swung over to the second button.
        kit.run(0.8);
        const Point onSecond = pointer->getPosition();
        EXPECT_NE(onSecond, onFirst);
        // Compares the two distances instead of absolute positions, so the check holds whatever
        // offset the pointer keeps from its button.
        EXPECT_DOUBLE_EQ(onSecond.x - onFirst.x, second->getPositionX() - first->getPositionX());
        EXPECT_DOUBLE_EQ(onSecond.y - onFirst.y, second->getPositionY() - first->getPositionY());
        ASSERT_TRUE(kit.runUntil(ft_status_end, 10));  // it swings until the fight ends
        EXPECT_FALSE(GuideClick::current());
        // The action runs on the layer, not on the pointer, so it has to be stopped separately
        // from removing the pointer.
        EXPECT_FALSE(kit.layer->getActionByTag(ft_action_combo_guide));
    }
    {
        FightKit kit(1012);
        startBout(kit);
        EXPECT_FALSE(GuideClick::current());
    }
}

// The drug pointer: quests 1018 to 1024, at the first state record that finds the player's
// inner-force bar under half (the bout's hero starts at 60 of 200), once per fight: a second
// state record of the same fight shows none.
TEST(FightLayer, TheDrugPointerShowsOncePerFightWhenTheInnerForceRunsLow) {
    // One quest below the range, one inside it and one just above it.
    for (const int quest : {1017, 1020, 1025}) {
        SCOPED_TRACE(quest);
        FightKit kit(quest);
        Value records = readRecords("fight/bout.json");
        Json::Value& list = records.mutableJson();
        // A second list is built because appending to the list being walked would make the loop
        // meet its own additions.
        Json::Value stream(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            stream.append(list[i]);
            if (list[i]["s"].asInt() == 11) {
                Json::Value again = list[i];
                // The copy follows its original directly and plays at 1.1 + 0.3 = 1.4 s. At 10 per
                // second the bar has risen from 60 to only about 74 of 200 by then, so the second
                // record would also qualify if the pointer were not limited to one showing.
                again["t"] = 1100;
                stream.append(again);
            }
        }
        // list refers into records, so this assignment changes the value queued next.
        list = stream;
        kit.queue(records);
        ASSERT_TRUE(kit.runUntil(ft_status_fight));
        int shown = 0;
        for (int frame = 0; frame < 600 && kit.layer->getFightStatus() != ft_status_end; ++frame) {
            kit.frame();
            Ref<GuideClick> pointer = GuideClick::current();
            if (!pointer) continue;
            ++shown;
            EXPECT_FALSE(pointer->getIsForceGuide());
            Ref<Menu> drugs = kit.layer->drugMenu();
            ASSERT_TRUE(drugs);
            Ref<Node> firstDrug;
            // Slots may be empty, so the pointer belongs to the first one that has a button.
            for (int slot = 0; slot < 5 && !firstDrug; ++slot) firstDrug = drugs->getChildByTag(slot);
            ASSERT_TRUE(firstDrug);
            EXPECT_EQ(pointer->getPosition(), (Point{firstDrug->getPositionX(), firstDrug->getPositionY() - 45}));
            // Removing the pointer makes shown count appearances; left in place, the same pointer
            // would be counted again on every frame.
            pointer->removeSelf();
        }
        EXPECT_EQ(shown, quest == 1020 ? 1 : 0);
    }
}

// The shipped result road: the entry point answers that no dialog opened, so the player goes
// back to the city instead of staying on the fight scene for good.
TEST(FightLayer, AResultKindWhoseDialogIsNotThereReturnsToTheCity) {
    for (const int fType : {12, 10, 16}) {
        SCOPED_TRACE(fType);
        FightKit kit;
        // Must follow the kit, whose constructor registers its own recorder under the same name;
        // this call puts the real opener in its place.
        registerEntryPoints();  // the real "addQulFightResult"; no result dialog is registered
        Value records = readRecords("fight/bout.json");
        records.mutableJson()[static_cast<Json::ArrayIndex>(records.size() - 1)]["fo"]["fType"] = fType;
        kit.queue(records);
        ASSERT_TRUE(kit.runUntil(ft_status_fight));
        for (int i = 0; i < 600 && kit.scene->cityReturns() == 0; ++i) kit.frame();
        EXPECT_EQ(kit.scene->cityReturns(), 1);
        // Checked as well as the count, because the city has to be the running scene, not merely
        // asked for.
        EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
        EXPECT_TRUE(kit.runtime.get<Log>().contains("no result dialog"));
    }
}

TEST(FightLayer, WonFightWithAStoryAfterItOpensTheStoryThenTheResult) {
    FightKit kit;
    // The plots are keyed by dialog id; one step of 2.0 s is enough to see the fight wait for its
    // story.
    shareMap().setTable("fubenPlots.data", json(R"({"10010": {"1": {"plotStep": [
        {"type": 3, "playactor": 100, "ChatMsg": "%s wins", "delayTime": 2.0}]}}})"));
    Value records = readRecords("fight/bout.json");
    records.mutableJson()[0]["dialogId"] = 10010;
    // Type 1 places the story after a won fight, so no story plays before this one starts.
    records.mutableJson()[0]["dialogType"] = 1;
    kit.queue(records);
    ASSERT_TRUE(kit.runUntil(ft_status_end, 10));
    // The story is looked up as the scene's last child, which means it was added on top of the
    // fight.
    auto story = std::dynamic_pointer_cast<StorySuppose>(kit.scene->getChildren().back());
    ASSERT_TRUE(story);
    // The result is held back while the story plays.
    EXPECT_TRUE(kit.results.empty());
    // The controls are moved far outside the screen for the length of the story and return to the
    // origin with the result.
    EXPECT_EQ(kit.layer->controlsPanel()->getPosition(), (Point{-1000, -1000}));
    // Just past the step's 2.0 s, after which the story removes itself and the result goes out.
    kit.run(2.1);
    EXPECT_EQ(story->getParent(), nullptr);
    ASSERT_EQ(kit.results.size(), 1u);
    EXPECT_EQ(kit.layer->controlsPanel()->getPosition(), (Point{0, 0}));
}

// Follows one pick through its stages: the request, the accepted reply that places the button in
// the strip, the payment at the pick's play time, and a single confirmation after that.
TEST(FightLayer, PickIsSentAnsweredPlacedInTheStripAndConfirmed) {
    FightKit kit;
    startBout(kit);
    Ref<SkillBtnQul> button = kit.layer->skillButton(10059);
    ASSERT_TRUE(button);
    kit.layer->sendJueZhao(10059);
    kit.layer->sendJueZhao(10059);  // a second tap while the first waits sends nothing
    ASSERT_EQ(kit.sent(command_fight_zhaoshi), 1);
    EXPECT_EQ(kit.net.lastRequest(command_fight_zhaoshi)["zid"].asInt(), 10059);
    EXPECT_FALSE(button->isEnabled());
    // Set relative to the fight clock so the pick lies ahead: it plays 0.5 + 0.3 = 0.8 s from now.
    const long long t = static_cast<long long>(shareVekMgr().pkSecondNow() * 1000) + 500;
    Value reply = json(R"({"result": 0, "zid": 10059, "blue": 10, "merge": 0})");
    reply.set("t", t);
    kit.net.replyToLast(command_fight_zhaoshi, reply);
    // The reply ends the wait and fills the strip at once; only the cost has to wait for the play
    // time.
    EXPECT_FALSE(kit.layer->isWaitingForPick());
    EXPECT_EQ(kit.layer->stripCount(), 1);
    EXPECT_NE(button->getChildByTag(ft_tag_juezhao_effect), nullptr);
    EXPECT_EQ(button->getNowCount(), 2);  // paid at the pick's play time, 0.8 s on
    kit.run(0.9);
    EXPECT_EQ(button->getNowCount(), 1);
    // Compares the start of the text alone, so the maximum does not matter here.
    EXPECT_EQ(kit.layer->blueBar(1)->valueLabel()->getString().substr(0, 3), "10/");
    EXPECT_EQ(kit.sent(command_fight_zhaoshi_confirm), 0);
    // The confirmation falls between 0.9 and 1.1 s after the reply, later than the payment.
    kit.run(0.2);
    EXPECT_EQ(kit.sent(command_fight_zhaoshi_confirm), 1);
    // Two more seconds show that the confirmation is not repeated on later frames.
    kit.run(2.0);
    EXPECT_EQ(kit.sent(command_fight_zhaoshi_confirm), 1);
}

TEST(FightLayer, AcceptedPickWithAnOutOfRangeInnerForceShowsTheFullBar) {
    FightKit kit;
    startBout(kit);
    kit.layer->sendJueZhao(10059);
    // 1e300 fits no integer type, so the value has to be limited to the bar's maximum of 200
    // before it is turned into text.
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 10059, "blue": 1e300, "t": 0})"));
    kit.run(0.4);  // the pick plays at 0.3 s on the fight clock
    EXPECT_EQ(kit.layer->blueBar(1)->valueLabel()->getString(), "200/200");
    EXPECT_DOUBLE_EQ(kit.layer->blueBar(1)->getNowValue(), 200);
}

// Tells two moves apart after a time-out: the one already in the strip must stay disabled, while
// the unanswered one is offered again. Enabling all buttons alike would let a chosen move be
// picked twice.
TEST(FightLayer, PickTimeOutKeepsChosenMovesOutOfReach) {
    FightKit kit;
    startBout(kit);
    kit.layer->sendJueZhao(10059);
    Value reply = json(R"({"result": 0, "zid": 10059, "blue": 100, "t": 0})");
    kit.net.replyToLast(command_fight_zhaoshi, reply);
    Ref<SkillBtnQul> chosen = kit.layer->skillButton(10059);
    Ref<SkillBtnQul> other = kit.layer->skillButton(40002);
    // This second pick gets no reply until the time-out has passed.
    kit.layer->sendJueZhao(40002);
    kit.run(2.1);  // no answer: the time-out
    EXPECT_FALSE(kit.layer->isWaitingForPick());
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(other->getIsAllowTouch());
    EXPECT_FALSE(chosen->isEnabled());
    EXPECT_FALSE(chosen->getIsAllowTouch());
    // A late answer changes nothing.
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 40002, "blue": 0, "t": 0})"));
    // The late answer says the move was accepted, yet the strip still holds just the first move,
    // because the layer no longer waits for it.
    EXPECT_EQ(kit.layer->stripCount(), 1);
}

TEST(FightLayer, RefusedPickShowsTheServerTextAndOffersTheButtonsAgain) {
    FightKit kit;
    startBout(kit);
    kit.layer->sendJueZhao(40002);
    // Any result other than 0 takes this road: nothing enters the strip and the wait for an answer
    // ends without a time-out.
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 1, "desp": "no"})"));
    EXPECT_TRUE(kit.layer->skillButton(40002)->getIsAllowTouch());
    EXPECT_EQ(kit.layer->stripCount(), 0);
}

TEST(FightLayer, DrugButtonsSendTheirSlotAndGoWhenAccepted) {
    FightKit kit;
    startBout(kit);
    ASSERT_TRUE(kit.layer->drugMenu());
    // The buttons are tagged with their slot number, the same number that is sent as pos.
    ASSERT_TRUE(kit.layer->drugMenu()->getChildByTag(3));
    kit.layer->useWuPin(3);
    EXPECT_EQ(kit.net.lastRequest(command_fight_drug)["pos"].asInt(), 3);
    // A refusal keeps the button and leaves it usable, as the second attempt below needs.
    kit.net.replyToLast(command_fight_drug, json(R"({"result": 1, "desp": "x"})"));
    EXPECT_TRUE(kit.layer->drugMenu()->getChildByTag(3));
    kit.layer->useWuPin(3);
    // The button goes when the reply accepts it, not at the tap.
    kit.net.replyToLast(command_fight_drug, json(R"({"result": 0, "pos": 3})"));
    EXPECT_FALSE(kit.layer->drugMenu()->getChildByTag(3));
}

TEST(FightLayer, BothFightersWithThePlayersNameTakeBothSides) {
    FightKit kit;
    Value records = readRecords("fight/bout.json");
    // Gives the rival the player's name, so the name alone can no longer decide the side.
    records.mutableJson()[1]["roles"][1]["name"] = "hero.s1";
    kit.queue(records);
    ASSERT_TRUE(kit.runUntil(ft_status_fight));
    EXPECT_TRUE(kit.layer->getRole(7)->getIsLeft());
    EXPECT_FALSE(kit.layer->getRole(8)->getIsLeft());
    // The bar follows the side given, so the second fighter's health still lands on the right.
    EXPECT_EQ(kit.layer->healthBar(2)->valueLabel()->getString(), "800/1000");
}

TEST(FightLayer, BeginWaitSendsLoadedAgainAndStartsAfreshEachBout) {
    FightKit kit;
    Value records = readRecords("fight/bout.json");
    // Holds just the set-up and roles records, so the layer stops in the data state and waits for
    // a begin record. Queueing copies the records, which lets the second bout use the array again.
    Value withoutBegin = Value::array();
    for (size_t i = 0; i < 2; ++i) withoutBegin.append(records[i].copy());
    kit.queue(withoutBegin);
    ASSERT_TRUE(kit.runUntil(ft_status_data));
    // Leaves 6 s of the first bout's 10 s wait unused.
    kit.run(4);
    EXPECT_NEAR(kit.layer->beginWaited(), 4, 0.1);
    // Begin and finish records end the first bout, so the same layer goes on to a second one.
    kit.queue(R"({"s": 13, "t": 0})");
    kit.queue(R"({"s": 5, "fo": {"fType": 12, "win": 1}})");
    ASSERT_TRUE(kit.runUntil(ft_status_end));
    kit.queue(withoutBegin);
    ASSERT_TRUE(kit.runUntil(ft_status_data));
    // Each bout sends this command once when loading is done, so later sendings are counted from
    // here.
    const int before = kit.sent(command_fight_loaded);
    // 9 s is more than the 6 s left from the first bout and less than a full 10 s, so a count
    // carried over would show.
    kit.run(9);
    EXPECT_EQ(kit.sent(command_fight_loaded), before);  // a fresh 10 s, not the 6 s left over
    kit.run(1.2);
    EXPECT_EQ(kit.sent(command_fight_loaded), before + 1);
}

TEST(FightLayer, RecordsForAbsentFiguresAreDroppedAfterTheClockStep) {
    FightKit kit;
    const Value records = readRecords("fight/bout.json");
    // The first three records are enough to reach the fight state; without a finish record the
    // layer then stays there.
    for (size_t i = 0; i < 3; ++i) kit.queue(records[i].copy());
    ASSERT_TRUE(kit.runUntil(ft_status_fight));
    const double before = shareVekMgr().pkSecondNow();
    // No figure 42 exists. The move plays at 20.3 s, more than 3 s ahead, so the clock jumps to 20
    // − 1.5 = 18.5 s before the record is dropped.
    kit.queue(R"({"r": 42, "a": "gj001", "t": 20000, "x": 0})");
    kit.frame();
    EXPECT_NEAR(shareVekMgr().pkSecondNow(), 18.5, 0.05);
    EXPECT_GT(shareVekMgr().pkSecondNow(), before);
}

TEST(FightLayer, UsedCombinationBringsItsPartsHomeAndClosesTheStrip) {
    FightKit kit;
    shareMap().setTable("tujian.data", json("[10059, 40002, 90001]"));
    // 90001 is a combination because its entry lists the two moves as parts. The tables are set
    // before the bout so that they are in place when the fight is built.
    shareMap().setTable("out.data", json(R"({"90001": {"_kfName": "pair", "assemble": [10059, 40002]}})"));
    startBout(kit);
    Ref<SkillBtnQul> first = kit.layer->skillButton(10059);
    Ref<SkillBtnQul> second = kit.layer->skillButton(40002);
    kit.layer->sendJueZhao(10059);
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 10059, "blue": 100, "t": 0})"));
    kit.layer->sendJueZhao(40002);
    // merge names the move already in the strip, and both buttons then carry the combination's
    // effect.
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 40002, "blue": 100, "t": 0, "merge": 10059})"));
    ASSERT_EQ(kit.layer->stripCount(), 2);
    EXPECT_NE(first->getChildByTag(ft_tag_merge_effect), nullptr);
    EXPECT_NE(second->getChildByTag(ft_tag_merge_effect), nullptr);
    kit.run(0.3);
    // Shows that the button really left its place, without which the return checked below would
    // prove nothing.
    EXPECT_NE(first->getPosition(), first->getFinalPos());

    kit.layer->juezhaoUsed(90001);  // no button of its own: a combination of both
    kit.run(0.5);
    bool bigIcon = false;
    for (const Ref<Node>& child : kit.layer->getChildren()) {
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(child)) bigIcon |= sprite->isFrameDisplayed("ico_90001.png");
    }
    EXPECT_TRUE(bigIcon);
    // The places are given up as soon as the combination is used, while the buttons may still be
    // on their way back.
    EXPECT_EQ(kit.layer->stripCount(), 0);
    // Leaves time for the flight home; after it both buttons must be clean of effects and open to
    // touch again.
    kit.run(1.2);
    for (const Ref<SkillBtnQul>& button : {first, second}) {
        EXPECT_EQ(button->getPosition(), button->getFinalPos());
        EXPECT_EQ(button->getChildByTag(ft_tag_juezhao_effect), nullptr);
        EXPECT_EQ(button->getChildByTag(ft_tag_merge_effect), nullptr);
        EXPECT_TRUE(button->getIsAllowTouch());
        EXPECT_TRUE(button->isVisible());
    }
    // An id with no button and outside the catalogue moves nothing.
    kit.layer->juezhaoUsed(77777);
    kit.run(0.3);
    EXPECT_EQ(kit.layer->stripCount(), 0);
}

TEST(FightLayer, LateAnsweredMoveLeavesTheStripWhereItIs) {
    FightKit kit;
    startBout(kit);
    Ref<SkillBtnQul> first = kit.layer->skillButton(10059);
    kit.layer->sendJueZhao(10059);
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 10059, "blue": 100, "t": 0})"));
    kit.layer->sendJueZhao(40002);
    kit.run(2.1);  // time-out; the move is still performed
    kit.run(0.3);
    // Read after the button has settled in the strip, so any later change would come from the
    // other move.
    const Point placed = first->getPosition();
    kit.layer->juezhaoUsed(40002);
    kit.run(1.0);
    // 40002 was never given a place, so using it must neither shorten the strip nor shift the
    // first move.
    EXPECT_EQ(kit.layer->stripCount(), 1);
    EXPECT_EQ(first->getPosition(), placed);
    // The next pick takes the second place of the strip.
    Ref<Node> anchor = kit.layer->skillNode()->getChildByTag(ft_tag_skill_jifa);
    ASSERT_TRUE(anchor);
    kit.run(1.5);  // 40002's cool-down
    kit.layer->sendJueZhao(40002);
    kit.net.replyToLast(command_fight_zhaoshi, json(R"({"result": 0, "zid": 40002, "blue": 100, "t": 0})"));
    kit.run(0.3);
    // Places are 85 apart, counted from the anchor, so the second pick stands one step to its
    // right.
    EXPECT_DOUBLE_EQ(kit.layer->skillButton(40002)->getPositionX(), anchor->getPositionX() + 85);
}

TEST(FightLayer, RunButtonClearsTheStageAndTheFightEndsWithItsResult) {
    FightKit kit;
    startBout(kit);
    kit.frame();
    // Kept before the figures go, to show later that the bar did not change any more.
    const std::string health = kit.layer->healthBar(2)->valueLabel()->getString();
    kit.layer->onRun(Args());
    EXPECT_EQ(kit.layer->fighters()->getChildrenCount(), 0u);
    EXPECT_EQ(kit.sent(command_fight_zhaoshi), 0);  // nothing is sent
    // Running away removes the figures but does not cut the fight short: the remaining records are
    // read and the finish record still brings the result.
    ASSERT_TRUE(kit.runUntil(ft_status_end, 10));
    EXPECT_EQ(kit.layer->healthBar(2)->valueLabel()->getString(), health);  // the state record found no figure
    ASSERT_EQ(kit.results.size(), 1u);
    EXPECT_EQ(kit.results[0]["fType"].asInt(), 12);
}

TEST(FightLayer, ANewPlayersFightSceneAndScriptedFightAreRecorded) {
    FightKit kit(1001, 1, "newbie.s1");
    GameDataSingle& books = rt().get<GameDataSingle>();
    // The kit's own scene has already started, but the new-player flag was not set, so nothing was
    // counted.
    EXPECT_EQ(books.firstFightCount(), 0);  // not a new player
    kit.scene->storyCallBack();
    EXPECT_EQ(books.startFightCount(), 0);

    // The flag is read when a scene starts and when its story returns, so it is set before a
    // second scene is made.
    books.setIsNewPlayer(true);
    Ref<FightScene> scene = FightScene::create(true, 3);
    rt().get<Director>().replaceScene(scene);
    StartFightScene(scene);
    EXPECT_EQ(books.firstFightCount(), 1);
    // The two counts are separate: starting the scene raises the first, and the story's return
    // raises the second.
    EXPECT_EQ(books.startFightCount(), 0);
    scene->storyCallBack();
    EXPECT_EQ(books.startFightCount(), 1);
    EXPECT_FALSE(shareVekMgr().isEmptyFightValue());
}

TEST(FightLayer, ScriptedFirstFightReachesTheCity) {
    FightKit kit(1001, 1, "newbie.s1");
    kit.frame();
    // The test queues no records itself; the story's return supplies the scripted fight.
    kit.scene->storyCallBack();
    // Allows up to 30 s of frames and stops as soon as the city is entered.
    for (int i = 0; i < 60 * 30 && CityScene::getCityScene().firstEntries() == 0; ++i) kit.frame();
    EXPECT_EQ(CityScene::getCityScene().firstEntries(), 1);
    // The scripted fight goes straight to the city's first entry, without a result dialog.
    EXPECT_TRUE(kit.results.empty());
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

TEST(FightLayer, UndressShowPlaysTheBoutsCountDownBeforeLoaded) {
    FightKit kit;
    Value records = readRecords("fight/bout.json");
    // These two fields of the roles record ask for the show: with t at 0 the figures undress
    // first, and cs picks the count-down, so 3 plays "round3".
    records.mutableJson()[1]["t"] = 0;
    records.mutableJson()[1]["cs"] = 3;
    kit.queue(records[0].copy());
    // Queues no begin record, so the layer cannot run on past the data state.
    kit.queue(records[1].copy());
    ASSERT_TRUE(kit.runUntil(ft_status_ani));
    // 0.2 + 1.5 = 1.7 s, so at 1.8 s the count-down has just been added.
    kit.run(1.8);  // undress: 0.2 s and 1.5 s, then the count-down
    auto countDown = std::dynamic_pointer_cast<CCBINode>(kit.layer->getChildByTag(ft_tag_fight_count_ani));
    ASSERT_TRUE(countDown);
    ASSERT_TRUE(countDown->getAnimationManager());
    EXPECT_EQ(countDown->getAnimationManager()->played(), std::vector<std::string>{"round3"});
    EXPECT_TRUE(kit.layer->getRole(7)->hasFightCloth());
    // Loaded is held back until the count-down is over, so the server does not begin the bout
    // during the show.
    EXPECT_EQ(kit.sent(command_fight_loaded), 0);
    // Enough for the count-down to finish and remove itself, after which loaded goes out once.
    kit.run(1.6);
    EXPECT_EQ(kit.layer->getChildByTag(ft_tag_fight_count_ani), nullptr);
    EXPECT_EQ(kit.sent(command_fight_loaded), 1);
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_data);
}

TEST(FightLayer, RunButtonDuringTheUndressShowStillLeadsToTheFight) {
    FightKit kit;
    Value records = readRecords("fight/bout.json");
    records.mutableJson()[1]["t"] = 0;
    kit.queue(records[0].copy());
    kit.queue(records[1].copy());
    ASSERT_TRUE(kit.runUntil(ft_status_ani));
    // One frame lets the show begin, so that the figures vanish in the middle of it.
    kit.frame();
    kit.layer->onRun(Args());
    EXPECT_EQ(kit.layer->fighters()->getChildrenCount(), 0u);
    // The show has to run on its own time and not on the figures, or loaded would never be sent
    // and the fight would hang.
    kit.run(3.5);  // 1.7 s of undress, then the count-down
    EXPECT_EQ(kit.sent(command_fight_loaded), 1);
    EXPECT_EQ(kit.layer->getFightStatus(), ft_status_data);
}

// The four lists hold a lone fighter, two entries with the same number 7, a null beside one
// fighter, and nobody at all. In each case the layer must still report loaded and move on to wait
// for the begin record.
TEST(FightLayer, RolesRecordWithoutTwoFightersOfItsOwnStillLeadsToTheFight) {
    const char* rolesCases[] = {
        R"([{"r": 7, "name": "hero.s1", "x": -150, "health": 9, "maxHealth": 10}])",
        R"([{"r": 7, "name": "hero.s1", "x": -150}, {"r": 7, "name": "rival.s2", "x": 150}])",
        R"([null, {"r": 8, "name": "rival.s2", "x": 150}])",
        R"([])",
    };
    for (const char* roles : rolesCases) {
        SCOPED_TRACE(roles);
        FightKit kit;
        Value records = readRecords("fight/bout.json");
        // Replaces the fixture's fighters and keeps the record's other fields.
        records.mutableJson()[1]["roles"] = json(roles).json();
        kit.queue(records[0].copy());
        kit.queue(records[1].copy());
        ASSERT_TRUE(kit.runUntil(ft_status_ani));
        // 0.3 s is enough here: with fewer than two figures the layer must not wait for a pair.
        kit.run(0.3);
        EXPECT_EQ(kit.sent(command_fight_loaded), 1);
        EXPECT_EQ(kit.layer->getFightStatus(), ft_status_data);
    }
}

}  // namespace
}  // namespace vek
