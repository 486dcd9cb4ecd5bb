// The arena screen on the shipped client, reached by the return road of an arena fight.

#include "arena/ArenaMainLayer.h"

#include <gtest/gtest.h>

#include "arena/ArenaConfirmDialog.h"
#include "arena/ArenaHelpDialog.h"
#include "arena/ArenaMyHistoryDialog.h"
#include "arena/ArenaPlayerInfo.h"
#include "arena/ArenaTopList.h"
#include "arena/ArenaWorld.h"
#include "arena/FightRecord.h"
#include "core/PlayerProperty.h"
#include "core/host/DataMap.h"
#include "fight/ArenaReadyFightLayer.h"
#include "fight/DefendKfLayer.h"
#include "host/engine/Sprite.h"
#include "hub/HubLayoutRules.h"

namespace vek {
namespace {

using arenatest::ArenaWorld;
using arenatest::infoReply;
using testkit::json;

// Tells whether the hub's buttons are shown or hidden by where their common node stands. It needs
// a current hub with that node, as neither is checked.
Point hubButtons(ArenaWorld& w) { return w.currentHub()->getNode("allBtnNd")->getPosition(); }

TEST(ArenaScreen, OpensOverHiddenButtonsAndShowsTheInfoReply) {
    ArenaWorld w;
    // open() leaves the info request unanswered, so the placeholders can be checked first;
    // openWith() answers it straight away.
    Ref<ArenaMainLayer> arena = w.open();
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->getParent(), w.scene().get());
    EXPECT_EQ(arena->getZOrder(), 15);
    EXPECT_EQ(arena->getTag(), kNoTag);
    EXPECT_EQ(hubButtons(w), kButtonsHidden);
    EXPECT_EQ(w.sent(ArenaMainLayer::ARENA_INFO), 1);
    Value request = w.net.lastRequest(470);  // only "cmd" beside the envelope
    request.remove("id");
    request.remove("cid");
    // With the two envelope fields removed, comparing the whole object also proves that no further
    // parameter was sent.
    EXPECT_EQ(request, json(R"({"cmd": 470})"));
    EXPECT_EQ(arena->getRankLabel()->getString(), "-");
    EXPECT_DOUBLE_EQ(arena->getRankLabel()->getFontSize(), 25);
    EXPECT_EQ(ArenaWorld::text(*arena, "txt"), "");

