// The events hub on the real hub: the greeting and the events button, the strip and its arrows,
// card taps and drags, event data asked once per event, held dialogs, claims in flight, replies
// after the hub closed, and the gift-code dialog against scripted HTTP.

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/WebTicket.h"
#include "core/host/AutoScrollView.h"
#include "core/host/CColorUtil.h"
#include "celebrate/KaiFuWorld.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "hub/GiftCodeRules.h"

namespace vek {
namespace {

using kaifutest::eventReply;
using kaifutest::KaiFuWorld;
using kaifutest::labelTextOf;
using kaifutest::listReply;
using kaifutest::TestEventDialog;

std::vector<int> cardIds(const KaiFuMainLayer& events) {
    std::vector<int> ids;
    for (const Ref<KaiFuActivityCell>& card : events.cards()) ids.push_back(card->getEventId());
    return ids;
}

TEST(KaiFuMainLayer, TheGreetingOpensTheHubWhichAsksForTheListAndLeavesTheHubButtons) {
    KaiFuWorld w;
    const Ref<KaiFuMainLayer> events = w.enter();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->getZOrder(), 11);
    EXPECT_EQ(w.count(KaiFuMainLayer::kListCommand), 1);
    // The cards come with the reply to the list request, so until then the strip is empty and both
    // arrows are hidden.
    EXPECT_TRUE(events->cards().empty());
    EXPECT_FALSE(events->getNode("arrowLeft")->isVisible());
    EXPECT_FALSE(events->getNode("arrowRight")->isVisible());
    const Point buttons = w.hub()->getNode("allBtnNd")->getPosition();

    EXPECT_TRUE(w.kit().press(*events, "onExit"));
    EXPECT_FALSE(w.eventsHub());
    // The events button opens a new one; the hub's buttons stay where they were.
    EXPECT_TRUE(w.kit().press(*w.hub(), "onActivity"));
    ASSERT_TRUE(w.eventsHub());
    // A closed hub is not brought back: the new one asks for the list again, hence the second
    // request.
    EXPECT_EQ(w.count(KaiFuMainLayer::kListCommand), 2);
    EXPECT_EQ(w.hub()->getNode("allBtnNd")->getPosition(), buttons);
}

TEST(KaiFuMainLayer, OpenEventsGiveCardsInReplyOrderWithPicturesByPositionAndTheirHighlight) {
    KaiFuWorld w;
    // Has to be pushed before enter(), since the highlights are settled when the hub opens. The
    // later push of 2 and 3 comes before the cards exist and still changes nothing.
    w.net().push("g.activitiesDrawNum", testkit::json("[401]"));
    const Ref<KaiFuMainLayer> events = w.enter();
    w.net().push("g.activitiesDrawNum", testkit::json("[2, 3]"));  // after opening: no change
    w.net().replyToLast(100, testkit::json(R"({"result": 0, "activitiesIsOpen": [
        {"id": 2, "state": 1}, {"id": 401, "state": 1}, {"id": 3, "state": 1}, {"id": 6, "state": 0}]})"));
    // Event 6 has state 0 and gets no card, and 401 keeps its place between 2 and 3 because the
    // ids are not sorted.
    ASSERT_EQ(cardIds(*events), (std::vector<int>{2, 401, 3}));
    const std::vector<std::string> pictures = {"pic_activity1.png", "pic_activity2.png", "pic_activity3.png"};
    for (size_t i = 0; i < 3; ++i) {
        const Ref<KaiFuActivityCell>& card = events->cards()[i];
        EXPECT_EQ(card->getNodeAs<Sprite>("headPic")->getDisplayFrameName(), pictures[i]);
        // Cards stand 155 points apart, so the third begins at 310.
        EXPECT_EQ(card->getPositionX(), 155.0 * static_cast<double>(i));
        EXPECT_EQ(card->isHighlighted(), card->getEventId() == 401);
    }
    EXPECT_EQ(events->cards()[1]->layoutRoots().size(), 2u);  // the highlight effect's layout
    EXPECT_EQ(labelTextOf(events->cards()[0]->getNode("name")), "武\n学\n驰\n骋\n江\n湖");
}

