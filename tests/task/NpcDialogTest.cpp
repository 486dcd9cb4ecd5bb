/*
 * Plays the NPC dialogue from the host's call to the server's reply, in a city built by TaskWorld
 * for a given quest, state, level and city. That quest data and the NPC's id decide whether the
 * dialogue greets, plays accept lines or plays hand-in lines. Lines advance by a tap or by stepped
 * time, and the end of the lines sends one request, whose reply closes the dialogue and redraws
 * the tracker. The city must be entered before an NPC is talked to, and changed lines are set
 * before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/UtilTools.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/Director.h"
#include "host/engine/LayerColor.h"
#include "host/engine/Sprite.h"
#include "task/NpcDialog.h"
#include "task/TaskOpeners.h"
#include "TaskWorld.h"

namespace vek::tasktest {
namespace {

// Name and greeting go in as GB2312 bytes while the expectations are plain literals, so a match on
// the labels also shows that the dialogue converts its arguments.
const std::string kElder = UtilTools::UTF8ToGB2312("村长");
const std::string kGreeting = UtilTools::UTF8ToGB2312("今天天气不错");

// Drives a dialogue through the screen opener and reads it back by member name. The helpers look
// the dialogue up afresh on each call, so they follow a replacement and see a closed dialogue as
// missing instead of reading a stale one.
class DialogWorld : public TaskWorld {
public:
    using TaskWorld::TaskWorld;

    // The host asks for an NPC's dialogue.
    Ref<NpcDialog> talkTo(int npcId, int headId = 12) {
        // The head id ends up in the portrait's frame name: the default 12 gives "head12.png". The
        // result is whatever stands in the scene afterwards, so it is null if nothing opened.
        openScreen("addQulTask", npcId, headId, kElder, kGreeting);
        return dialog();
    }
    // Searches by tag among the scene's own children, so a dialogue taken off the scene is no
    // longer found even while a test still holds a reference to it.
    Ref<NpcDialog> dialog() {
        return std::dynamic_pointer_cast<NpcDialog>(kit.scene()->getChildByTag(NpcDialog::kChoiceTag));
    }
    std::string text(const char* member) {
        Ref<NpcDialog> d = dialog();
        auto label = d ? d->getNodeAs<Label>(member) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    // False stands for hidden as well as for a missing node or dialogue. A check that something is
    // not shown therefore proves little unless the test also establishes that the dialogue is
    // still open.
    bool shown(const char* member) {
        Ref<NpcDialog> d = dialog();
        Ref<Node> node = d ? d->getNode(member) : nullptr;
        return node && node->isVisible();
    }
    // A missing sprite and a sprite without a frame name both read as an empty string, so this is
    // only useful for comparing with a frame that is expected.
    std::string frame(const char* member) {
        Ref<NpcDialog> d = dialog();
        auto sprite = d ? d->getNodeAs<Sprite>(member) : nullptr;
        return sprite ? sprite->getDisplayFrameName() : std::string();
    }
    // Touches the middle of the 960 x 640 screen, which lies inside the dialogue's touch area.
    void tap() { kit.touch(480, 320); }
    // Counts over the whole list of requests, so the number grows over a test: expecting 1 after
    // further taps means that they added none.
    int sent(int cmd) {
        int count = 0;
        for (const Value& request : net.requests()) count += request["cmd"].asInt() == cmd;
        return count;
    }
    // Builds the table from kTasks each time, so lines given in an earlier call are not carried
    // over. The lines are JSON text and may be of any type, which lets a test put a string or an
    // object where an array belongs.
    void setLines(const char* quest, const char* key, const std::string& lines) {
        Value table = json(kTasks);
        table.update(quest, [&](Value& r) { r.set(key, json(lines)); });
        shareMap().setTable("task.data", table);
    }
};

// Opening twice leaves one dialogue in the whole scene, not only one under the tag. Holding the
// first by reference allows its parent to be checked after it was replaced.
TEST(NpcDialog, OpensUnderTag2000InPlaceOfTheOneBefore) {
    DialogWorld world(1001, 0);
    world.enterCity();
    Ref<NpcDialog> first = world.talkTo(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getZOrder(), 11);
    Ref<NpcDialog> second = world.talkTo(3);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(testkit::EngineKit::findAll<NpcDialog>(world.kit.scene()).size(), 1u);
    EXPECT_EQ(second->getAllowRect(), (Rect{{0, 0}, {960, 640}}));
}

// Each row misses a quest role for a different reason: wrong NPC, wrong city, level 19 where quest
// 1002 needs 20, or no quest record at all. The last row makes sure that a missing record is not
// matched as NPC 0 in city 0.
TEST(NpcDialog, DefaultModeGreetsAndTheFirstTapCloses) {
    const struct {
        const char* what;
        int quest;
        int npc;
        int level;
        int city;
    } cases[] = {
        {"an NPC of no role in the quest", 1001, 3, 30, 6601},
        {"the giving NPC's id in another city", 1001, 1, 30, 6602},
        {"level too low at the giving NPC", 1002, 2, 19, 6601},
        {"a quest without a record, the player himself", 4242, 100, 30, 0},
        {"a quest without a record, NPC 0 in city 0", 4242, 0, 30, 0},
    };
    for (const auto& c : cases) {
        // A fresh world for each row keeps requests and open dialogues of one case out of the
        // next.
        DialogWorld world(c.quest, 0, c.level, c.city);
        world.enterCity();
        ASSERT_TRUE(world.talkTo(c.npc, 12)) << c.what;
        EXPECT_EQ(world.text("say"), "今天天气不错") << c.what;
        EXPECT_EQ(world.text("npcName"), "村长") << c.what;
        EXPECT_EQ(world.frame("npcIcon"), "head12.png") << c.what;
        EXPECT_FALSE(world.shown("playerIcon")) << c.what;
        EXPECT_FALSE(world.shown("playerName")) << c.what;
        EXPECT_EQ(world.text("nextLabel"), "（点击取消）") << c.what;
        world.tap();
        EXPECT_FALSE(world.dialog()) << c.what;
        EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 0) << c.what;
    }
}

// Three lines need three taps: the first two only move on, and the third, on the line whose hint
// offers the quest, sends the request. The portraits change with the speaker, so each line is also
// checked for the parts it must hide.
TEST(NpcDialog, AcceptLinesShowSpeakerHintsAndSend356AfterTheLastLine) {
    DialogWorld world(1001, 0);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(1));
    // Line 1: the NPC of the dialogue speaks, whatever the line's own speaker id.
    EXPECT_EQ(world.text("say"), "少侠请留步");
    EXPECT_TRUE(world.shown("npcIcon"));
    EXPECT_EQ(world.text("npcName"), "村长");
    EXPECT_FALSE(world.shown("playerIcon"));
    EXPECT_EQ(world.text("nextLabel"), "（点击继续）");
    world.tap();
    // Line 2: the player with his displayed name, which the text carries too.
    EXPECT_EQ(world.text("say"), "在下hero，有何指教");
    EXPECT_TRUE(world.shown("playerIcon"));
    EXPECT_EQ(world.frame("playerIcon"), "head3.png");
    EXPECT_EQ(world.text("playerName"), "hero");
    EXPECT_FALSE(world.shown("npcIcon"));
    EXPECT_EQ(world.text("nextLabel"), "（点击继续）");
    world.tap();
    // Line 3: a martial art shown, no portrait.
    EXPECT_EQ(world.text("say"), "传你一招");
    for (const char* part : {"npcIcon", "npcName", "playerIcon", "playerName"}) EXPECT_FALSE(world.shown(part)) << part;
    EXPECT_EQ(world.text("nextLabel"), "（点击领取任务）");
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 0);
    world.tap();
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1);
    EXPECT_EQ(world.net.lastRequest(NpcDialog::GET_CMD).keys(), (std::vector<std::string>{"cid", "cmd", "id"}));
    ASSERT_TRUE(world.dialog()) << "the dialogue waits for the reply";
    EXPECT_EQ(world.text("say"), "传你一招");

    // Taps while the reply is awaited send nothing more.
    world.tap();
    // Five seconds is longer than the last line's own time, so this covers the automatic step as
    // well as the taps: neither may send a second request.
    world.kit.stepFor(5);
    world.tap();
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1);

    // The new state has to be in the player data before the reply arrives, because the reply
    // carries only a result and the tracker is redrawn from the player data. State 1 then gives
    // the suffix (未完成).
    world.setQuest(1001, 1);
    ASSERT_TRUE(world.net.replyToLast(NpcDialog::GET_CMD, json(R"({"result": 0})")));
    EXPECT_FALSE(world.dialog());
    EXPECT_EQ(world.tracker()->title->getString(), "初入江湖 (未完成)");
    EXPECT_TRUE(world.kit.logContains("openUI"));
}

TEST(NpcDialog, ALineGoesOnByItselfAtItsTimeAndATapCancelsThatStep) {
    DialogWorld world(1001, 0);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(1));
    world.kit.stepFor(2.9);
    EXPECT_EQ(world.text("say"), "少侠请留步");
    world.kit.stepFor(0.2);
    EXPECT_EQ(world.text("say"), "在下hero，有何指教") << "line 1's three seconds are up";

    world.kit.stepFor(1.0);
    world.tap();  // line 2's own step would come 2 s from now
    EXPECT_EQ(world.text("say"), "传你一招");
    world.kit.stepFor(0.9);
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 0) << "the cancelled step of line 2 did not run";
    world.kit.stepFor(0.2);
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1) << "the art line went on by itself at its time";
}

// An empty array, an object and a string all count as no lines. The request is not sent while the
// dialogue is being opened but on the next frame, so the caller still gets a standing dialogue
// back.
TEST(NpcDialog, AnEmptyAcceptArrayAcceptsAsSoonAsTheDialogueOpens) {
    for (const char* lines : {"[]", R"({"order": 4})", R"("none")"}) {
        DialogWorld world(1002, 0);
        world.setLines("1002", "jieTaskDialog", lines);
        world.enterCity();
        ASSERT_TRUE(world.talkTo(2));
        EXPECT_EQ(world.text("nextLabel"), "（点击领取任务）") << lines;
        EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 0) << lines;
        world.kit.stepFrames(1);
        EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1) << lines;
    }
}

// The choice of school takes the place of the accept request: the opener runs once, without
// arguments, and the dialogue closes without waiting for a reply.
TEST(NpcDialog, Quest1008OpensTheWeaponSchoolChoiceInsteadOfAccepting) {
    DialogWorld world(1008, 0);
    world.enterCity();
    std::vector<Args> opened;
    registerOpener(taskopen::ZhiYeLayer, [&opened](const Args& a) { opened.push_back(a); });
    ASSERT_TRUE(world.talkTo(1));
    world.kit.stepFrames(1);
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].empty());
    EXPECT_FALSE(world.dialog());

    // Without the choice registered the dialogue only closes.
    DialogWorld bare(1008, 0);
    bare.enterCity();
    ASSERT_TRUE(bare.talkTo(1));
    bare.kit.stepFrames(1);
    EXPECT_EQ(bare.sent(NpcDialog::GET_CMD), 0);
    EXPECT_FALSE(bare.dialog());
}

// In state 1 the two quest NPCs differ: NPC 1 has a text of its own for the quest, NPC 2 falls
// back to the host's greeting. Both close on one tap, and the check on all requests covers every
// command, not just accept and complete.
TEST(NpcDialog, UnderWayTheGivingNpcSaysItsTextAndTheReceivingOneGreets) {
    DialogWorld world(1001, 1);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(1));
    EXPECT_EQ(world.text("say"), "快去找村长吧");
    EXPECT_EQ(world.text("npcName"), "村长");
    EXPECT_FALSE(world.shown("playerIcon"));
    EXPECT_EQ(world.text("nextLabel"), "（点击取消）");
    world.tap();
    EXPECT_FALSE(world.dialog());

    ASSERT_TRUE(world.talkTo(2));
    EXPECT_EQ(world.text("say"), "今天天气不错");
    world.tap();
    EXPECT_FALSE(world.dialog());
    EXPECT_EQ(world.net.requests().size(), 0u);
}

// The quest's state picks the lines and the NPC only has to be one of the two in the quest. The
// portrait comes from the host's head id, here 44, and not from the quest data.
TEST(NpcDialog, EitherQuestNpcPlaysTheLinesOfTheState) {
    // The receiving NPC in state 0 plays the accept lines with its own portrait.
    DialogWorld world(1001, 0);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(2, 44));
    EXPECT_EQ(world.text("say"), "少侠请留步");
    EXPECT_EQ(world.frame("npcIcon"), "head44.png");

    // The giving NPC in state 2 plays the hand-in lines.
    DialogWorld later(1001, 2);
    later.enterCity();
    ASSERT_TRUE(later.talkTo(1));
    EXPECT_EQ(later.text("say"), "收下此物");
    EXPECT_EQ(later.text("nextLabel"), "（点击继续）");
    later.tap();
    EXPECT_EQ(later.text("nextLabel"), "（点击完成任务）");
    later.tap();
    EXPECT_EQ(later.sent(NpcDialog::COMPLETE_CMD), 1);
}

TEST(NpcDialog, HandInShowsTheRewardsOfTheQuestHandedInThenClosesAndRefreshes) {
    DialogWorld world(1001, 2);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(2));
    world.tap();
    world.tap();
    ASSERT_EQ(world.sent(NpcDialog::COMPLETE_CMD), 1);
    world.tap();
    EXPECT_EQ(world.sent(NpcDialog::COMPLETE_CMD), 1) << "taps wait for the reply";
    // Moving to quest 1002 before the reply separates the two sources: the toast must still list
    // the rewards of 1001, the quest handed in, while the tracker's title must already show 1002.
    world.setQuest(1002, 0);  // the server moved on before it answered
    ASSERT_TRUE(world.net.replyToLast(NpcDialog::COMPLETE_CMD, json(R"({"result": 0})")));
    EXPECT_EQ(world.kit.lastToast(), " 获得  元宝 100  铜钱 200  玄铁  2  精钢  1  残页  3");
    EXPECT_FALSE(world.dialog());
    EXPECT_EQ(world.tracker()->title->getString(), "山贼 (未领取)");
    EXPECT_TRUE(world.kit.logContains("openUI"));
}

// A result other than 0 shows the text sent in "desp", converted from GB2312, in place of the
// rewards. The dialogue closes all the same, and the quest stays at state 2, so the title keeps
// (已完成).
TEST(NpcDialog, ARefusedHandInShowsTheServerTextInsteadOfTheRewards) {
    DialogWorld world(1001, 2);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(2));
    world.tap();
    world.tap();
    Value refusal = json(R"({"result": 1})");
    refusal.set("desp", UtilTools::UTF8ToGB2312("背包已满"));
    ASSERT_TRUE(world.net.replyToLast(NpcDialog::COMPLETE_CMD, refusal));
    EXPECT_EQ(world.kit.lastToast(), "背包已满");
    EXPECT_FALSE(world.dialog());
    EXPECT_EQ(world.tracker()->title->getString(), "初入江湖 (已完成)");
}

// The same NPC is tried in two cities. In 6601 it only greets and a tap closes it; after the role
// is moved to 6602 it takes the hand-in, which goes out after one frame without a tap.
TEST(NpcDialog, AHandInWithoutGoldCopperOrGoodsShowsNoToast) {
    DialogWorld world(1002, 2);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(5));  // in city 6601, but npc 5 receives in 6602
    world.tap();
    EXPECT_FALSE(world.dialog());
    world.setRole(1002, 2, 30, 6602);
    ASSERT_TRUE(world.talkTo(5));
    world.kit.stepFrames(1);
    ASSERT_EQ(world.sent(NpcDialog::COMPLETE_CMD), 1);
    ASSERT_TRUE(world.net.replyToLast(NpcDialog::COMPLETE_CMD, json(R"({"result": 0})")));
    EXPECT_TRUE(world.kit.toasts().empty());
    EXPECT_FALSE(world.dialog());
}

// The second dialogue stands under the same tag when the first one's reply comes in. A handler
// that looked up the current dialogue instead of its own would close the wrong one or show rewards
// over it.
TEST(NpcDialog, AReplyForAClosedDialogueDoesNothing) {
    DialogWorld world(1001, 2);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(2));
    world.tap();
    world.tap();
    ASSERT_EQ(world.sent(NpcDialog::COMPLETE_CMD), 1);
    Ref<NpcDialog> second = world.talkTo(3);  // the host opens another dialogue meanwhile
    ASSERT_TRUE(world.net.replyToLast(NpcDialog::COMPLETE_CMD, json(R"({"result": 0})")));
    EXPECT_TRUE(world.kit.toasts().empty());
    EXPECT_EQ(world.dialog(), second);
}

// The badge runs through 0.1 s of moving, 0.1 s of growing to 1.1 and 0.01 s back to 1.0, then
// waits for the rest of the line: 0.21 + 0.78 + 0.01 makes the full second. At that moment the
// overlay goes and the accept request is sent.
TEST(NpcDialog, TheArtRevealBadgeMovesScalesAndGoesWithTheLine) {
    DialogWorld world(1001, 0);
    world.enterCity();
    Ref<NpcDialog> dialog = world.talkTo(1);
    world.tap();
    world.tap();
    ASSERT_TRUE(dialog->colorLayer && dialog->fx1 && dialog->skillBg);
    EXPECT_EQ(dialog->colorLayer->getPosition(), NpcDialog::kLayerAt);
    EXPECT_EQ(dialog->colorLayer->getContentSize(), (Size{960, 640}));
    EXPECT_EQ(dialog->colorLayer->getOpacity(), 155);
    EXPECT_EQ(dialog->fx1->getScale(), 1.4);
    EXPECT_FALSE(dialog->fx1->getChildByTag(2)->isVisible());
    EXPECT_FALSE(dialog->fx1->getChildByTag(3)->isVisible());
    // Kept in a reference of its own, since the dialogue clears skillBg when the line ends and the
    // test still has to see that the node has left its parent.
    Ref<Node> badge = dialog->skillBg;
    EXPECT_EQ(badge->getPosition(), NpcDialog::kBadgeStart);
    EXPECT_EQ(badge->getScale(), 0.8);
    auto icon = std::dynamic_pointer_cast<Sprite>(badge->getChildren().at(0));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getDisplayFrameName(), "ico_301.png");

    world.kit.step(0.1);
    EXPECT_EQ(badge->getPosition(), (Point{480, 320}));
    world.kit.step(0.1);
    EXPECT_DOUBLE_EQ(badge->getScale(), 1.1);
    world.kit.step(0.01);
    EXPECT_DOUBLE_EQ(badge->getScale(), 1.0);
    world.kit.step(0.78);
    EXPECT_TRUE(dialog->skillBg) << "the overlay stands until the line's second is up";
    world.kit.step(0.01);
    EXPECT_FALSE(dialog->skillBg);
    EXPECT_FALSE(dialog->colorLayer);
    EXPECT_FALSE(badge->getParent());
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1);
}

// A goods reveal uses the dark layer and the effect but no badge, so skillBg stays null. Its icon
// peaks at 1.1 after 0.1 s and is back at 1.0 after 0.11 s; the tap must then remove the overlay
// and go on to the next line.
TEST(NpcDialog, TheGoodsRevealOfAHandInSitsInItsEffectAndATapRemovesIt) {
    DialogWorld world(1001, 2);
    world.enterCity();
    Ref<NpcDialog> dialog = world.talkTo(2);
    ASSERT_TRUE(dialog->fx1 && dialog->colorLayer);
    EXPECT_FALSE(dialog->skillBg);
    std::vector<Ref<Sprite>> sprites = testkit::EngineKit::findAll<Sprite>(dialog->fx1);
    ASSERT_FALSE(sprites.empty());
    // The icon is taken as the last sprite found below the effect, so this depends on it coming
    // after the effect's own sprites in the search order.
    Ref<Sprite> icon = sprites.back();
    EXPECT_EQ(icon->getDisplayFrameName(), "61.png");
    EXPECT_EQ(icon->getPosition(), (Point{480, 320}));
    EXPECT_EQ(dialog->fx1->getScale(), 1.0);
    world.kit.step(0.1);
    EXPECT_DOUBLE_EQ(icon->getScale(), 1.1);
    world.kit.step(0.01);
    EXPECT_DOUBLE_EQ(icon->getScale(), 1.0);
    world.tap();
    EXPECT_FALSE(dialog->fx1);
    EXPECT_FALSE(dialog->colorLayer);
    EXPECT_EQ(world.text("say"), "后会有期");
}

// The line's time and its reveal's animation run separately. With 0.1 s for the line and 0.21 s
// for the badge, the request goes out at 0.1 s while the badge stays to the end of its animation;
// the wait that would be left, 0.1 - 0.21, is below zero and counts as none.
TEST(NpcDialog, ARevealShorterThanItsAnimationWaitsNothingAndTheLineStillGoesOn) {
    DialogWorld world(1001, 0);
    world.setLines("1001", "jieTaskDialog", R"([{"order": 6, "npcId": 6001, "DelayTime": 0.05, "dialogMsg": "拿着"},
        {"order": 5, "npcId": 301, "DelayTime": 0.1, "dialogMsg": "看招"}])");
    world.enterCity();
    Ref<NpcDialog> dialog = world.talkTo(1);
    ASSERT_TRUE(dialog->fx1);
    // The accepting goods effect holds the icon at its own centre.
    const Size effect = dialog->fx1->getContentSize();
    EXPECT_EQ(testkit::EngineKit::findAll<Sprite>(dialog->fx1).back()->getPosition(),
              (Point{effect.width / 2, effect.height / 2}));
    world.kit.step(0.05);
    EXPECT_EQ(world.text("say"), "看招");
    ASSERT_TRUE(dialog->skillBg);
    world.kit.step(0.1);
    EXPECT_EQ(world.sent(NpcDialog::GET_CMD), 1) << "the line went on at its 0.1 s";
    EXPECT_TRUE(dialog->skillBg);
    world.kit.step(0.1);
    EXPECT_TRUE(dialog->skillBg);
    world.kit.step(0.01);
    EXPECT_FALSE(dialog->skillBg) << "the badge's animation of 0.21 s ran whole, then no wait";
}

// Broken entries are passed over instead of stopping the dialogue: with no time each, three frames
// are enough to get through the three lines and reach the hand-in request.
TEST(NpcDialog, MistypedLinesPlayAsLinesOfNoOrderAndNoTime) {
    DialogWorld world(1040, 2);
    world.enterCity();
    ASSERT_TRUE(world.talkTo(100));
    // Three lines that are not objects or hold wrong types: nothing shown, no time each.
    for (int i = 0; i < 3; ++i) world.kit.stepFrames(1);
    EXPECT_EQ(world.text("say"), "");
    EXPECT_EQ(world.sent(NpcDialog::COMPLETE_CMD), 1);
}

}  // namespace
}  // namespace vek::tasktest