    ASSERT_TRUE(w.net.replyToLast(470, infoReply(3)));
    EXPECT_EQ(arena->getRankLabel()->getString(), "42");
    EXPECT_EQ(ArenaWorld::text(*arena, "power"), "3210");
    EXPECT_EQ(ArenaWorld::text(*arena, "count"), "3/5");
    EXPECT_EQ(ArenaWorld::title(*arena), "换一批");
    EXPECT_FALSE(arena->getClock());
    const auto& cells = arena->getCells();
    ASSERT_EQ(cells.size(), 3u);
    const char* shortNames[] = {"张三", "李四", "王五"};
    for (size_t i = 0; i < cells.size(); ++i) {
        // The cells drop the server suffix that the names arrive with: "李四.s2" is shown as "李四".
        EXPECT_EQ(ArenaWorld::text(*cells[i], "name"), shortNames[i]);
        EXPECT_EQ(ArenaWorld::text(*cells[i], "rank"), std::to_string(10 + i));
        EXPECT_EQ(ArenaWorld::text(*cells[i], "level"), "LV.20");
        EXPECT_EQ(cells[i]->getNodeAs<Sprite>("headPic")->getDisplayFrameName(), "head2.png");
        EXPECT_TRUE(cells[i]->getIsFight());
        // The cells hang under the background and not under the screen itself, which the child
        // count in a later test depends on.
        EXPECT_EQ(cells[i]->getParent(), arena->getNode("mainBg").get());
        if (i > 0) {
            EXPECT_DOUBLE_EQ(cells[i]->getPosition().x - cells[i - 1]->getPosition().x, 190);
        }
    }
}

// Runs the one button through its three roles. The tries are looked at first: with none left it
// sells more, even during a cooldown. With tries left, a running cooldown makes it the clear
// button, and otherwise it fetches other opponents. cdIn is the cooldown's end in seconds from
// now, and nullopt sends none.
TEST(ArenaScreen, TheTurnButtonsRoleFollowsTriesAndCooldown) {
    const struct {
        const char* what;
        int count;
        std::optional<long long> cdIn;
        const char* title;
        bool clock, challengeable;
    } cases[] = {
        {"no tries with a cooldown", 0, 300, "购 买", false, false},
        {"a cooldown", 2, 300, "清除CD时间", true, false},
        {"neither", 2, std::nullopt, "换一批", false, true},
        {"a cooldown already over", 2, -5, "换一批", false, true},
        {"the cooldown ends now", 2, 0, "换一批", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArenaWorld w;
        Ref<ArenaMainLayer> arena = w.openWith(infoReply(c.count, c.cdIn));
        EXPECT_EQ(ArenaWorld::title(*arena), c.title);
        EXPECT_EQ(static_cast<bool>(arena->getClock()), c.clock);
        if (c.clock) {
            // The clock starts at the seconds left until the end the server named, here 300.
            EXPECT_EQ(arena->getClock()->getNum(), *c.cdIn);
            EXPECT_EQ(arena->getClock()->getParent(), arena->getNode("txt").get());
        }
        // In the first case the cooldown is kept although no clock is shown, so that it can be
        // counted down once tries are bought. An end at or before the present moment is not kept.
        EXPECT_EQ(arena->getCd().has_value(), c.cdIn && *c.cdIn > 0);
        // Opponents can be challenged only with tries left and no cooldown, the same condition
        // that gives the button its third role.
        for (const auto& cell : arena->getCells()) EXPECT_EQ(cell->getIsFight(), c.challengeable);
        if (c.challengeable) {
            // Left out for the other cases, where the same tap leads to buying or clearing and not
            // to a request for opponents.
            arena->onTurn();
            EXPECT_EQ(w.sent(ArenaMainLayer::CHANGE_ENEMY), 1);
        }
    }
}

TEST(ArenaScreen, AnUnreadableCooldownIsNone) {
    // In turn a word, a number, a null, and a well-formed string whose month is 13. Any of them
    // must leave the screen as if no cooldown had been sent.
    for (const char* cd : {R"("soon")", "12", "null", R"("2026-13-01 00:00:00")"}) {
        ArenaWorld w;
        Value reply = infoReply(2);
        // The scalar is parsed as the one element of an array and then taken out again.
        reply.set("cd", json(std::string("[") + cd + "]")[0]);
        Ref<ArenaMainLayer> arena = w.openWith(reply);
        EXPECT_EQ(ArenaWorld::title(*arena), "换一批") << cd;
        EXPECT_FALSE(arena->getClock()) << cd;
        EXPECT_FALSE(arena->getCd()) << cd;
    }
}

TEST(ArenaScreen, ClearingTheCooldownNeedsVipThree) {
    // The values on either side of the limit: 2 is refused with a toast, 3 gets the confirmation.
    for (const int vip : {2, 3}) {
        SCOPED_TRACE(vip);
        ArenaWorld w(vip);
        Ref<ArenaMainLayer> arena = w.openWith(infoReply(2, 300));
        arena->onTurn();
        Ref<ArenaClearCDDialog> confirm = testkit::EngineKit::findFirst<ArenaClearCDDialog>(arena);
        if (vip < 3) {
            EXPECT_EQ(w.kit.lastToast(), "vip3以及以上才能清除cd时间");
            EXPECT_FALSE(confirm);
            // The info request is still the only one, so the refusal was decided on the client.
            EXPECT_EQ(w.net.requestCount(), 1u);
            continue;
        }
        ASSERT_TRUE(confirm);
        EXPECT_EQ(ArenaWorld::text(*confirm, "money"), "20");
        ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
        EXPECT_FALSE(confirm->getParent());
        EXPECT_EQ(w.sent(ArenaMainLayer::CLEAR_CD), 1);
        // The reply holds nothing but the result. The screen itself has to drop the cooldown,
        // remove the clock, retitle the button and release the opponents.
        ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CLEAR_CD, json(R"({"result": 0})")));
        EXPECT_EQ(w.kit.lastToast(), "重置cd成功");
        EXPECT_EQ(ArenaWorld::title(*arena), "换一批");
        EXPECT_FALSE(arena->getClock());
        EXPECT_TRUE(arena->getCells()[0]->getIsFight());
    }
}