TEST(KaiFuMainLayer, FiveCardsShowNoArrowsSixShowThemByTheStripsOffset) {
    KaiFuWorld w;
    const Ref<KaiFuMainLayer> five = w.openWith({2, 3, 4, 6, 302});
    w.kit().stepFrames(2);
    EXPECT_FALSE(five->getNode("arrowLeft")->isVisible());
    EXPECT_FALSE(five->getNode("arrowRight")->isVisible());
    // Five cards take 5 * 155 = 775 points, which leaves nothing to scroll to, so both arrows stay
    // hidden.
    EXPECT_EQ(five->strip()->getContentSize().width, 775);
    w.kit().press(*five, "onExit");

    w.kit().press(*w.hub(), "onActivity");
    const Ref<KaiFuMainLayer> six = w.eventsHub();
    w.net().replyToLast(100, listReply({2, 3, 4, 6, 302, 303}));
    EXPECT_EQ(six->strip()->getContentSize().width, 930);
    EXPECT_TRUE(six->timerRunning());
    // The arrows follow the offset frame by frame, so a new offset needs a frame before it shows
    // in them.
    w.kit().stepFrames(1);
    EXPECT_FALSE(six->getNode("arrowLeft")->isVisible());
    EXPECT_TRUE(six->getNode("arrowRight")->isVisible());
    // Six cards are 930 wide, 155 more than five, so -155 is the far end and just the left arrow
    // remains; -80 lies between the ends and shows both.
    six->strip()->setContentOffset({-155, 0});
    w.kit().stepFrames(1);
    EXPECT_TRUE(six->getNode("arrowLeft")->isVisible());
    EXPECT_FALSE(six->getNode("arrowRight")->isVisible());
    six->strip()->setContentOffset({-80, 0});
    w.kit().stepFrames(1);
    EXPECT_TRUE(six->getNode("arrowLeft")->isVisible());
    EXPECT_TRUE(six->getNode("arrowRight")->isVisible());
}

TEST(KaiFuMainLayer, ADragOfTwentyPointsStillOpensTheCardTwentyOneScrollsInstead) {
    // 20 still is a tap, 21 in either direction is a scroll. Each drag has a world of its own, so
    // the request count starts from 0.
    for (const auto& [drag, opens] : std::vector<std::pair<double, bool>>{{20, true}, {21, false}, {-21, false}}) {
        KaiFuWorld w;
        const Ref<KaiFuMainLayer> events = w.openWith({4});
        const Point at = events->cards()[0]->convertToWorldSpace({70, 150});
        w.kit().touchBegan(at.x, at.y);
        w.kit().touchMoved(at.x + drag, at.y + 40);  // vertical movement never counts
        w.kit().touchEnded(at.x + drag, at.y + 40);
        EXPECT_EQ(w.count(KaiFuMainLayer::kEventCommand), opens ? 1 : 0) << drag;
    }
    // A touch that begins outside the card is not taken; one that ends outside opens nothing.
    KaiFuWorld w;
    const Ref<KaiFuMainLayer> events = w.openWith({4});
    const Point corner = events->cards()[0]->convertToWorldSpace({0, 0});
    // 145 lies within the 155 points of the card's place but past the part that takes touches, so
    // this touch must do nothing.
    w.kit().touch(corner.x + 145, corner.y + 100);
    // This one begins on the card and is let go above it, which must cancel the tap. The zero
    // below covers both touches.
    w.kit().touchBegan(corner.x + 70, corner.y + 100);
    w.kit().touchEnded(corner.x + 70, corner.y + 320);
    EXPECT_EQ(w.count(KaiFuMainLayer::kEventCommand), 0);
}

TEST(KaiFuMainLayer, EventDataIsAskedOnceAndAgainAfterAFailureAndItsDialogIsHeld) {
    KaiFuWorld w;
    // Gives event 4 a test dialog, so that the hub's own part can be followed: one question at a
    // time, and the same dialog held and shown again.
    registerKaiFuDialog(4, [] { return TestEventDialog::create(); });
    const Ref<KaiFuMainLayer> events = w.openWith({4});
    w.tapCard(*events, 1);
    w.tapCard(*events, 1);  // while 102 is on its way: nothing more
    ASSERT_EQ(w.count(102), 1);
    EXPECT_EQ(w.net().lastRequest(102)["activitiesId"].asInt(), 4);
    EXPECT_TRUE(events->isAsking(4));
    // The failure ends the asking, which is what lets the next tap send a second 102. It brings
    // neither dialog nor toast, though it carries a text.
    w.net().replyToLast(102, testkit::json(R"({"result": 1, "desp": "x"})"));
    EXPECT_TRUE(w.onScene<TestEventDialog>().empty());
    EXPECT_TRUE(w.kit().toasts().empty());

    w.tapCard(*events, 1);
    ASSERT_EQ(w.count(102), 2);
    w.net().replyToLast(102, eventReply(4, {1, 0}));
    std::vector<Ref<TestEventDialog>> shown = w.onScene<TestEventDialog>();
    ASSERT_EQ(shown.size(), 1u);
    Ref<TestEventDialog> dialog = shown[0];
    EXPECT_EQ(dialog->getZOrder(), 11);
    EXPECT_EQ(events->heldDialog(4), dialog);
    EXPECT_EQ(dialog->record().period, "开服七天");

    // Claimed, closed and shown again: as it was left, and nothing is asked.
    dialog->claim(1);
    w.net().replyToLast(101, testkit::json(R"({"result": 0, "desp": "ok"})"));
    // Taking the dialog off the scene does not destroy it, as the hub still holds it; the tap
    // below must bring back that very object with its claimed button.
    dialog->removeFromParent();
    w.tapCard(*events, 1);
    EXPECT_EQ(w.count(102), 2);
    ASSERT_EQ(w.onScene<TestEventDialog>().size(), 1u);
    EXPECT_EQ(w.onScene<TestEventDialog>()[0], dialog);
    EXPECT_EQ(dialog->buttons[0]->getTitle(), "已领取");

    // The hub's close lets go of the dialog taken off the scene.
    const WeakRef<TestEventDialog> weak = dialog;
    dialog->removeFromParent();
    w.kit().press(*events, "onExit");
    EXPECT_FALSE(events->heldDialog(4));
    // shown and dialog are the test's own references; with either still held the weak pointer
    // would lock whatever the hub did.
    shown.clear();
    dialog.reset();
    EXPECT_FALSE(weak.lock());
}