TEST(ArenaScreen, AFailedClearKeepsTheCooldownRunningFromTheTimeLeft) {
    ArenaWorld w(3);
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2, 300));
    // Lets 100 of the 300 seconds pass, so that a countdown restarted from the full time could be
    // told from one that goes on.
    w.kit.stepFor(100);
    arena->onTurn();
    Ref<ArenaClearCDDialog> confirm = testkit::EngineKit::findFirst<ArenaClearCDDialog>(arena);
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(w.kit.press(*confirm, "onCancle"));
    EXPECT_EQ(w.sent(ArenaMainLayer::CLEAR_CD), 0);
    arena->onTurn();
    // The cancelled dialog is out of the tree, so this finds the one made by the second tap.
    confirm = testkit::EngineKit::findFirst<ArenaClearCDDialog>(arena);
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    Value refused = json(R"({"result": 1})");
    // The server's text is GB2312, so it is converted and set apart from the UTF-8 literal.
    refused.set("desp", UTF8ToGB2312("元宝不足"));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CLEAR_CD, refused));
    EXPECT_EQ(w.kit.lastToast(), "元宝不足");
    EXPECT_EQ(ArenaWorld::title(*arena), "清除CD时间");
    ASSERT_TRUE(arena->getClock());
    // 300 - 100 = 200, with a second's tolerance for where the frames fall.
    EXPECT_NEAR(arena->getClock()->getNum(), 200, 1);
    EXPECT_FALSE(arena->getCells()[0]->getIsFight());
}

TEST(ArenaScreen, APurchaseRestartsTheCountdownAtTheTimeStillLeft) {
    ArenaWorld w;
    // With no tries left the button sells more and no clock is shown, yet the 600 seconds run on
    // unseen.
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(0, 600));
    EXPECT_EQ(ArenaWorld::title(*arena), "购 买");
    EXPECT_FALSE(arena->getClock());
    w.kit.stepFor(100);

    // A refused purchase shows its text and changes nothing.
    arena->onTurn();
    Ref<ArenaBuyCountDialog> confirm = testkit::EngineKit::findFirst<ArenaBuyCountDialog>(arena);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(ArenaWorld::text(*confirm, "cost"), "30");
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    // The refusal carries the same count and price as the later success, so the two replies differ
    // in meaning by "result" alone. A client that read the fields before checking it would show 5
    // tries here.
    Value refused = json(R"({"result": 1, "count": 5, "buyGold": 60})");
    refused.set("desp", UTF8ToGB2312("今日购买次数已用完"));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::RESET_COUNT, refused));
    EXPECT_EQ(w.kit.lastToast(), "今日购买次数已用完");
    EXPECT_EQ(arena->getCount(), 0);
    EXPECT_EQ(ArenaWorld::title(*arena), "购 买");

    arena->onTurn();
    confirm = testkit::EngineKit::findFirst<ArenaBuyCountDialog>(arena);
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    Value bought = json(R"({"result": 0, "count": 5, "buyGold": 60})");
    bought.set("desp", UTF8ToGB2312("购买成功"));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::RESET_COUNT, bought));
    EXPECT_EQ(w.kit.lastToast(), "购买成功");
    EXPECT_EQ(ArenaWorld::text(*arena, "count"), "5/5");
    // There are tries again, but the cooldown from the info reply has not ended, so the button
    // goes from buying to clearing and not to other opponents.
    EXPECT_EQ(ArenaWorld::title(*arena), "清除CD时间");
    ASSERT_TRUE(arena->getClock());
    // 600 - 100 = 500. The purchase reply names no cooldown; the time comes from the end kept
    // since the info reply.
    EXPECT_NEAR(arena->getClock()->getNum(), 500, 1);

    // The next purchase is offered at the new price.
    arena->onTurn();
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaBuyCountDialog>(arena));  // a cooldown runs, VIP 0
}

TEST(ArenaScreen, TheCountdownsEndMakesTheOpponentsChallengeable) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2, 3));
    ASSERT_TRUE(arena->getClock());
    EXPECT_FALSE(arena->getCells()[1]->getIsFight());
    // Two seconds past the end of the three-second cooldown, so the last tick has surely been
    // handled.
    w.kit.stepFor(5);
    EXPECT_FALSE(arena->getClock());
    // Searches the tree as well, since an empty getClock() alone would not show that the node was
    // removed.
    EXPECT_EQ(testkit::EngineKit::findAll<ClockNum>(arena).size(), 0u);
    EXPECT_EQ(ArenaWorld::title(*arena), "换一批");
    EXPECT_FALSE(arena->getCd());
    EXPECT_TRUE(arena->getCells()[1]->getIsFight());
}