TEST(KaiFuMainLayer, AnEventWithoutADialogClassOpensNothingAndLogs) {
    KaiFuWorld w;
    const Ref<KaiFuMainLayer> events = w.openWith({5, 303});
    // Event 5 has no class registered, so its data arrives and no dialog follows; the log names
    // the event. The tap on 303 afterwards shows that the hub goes on working.
    w.tapCard(*events, 1);
    ASSERT_EQ(w.count(102), 1);
    w.net().replyToLast(102, eventReply(5, {1}));
    EXPECT_TRUE(w.onScene<KaiFuEventDialog>().empty());
    EXPECT_TRUE(w.kit().logContains("no dialog for event 5"));
    w.tapCard(*events, 2);
    EXPECT_EQ(w.net().lastRequest(102)["activitiesId"].asInt(), 303);
}

TEST(KaiFuMainLayer, TwoClaimsInFlightEachRedrawTheirOwnRow) {
    KaiFuWorld w;
    registerKaiFuDialog(4, [] { return TestEventDialog::create(); });
    const Ref<KaiFuMainLayer> events = w.openWith({4});
    w.tapCard(*events, 1);
    // The statuses 1, 1, 0 give two claimable rows and one that is not. The buttons list counts
    // from 0, while claim() and row() count from 1.
    w.net().replyToLast(102, eventReply(4, {1, 1, 0}));
    const Ref<TestEventDialog> dialog = w.onScene<TestEventDialog>().at(0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(dialog->buttons[k]->getTitle(), "领 取");
        EXPECT_TRUE(dialog->buttons[k]->isEnabled());
        EXPECT_TRUE(dialog->buttons[k]->getChildByTag(KaiFuEventDialog::kGlowTag));
        EXPECT_TRUE(CColorUtil::lookOf(dialog->buttons[k]).grayWhenDisabled);
    }
    EXPECT_EQ(dialog->buttons[2]->getTitle(), "不可领取");
    EXPECT_FALSE(dialog->buttons[2]->isEnabled());

    dialog->claim(1);
    // Taken before the second claim goes out, since lastId(101) would then give that one's id.
    const int first = w.net().lastId(101);
    dialog->claim(2);
    const int second = w.net().lastId(101);
    EXPECT_EQ(w.net().lastRequest(101)["oreder"].asInt(), 12);
    EXPECT_EQ(w.net().lastRequest(101)["activitiesId"].asInt(), 4);
    EXPECT_EQ(dialog->claimsInFlight(), 2u);

    // The second answers first and fails; the first succeeds: each lands on its own row.
    w.net().reply(second, testkit::json(R"({"result": 1, "desp": "no"})"));
    EXPECT_EQ(dialog->buttons[1]->getTitle(), "领 取");
    EXPECT_EQ(w.kit().lastToast(), "no");
    w.net().reply(first, testkit::json(R"({"result": 0, "desp": "ok"})"));
    EXPECT_EQ(w.kit().lastToast(), "ok");
    EXPECT_EQ(dialog->buttons[0]->getTitle(), "已领取");
    EXPECT_FALSE(dialog->buttons[0]->isEnabled());
    EXPECT_FALSE(dialog->buttons[0]->getChildByTag(KaiFuEventDialog::kGlowTag));
    EXPECT_EQ(dialog->buttons[1]->getTitle(), "领 取");
    EXPECT_EQ(dialog->row(1)->status, 2);
    EXPECT_EQ(dialog->row(2)->status, 1);
    EXPECT_EQ(dialog->claimsInFlight(), 0u);
}

TEST(KaiFuMainLayer, RepliesAfterTheHubClosedTouchNothingAndOpenNothing) {
    KaiFuWorld w;
    registerKaiFuDialog(4, [] { return TestEventDialog::create(); });
    Ref<KaiFuMainLayer> events = w.openWith({4});
    w.tapCard(*events, 1);
    w.kit().press(*events, "onExit");
    // The test still holds the closed hub, so it can look into it after the reply. Nothing may be
    // opened or held now, since no further close would let go of it.
    w.net().replyToLast(102, eventReply(4, {1}));
    EXPECT_TRUE(w.onScene<TestEventDialog>().empty());
    EXPECT_FALSE(events->heldDialog(4));

    w.kit().press(*w.hub(), "onActivity");
    events = w.eventsHub();
    w.kit().press(*events, "onExit");
    // The same for the list: cards or a timer made now would belong to a hub that is off the
    // scene.
    w.net().replyToLast(100, listReply({2, 3}));
    EXPECT_TRUE(events->cards().empty());
    EXPECT_FALSE(events->timerRunning());
}

TEST(KaiFuMainLayer, AFailingListShowsItsTextAndTheHubStillCloses) {
    KaiFuWorld w;
    const Ref<KaiFuMainLayer> events = w.enter();
    w.net().replyToLast(100, Value::object().set("result", 3).set("desp", UtilTools::UTF8ToGB2312("活动未开启")));
    EXPECT_EQ(w.kit().lastToast(), "活动未开启");
    EXPECT_TRUE(events->cards().empty());
    EXPECT_FALSE(events->timerRunning());
    EXPECT_TRUE(w.kit().press(*events, "onExit"));
    EXPECT_FALSE(w.eventsHub());
}

// --- The gift code

class GiftCode : public ::testing::Test {
protected:
    void SetUp() override {
        events = w.openWith({1, 4});
        // Event 1 opens its dialog on the tap alone, with no 102 to answer.
        w.tapCard(*events, 1);
        ASSERT_EQ(w.onScene<KaiFuNumberInfo>().size(), 1u);
        dialog = w.onScene<KaiFuNumberInfo>()[0];
    }
    // Types the code, presses the button and gives back the newest request. When the press sends
    // nothing that is not a new one, so a test of an ignored press has to count the requests
    // instead.
    const RecordedHttpRequest* redeem(const std::string& code) {
        dialog->getNodeAs<InputLabel>("playerName")->typeText(code);
        w.kit().press(*dialog, "onSure");
        return w.http().last();
    }
    KaiFuWorld w;
    Ref<KaiFuMainLayer> events;
    Ref<KaiFuNumberInfo> dialog;
};

TEST_F(GiftCode, EveryTouchMakesANewDialogAndAsksTheServerNothing) {
    EXPECT_EQ(dialog->getZOrder(), 11);
    EXPECT_EQ(labelTextOf(dialog->getNode("title")), "序列号送不停");
    EXPECT_EQ(labelTextOf(dialog->getNode("time")), "开服至礼包卡号领取完为止");
    // The open dialog takes the touches over the hub; the card's callback makes another one.
    w.tapCard(*events, 1);
    EXPECT_EQ(w.onScene<KaiFuNumberInfo>().size(), 1u);
    events->clickActivity(Args::of(1));
    ASSERT_EQ(w.onScene<KaiFuNumberInfo>().size(), 2u);
    EXPECT_NE(w.onScene<KaiFuNumberInfo>()[1], dialog);
    w.kit().press(*w.onScene<KaiFuNumberInfo>()[1], "onExit");
    w.kit().press(*dialog, "onExit");
    w.tapCard(*events, 1);
    ASSERT_EQ(w.onScene<KaiFuNumberInfo>().size(), 1u);
    // dialog still holds the closed one, so its address cannot be reused and a different pointer
    // means a new object.
    EXPECT_NE(w.onScene<KaiFuNumberInfo>()[0], dialog);
    EXPECT_EQ(w.count(102), 0);
}