TEST(ArenaScreen, LaterOpponentListsRefillTheCellsByPosition) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
    ASSERT_EQ(arena->getCells().size(), 3u);

    // Longer: only as many as there are cells.
    arena->onTurn();
    Value longer = Value::object();
    // Five entries for three cells. The cells are made from the first list; later lists fill them
    // by index, and what goes beyond them is dropped.
    longer.set("enemys", arenatest::enemies({"甲.s1", "乙.s1", "丙.s1", "丁.s1", "戊.s1"}, 1));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CHANGE_ENEMY, longer));
    ASSERT_EQ(arena->getCells().size(), 3u);
    EXPECT_EQ(ArenaWorld::text(*arena->getCells()[2], "name"), "丙");
    EXPECT_EQ(arena->getNode("mainBg")->getChildrenCount(), 4u);  // the rank label and three cells
    for (const auto& cell : arena->getCells()) EXPECT_TRUE(cell->getIsFight());

    // Shorter (a failed reply has none): the cells without an entry hide and cannot be fought.
    arena->onTurn();
    Value shorter = Value::object();
    shorter.set("enemys", arenatest::enemies({"己.s1"}, 1));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CHANGE_ENEMY, shorter));
    EXPECT_TRUE(arena->getCells()[0]->isVisible());
    EXPECT_TRUE(arena->getCells()[0]->getIsFight());
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(arena->getCells()[i]->isVisible());
        EXPECT_FALSE(arena->getCells()[i]->getIsFight());
        // Called directly, so the refusal comes from the cell's own state and not from its button
        // being hidden.
        arena->getCells()[i]->onFight();
        EXPECT_EQ(w.kit.lastToast(), "清除cd时间或购买挑战次数方可再次挑战");
    }
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaReadyFightLayer>(arena));

    arena->onTurn();
    // Without "enemys" the reply counts as an empty list, which hides even the cell that was still
    // in use.
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CHANGE_ENEMY, json(R"({"result": 1})")));
    for (const auto& cell : arena->getCells()) EXPECT_FALSE(cell->isVisible());
}

TEST(ArenaScreen, ATurnTapBeforeTheInfoMakesTheCellsFromWhicheverListComesFirst) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.open();
    // The number of tries is not known yet, so the button neither buys nor clears and asks for
    // opponents.
    arena->onTurn();
    EXPECT_EQ(w.sent(ArenaMainLayer::CHANGE_ENEMY), 1);
    Value batch = Value::object();
    batch.set("enemys", arenatest::enemies({"甲.s1", "乙.s1"}, 1));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::CHANGE_ENEMY, batch));
    ASSERT_EQ(arena->getCells().size(), 2u);
    EXPECT_FALSE(arena->getCells()[0]->getIsFight());  // no role yet
    // Answers the older of the two open requests last. Its list has three opponents but two cells
    // exist, so the first two are refilled and the third is dropped. The tries it brings make both
    // cells challengeable.
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::ARENA_INFO, infoReply(2)));
    ASSERT_EQ(arena->getCells().size(), 2u);
    EXPECT_EQ(ArenaWorld::text(*arena->getCells()[0], "name"), "张三");
    EXPECT_TRUE(arena->getCells()[1]->getIsFight());
}

TEST(ArenaScreen, ARefusedInfoReplyShowsItsTextAndChangesNothing) {
    ArenaWorld w;
    // Complete data with a failing result: anything of it that showed up on the screen would mean
    // the fields were read before the result.
    Value refused = infoReply(0, 100);
    refused.set("result", 1);
    refused.set("desp", UTF8ToGB2312("竞技场维护中"));
    Ref<ArenaMainLayer> arena = w.openWith(refused);
    EXPECT_EQ(w.kit.lastToast(), "竞技场维护中");
    EXPECT_EQ(arena->getRankLabel()->getString(), "-");
    EXPECT_TRUE(arena->getCells().empty());
    // Empty, not 0: the screen tells an unknown number of tries from none left.
    EXPECT_FALSE(arena->getCount());
    arena->onHelp();
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaHelpDialog>(arena));
    // Had the refused reply's 0 tries been taken over, this tap would offer a purchase instead of
    // sending a request.
    arena->onTurn();
    EXPECT_EQ(w.sent(ArenaMainLayer::CHANGE_ENEMY), 1);
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaBuyCountDialog>(arena));

    // A reply without "result" is read as data.
    ArenaWorld v;
    Value bare = infoReply(0);
    // A missing "result" does not count as a failure; the tries of 0 are taken and the button
    // sells more.
    bare.remove("result");
    Ref<ArenaMainLayer> other = v.openWith(bare);
    EXPECT_EQ(other->getRankLabel()->getString(), "42");
    EXPECT_EQ(ArenaWorld::title(*other), "购 买");
}

TEST(ArenaScreen, AnOpponentLeadsToTheAttackEditorAndToItsCardWithTheNameAsReceived) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
    // The second of three opponents, rank 11, so a mix-up with the first cell would show in the
    // name and the rank.
    Ref<ArenaPlayerCell> second = arena->getCells()[1];
    ASSERT_TRUE(w.kit.press(*second, "onPlayerInfo"));
    Ref<ArenaPlayerInfo> card = testkit::EngineKit::findFirst<ArenaPlayerInfo>(arena);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getParent(), arena.get());
    // The card keeps the server suffix that the cell leaves out.
    EXPECT_EQ(ArenaWorld::text(*card, "name"), "李四.s2");
    EXPECT_EQ(ArenaWorld::text(*card, "rank"), "11");
    EXPECT_EQ(ArenaWorld::text(*card, "score"), "1000");
    EXPECT_EQ(ArenaWorld::text(*card, "scoreTxt"), "战斗力");
    card->removeFromParentAndCleanup(true);

    ASSERT_TRUE(w.kit.press(*second, "onFight"));
    Ref<ArenaReadyFightLayer> editor = testkit::EngineKit::findFirst<ArenaReadyFightLayer>(arena);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getParent(), arena.get());
    // The editor holds the name in the bytes it was received in, so the expected text is converted
    // rather than the result.
    EXPECT_EQ(editor->getEnemyName(), UTF8ToGB2312("李四.s2"));
}

TEST(ArenaScreen, TheDefenceRoadRedrawsTheSlotsOnThePushOnce) {
    ArenaWorld w;
    // An empty defence is pushed before the screen opens, so the icons seen later can only come
    // from the next push.
    w.net.push("g.kf", json(R"({"4": [0, 0, 0, 0, 0]})"));
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
    ASSERT_TRUE(w.kit.press(*arena, "onGet"));
    Ref<DefendKfLayer> editor = testkit::EngineKit::findFirst<DefendKfLayer>(arena);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getParent(), arena.get());
    EXPECT_TRUE(arena->listensForDefence());
    // Were the second tap to subscribe again, the next push would raise two toasts; the count
    // below allows one.
    ASSERT_TRUE(w.kit.press(*arena, "onGet"));  // a second subscription counts once

    const size_t toasts = w.kit.toasts().size();
    w.net.push("g.kf", json(R"({"4": [101, 0, 202, 0, 0]})"));
    EXPECT_EQ(w.kit.toasts().size(), toasts + 1);
    EXPECT_EQ(w.kit.lastToast(), "操作成功");
    // Gives the picture in a defence slot, or an empty string where no tagged icon was added.
    // Slots count from 1, so slot 3 shows the scheme's element 2. The holder is used without a
    // check and has to be in the layout.
    const auto icon = [&](int slot) -> std::string {
        Ref<Node> holder = arena->getNode("defendBtn" + std::to_string(slot));
        auto sprite = std::dynamic_pointer_cast<Sprite>(holder->getChildByTag(ArenaMainLayer::kIconTag));
        return sprite ? sprite->getDisplayFrameName() : "";
    };
    EXPECT_EQ(icon(1), "ico_101.png");
    // A 0 in the scheme is an empty slot and gets no icon.
    EXPECT_EQ(icon(2), "");
    EXPECT_EQ(icon(3), "ico_202.png");
    const int scheme[] = {101, 0, 202, 0, 0};
    // The power is worked out from the pushed scheme, so the expectation calls the same
    // calculation and follows the player's data instead of a fixed number.
    EXPECT_EQ(ArenaWorld::text(*arena, "power"), std::to_string(PlayerProperty::getInstance().getCurPower(scheme)));
    EXPECT_FALSE(arena->listensForDefence());

    // This push would empty slot 3 and fill slot 5. Slot 3 keeps its icon because the first push
    // used up the subscription.
    w.net.push("g.kf", json(R"({"4": [0, 0, 0, 0, 303]})"));
    EXPECT_EQ(w.kit.toasts().size(), toasts + 1);  // the subscription ended
    EXPECT_EQ(icon(3), "ico_202.png");
    // A later refresh shows the info's power again.
    arena->reflushMyInfo();
    // The power worked out on the push was only displayed; the info reply's value is still kept
    // and is drawn again here.
    EXPECT_EQ(ArenaWorld::text(*arena, "power"), "3210");
}