TEST_F(GiftCode, TheRequestCarriesEveryFieldEncodedWithTheWebTicketAndNeitherIsLogged) {
    const RecordedHttpRequest* request = redeem("AB C&1");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path.substr(request->path.size() - std::string(kGiftCodePath).size()), kGiftCodePath);
    // Worked out anew from the same account name, time and login ticket, so the field sent must
    // agree with webTicket() for the fixed time kNow.
    const std::string ticket = webTicket("qk wanderer", kaifutest::kNow, "test-login-ticket");
    std::vector<std::string> names;
    for (const FormField& field : request->query) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"card", "plat_user_name", "s_id", "user_name", "ticket", "time"}));
    EXPECT_EQ(request->queryValue("card"), "AB C&1");
    EXPECT_EQ(request->queryValue("plat_user_name"), "qk wanderer");
    EXPECT_EQ(request->queryValue("s_id"), "1");
    EXPECT_EQ(request->queryValue("user_name"), shareVekMgr().getPlayerNameUTF8());
    EXPECT_EQ(request->queryValue("ticket"), ticket);
    EXPECT_EQ(request->queryValue("time"), std::to_string(kaifutest::kNow));
    // Looks at the raw URL, as the decoded query would hide the encoding: a bare & would end the
    // card field after "AB C".
    EXPECT_NE(request->request.url.find("card=AB%20C%261"), std::string::npos);
    w.http().answerText(request->request.id, R"({"code": 0})");
    w.kit().stepFrames(1);
    EXPECT_FALSE(w.kit().logContains(ticket));
    EXPECT_FALSE(w.kit().logContains("use_card"));
    // The log does hold the reply, which shows that logging is at work and that the two absences
    // above mean something.
    EXPECT_TRUE(w.kit().logContains("CD card msg:{\"code\": 0}"));
}

TEST_F(GiftCode, TheOutcomesByTheReplysCode) {
    struct Case {
        std::string reply;
        std::string toast;
        bool closes;
    };
    // 2 counts as success just like 0, and the body need not be JSON: the code in the "garbage"
    // one is read. The one in html tags, which has a space after its colon, gives the general
    // error, as does a reply with no code.
    const std::vector<Case> cases = {
        {R"({"code":0,"msg":"ok"})", kTextGiftCodeOk, true},
        {R"({"code":-17})", kTextGiftCodeKindUsed, false},
        {R"({"code":-3})", kTextGiftCodeBad, false},
        {R"(<html>"code": 0</html>)", kTextGiftCodeError, false},
        {R"(garbage "code":2 more)", kTextGiftCodeOk, true},
        {R"({"msg":"none"})", kTextGiftCodeError, false},
    };
    for (const Case& c : cases) {
        // A success closed the dialog, so the next case needs a new one; after a failure the same
        // dialog is used again, which also tests the retry.
        if (!dialog->getParent()) {
            w.tapCard(*events, 1);
            dialog = w.onScene<KaiFuNumberInfo>().back();
        }
        const RecordedHttpRequest* request = redeem("CODE1");
        w.http().answerText(request->request.id, c.reply);
        w.kit().stepFrames(1);
        EXPECT_EQ(w.kit().lastToast(), c.toast) << c.reply;
        EXPECT_EQ(dialog->getParent() == nullptr, c.closes) << c.reply;
        EXPECT_FALSE(dialog->isSending());
    }
    const RecordedHttpRequest* request = redeem("CODE2");
    w.http().answerFailure(request->request.id, "timeout");
    w.kit().stepFrames(1);
    EXPECT_EQ(w.kit().lastToast(), kTextGiftCodeError);
    EXPECT_TRUE(dialog->getParent());
    // The code stays in the field after a failed connection, so the player need not type it again.
    EXPECT_EQ(dialog->getNodeAs<InputLabel>("playerName")->getRealString(), "CODE2");
}

TEST_F(GiftCode, APressWhileARedemptionRunsDoesNothingAndALateReplyOnlyToasts) {
    const RecordedHttpRequest* request = redeem("CODE1");
    const size_t made = w.http().requests().size();
    w.kit().press(*dialog, "onSure");
    EXPECT_EQ(w.http().requests().size(), made);
    EXPECT_TRUE(dialog->isSending());
    // Copied out now because the answer comes after the dialog has closed, and the id is what
    // names the request by then.
    const int id = request->request.id;
    w.kit().press(*dialog, "onExit");
    EXPECT_FALSE(dialog->getParent());
    // After this neither the scene nor the test holds the dialog, so the late reply must reach its
    // toast without counting on an open one.
    dialog.reset();
    w.http().answerText(id, R"({"code": 0})");
    w.kit().stepFrames(1);
    EXPECT_EQ(w.kit().lastToast(), kTextGiftCodeOk);
    EXPECT_TRUE(w.onScene<KaiFuNumberInfo>().empty());
}

}  // namespace
}  // namespace vek