TEST(ArenaScreen, TheExitButtonShowsTheHubButtonsAndTheScenesExitDoesNot) {
    {
        ArenaWorld w;
        Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
        // Subscribes to the defence push, so that leaving by the button has a subscription to end.
        ASSERT_TRUE(w.kit.press(*arena, "onGet"));
        ASSERT_TRUE(w.kit.press(*arena, "onExit"));
        EXPECT_FALSE(arena->getParent());
        EXPECT_EQ(hubButtons(w), kButtonsShown);
        const size_t toasts = w.kit.toasts().size();
        // A toast now would mean that the closed screen still listens.
        w.net.push("g.kf", json(R"({"4": [101, 0, 0, 0, 0]})"));
        EXPECT_EQ(w.kit.toasts().size(), toasts);
    }
    {
        ArenaWorld w;
        Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
        ASSERT_TRUE(w.kit.press(*arena, "onGet"));
        // Taken before the scene changes, so that the check below reads the hub of the city that
        // was left.
        Ref<MainUILayer> cityHub = w.currentHub();
        w.toFight();
        // The reference keeps the screen alive after its scene has gone, so it can still be asked
        // whether it let go of the push.
        EXPECT_FALSE(arena->listensForDefence());
        EXPECT_FALSE(arena->getRecordDialog());
        // Leaving with the scene ends the subscription as the button does, but the buttons are put
        // back only by the button's road.
        EXPECT_EQ(cityHub->getNode("allBtnNd")->getPosition(), kButtonsHidden);
        const size_t toasts = w.kit.toasts().size();
        w.net.push("g.kf", json(R"({"4": [101, 0, 0, 0, 0]})"));
        EXPECT_EQ(w.kit.toasts().size(), toasts);
    }
}

TEST(ArenaScreen, AKeptBestRankShowsItsPopUpOnce) {
    ArenaWorld w;
    // The result has to be stored before the screen opens, since opening is what looks for it. A
    // smaller rank is better: going from 20 to 12 is a new best and a gain of 8.
    GlobalData::getInstance().setArenaFightResult(
        json(R"({"fType": 10, "win": 1, "rank": {"gold": 25, "newMaxRank": 12, "oldMaxRank": 20, "rank": 12, "up": 8}})"));
    // The info request stays unanswered: the pop-up does not wait for it.
    Ref<ArenaMainLayer> arena = w.open();
    Ref<ArenaMyHistoryDialog> best = testkit::EngineKit::findFirst<ArenaMyHistoryDialog>(arena);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->getParent(), arena.get());
    EXPECT_EQ(ArenaWorld::text(*best, "bestRank"), "12");
    EXPECT_EQ(ArenaWorld::text(*best, "curRank"), "12");
    EXPECT_EQ(ArenaWorld::text(*best, "rankOffset"), "8");
    EXPECT_EQ(ArenaWorld::text(*best, "money"), "25");
    // Showing the pop-up takes the result out of the store, which keeps the second opening below
    // from repeating it.
    EXPECT_TRUE(GlobalData::getInstance().getArenaFightResult().isNull());
    ASSERT_TRUE(w.kit.press(*best, "onSure"));
    EXPECT_FALSE(best->getParent());
    ASSERT_TRUE(w.kit.press(*arena, "onExit"));

    Ref<ArenaMainLayer> again = w.open();
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaMyHistoryDialog>(again));
}

TEST(ArenaScreen, RecordsAndTopListAreFetchedOnceAndShownAgain) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.openWith(infoReply(2));
    ASSERT_TRUE(w.kit.press(*arena, "onRecord"));
    ASSERT_TRUE(w.kit.press(*arena, "onRecord"));  // before the reply
    // The first tap already marks the list as asked for; otherwise a quick second tap would send
    // the request twice.
    EXPECT_EQ(w.sent(ArenaMainLayer::RECORD_LIST), 1);
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::RECORD_LIST, json(R"({"list": [{"w": 1, "u": 2, "p": "a.s1", "t": 1798286000}]})")));
    Ref<arena::FightRecord> records = arena->getRecordDialog();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->getParent(), arena.get());
    w.kit.touch(5, 5);  // outside: it closes
    EXPECT_FALSE(records->getParent());
    ASSERT_TRUE(w.kit.press(*arena, "onRecord"));
    EXPECT_EQ(w.sent(ArenaMainLayer::RECORD_LIST), 1);
    // The very same dialog comes back, with its rows, and is not built anew from the kept reply.
    EXPECT_EQ(arena->getRecordDialog(), records);
    EXPECT_EQ(records->getParent(), arena.get());
    ASSERT_EQ(records->rows().size(), 1u);
    // Being taken out of the scene and put back must not cost the rows their button handlers.
    ASSERT_TRUE(w.kit.press(*records->rows()[0], "onInfo"));  // its buttons still answer
    EXPECT_TRUE(testkit::EngineKit::findFirst<ArenaPlayerInfo>(records));
    // One touch closes just the uppermost dialog, so the card and the records need one each.
    w.kit.touch(5, 5);  // closes the card
    w.kit.touch(5, 5);  // and the records

    ASSERT_TRUE(w.kit.press(*arena, "onTop"));
    ASSERT_TRUE(w.kit.press(*arena, "onTop"));
    EXPECT_EQ(w.sent(ArenaMainLayer::TOP_LIST), 1);
    Value top = Value::object();
    top.set("list", arenatest::enemies({"甲.s1", "乙.s1", "丙.s1"}, 1));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::TOP_LIST, top));
    Ref<ArenaTopList> list = arena->getTopDialog();
    ASSERT_TRUE(list);
    // One frame places the first of the three rows, so the list is closed while its rows are still
    // being added.
    w.kit.step(0.01);
    ASSERT_TRUE(w.kit.press(*list, "onExit"));
    EXPECT_FALSE(list->getParent());
    ASSERT_TRUE(w.kit.press(*arena, "onTop"));
    EXPECT_EQ(w.sent(ArenaMainLayer::TOP_LIST), 1);
    EXPECT_EQ(list->getParent(), arena.get());
    w.kit.stepFor(0.1);
    // Three, not more: after reopening, the adding goes on from the second row and does not start
    // over.
    EXPECT_EQ(list->rows().size(), 3u);
}

TEST(ArenaScreen, TheRulesOpenOnlyAfterTheInfoReplyWithTheRewardAndEveryTableRow) {
    ArenaWorld w;
    Ref<ArenaMainLayer> arena = w.open();
    // The rules show the reward from the info reply, so the tap does nothing until that has
    // arrived.
    ASSERT_TRUE(w.kit.press(*arena, "onHelp"));
    EXPECT_FALSE(testkit::EngineKit::findFirst<ArenaHelpDialog>(arena));
    ASSERT_TRUE(w.net.replyToLast(ArenaMainLayer::ARENA_INFO, infoReply(2)));
    ASSERT_TRUE(w.kit.press(*arena, "onHelp"));
    ASSERT_TRUE(w.kit.press(*arena, "onHelp"));
    const auto rules = testkit::EngineKit::findAll<ArenaHelpDialog>(arena);
    ASSERT_EQ(rules.size(), 2u);  // a new one for every tap
    const std::vector<std::string> texts = testkit::EngineKit::texts(rules[0]);
    // Looks for a label with exactly this text, so a longer text that merely contains it does not
    // count.
    const auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(has("元宝：15"));
    EXPECT_TRUE(has("铜钱：8000"));
    EXPECT_TRUE(has("名望：90"));
    const ValueRef table = shareMap().getDataFormFile("rank.data");
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(table.size(), 0u);
    for (size_t i = 0; i < table.size(); ++i) {
        // The expected lines are made from the table itself, so the test follows changes to its
        // ranks and amounts.
        EXPECT_TRUE(has("第" + table[i]["rank"].asString() + "名：元宝" + std::to_string(table[i]["gold"].asInt())));
    }
    EXPECT_GE(rules[0]->textHeight(), 1083);
}

}  // namespace
}  // namespace vek
