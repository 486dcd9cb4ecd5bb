/*
 * Drives the hub's dialogs through a complete test world: a dialog is put on the scene, its
 * handlers are pressed by name, time is stepped by hand, and the test then looks at toasts,
 * recorded requests, stored values and the scene itself. HTTP requests go nowhere; a test answers
 * the recorded request and steps once before it looks for the effect. Player, server and time are
 * kept in the shared manager, so the fixtures set them before they open a dialog. Several tests
 * hide the hub's buttons first, to see whether closing a dialog brings them back.
 */
#include <gtest/gtest.h>

#include "core/host/MusicFactory.h"
#include "host/base/Log.h"
#include "host/engine/MenuItem.h"
#include "host/services/crypto/Md5.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "hub/AnnounceLayer.h"
#include "hub/CdkeyLayer.h"
#include "hub/GMLayer.h"
#include "hub/HubFixtures.h"
#include "hub/HubWorld.h"
#include "hub/SetLayer.h"
#include "hub/SystemLayer.h"

namespace vek {
namespace {

using hubtest::HubWorld;
using testkit::EngineKit;

// Finds a dialog that was opened by the code under test rather than by the test. The result
// converts to false when the scene holds none.
template <class T>
Ref<T> onScene(HubWorld& world) {
    return EngineKit::findFirst<T>(world.kit().scene());
}

// Opens a dialog without going through the hub. It is initialised before it joins the scene, so
// whatever init reads, such as stored settings, must be in place before this call.
template <class T>
Ref<T> openDialog(HubWorld& world, int zOrder = 0) {
    Ref<T> dialog = T::create();
    dialog->init();
    world.kit().scene()->addChild(dialog, zOrder);
    return dialog;
}

// Also false when the screen has no such member or the member is no menu item. A true result
// therefore proves more than a false one.
bool enabled(const LayoutScreen& screen, const char* member) {
    auto item = std::dynamic_pointer_cast<MenuItem>(screen.getNode(member));
    return item && item->isEnabled();
}

// ---- System menu

TEST(HubSystemMenu, EntriesLeadToTheirDialogsAndTheWayBack) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.kit().press(*hub, "onSystem");
    Ref<SystemLayer> menu = onScene<SystemLayer>(world);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getZOrder(), 11);
    // The buttons' home position. Hidden, the same node stands at y -640.
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));

    world.kit().press(*menu, "onMoney");
    EXPECT_EQ(world.kit().lastToast(), "充值系统暂未开放");
    // Going back to the server list leaves the menu open, unlike the entries below.
    world.kit().press(*menu, "onBackServer");
    EXPECT_TRUE(menu->isRunning());

    world.kit().press(*menu, "onGM");
    // The menu closes itself before the next dialog takes over, so the two do not lie on top of
    // each other.
    EXPECT_FALSE(menu->isRunning());
    ASSERT_TRUE(onScene<GMLayer>(world));
    EXPECT_EQ(onScene<GMLayer>(world)->getZOrder(), 0);

    // The first menu is gone by now, so each further entry needs a new one, at the z-order the hub
    // uses.
    Ref<SystemLayer> again = openDialog<SystemLayer>(world, 11);
    world.kit().press(*again, "onSet");
    ASSERT_TRUE(onScene<SetLayer>(world));

    // Without this the buttons would be at home already and the check after the cancel would prove
    // nothing.
    hub->hideAllBtn();
    Ref<SystemLayer> third = openDialog<SystemLayer>(world, 11);
    world.kit().press(*third, "onCancel");
    EXPECT_FALSE(third->isRunning());
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

TEST(HubSystemMenu, BackToLoginByTheAccountRoad) {
    // Each case gives the channel, the SDK's third-platform flag and whether the game's own login
    // is expected. Channels 0 and 101 use it even with the flag set, channel 2 just without the
    // flag, and channels 102 and 7 with the flag set go to the SDK.
    struct Case {
        int channel;
        bool thirdPlat;
        bool ownAccount;
    };
    // The channel-SDK builds (2 and 102) are third platforms; the login road's rule decides.
    for (const Case& c : {Case{0, true, true}, Case{101, true, true}, Case{2, true, false}, Case{102, true, false},
                          Case{2, false, true}, Case{7, true, false}}) {
        SCOPED_TRACE(c.channel);
        HubWorld world(1010, 1, 12, c.channel);
        SdkSettings sdk;
        sdk.isThirdPlat = c.thirdPlat;
        // The settings must be in place before the press, as the road is chosen from them.
        world.kit().runtime().get<VEKSDKTools>().configure(std::move(sdk));
        Ref<SystemLayer> menu = openDialog<SystemLayer>(world, 11);
        world.kit().press(*menu, "onBackLogin");
        const hubtest::OpenedWindow* back = world.lastOpened("backToLogin");
        EXPECT_EQ(back != nullptr, c.ownAccount);
        if (back) {
            EXPECT_FALSE(back->args.boolean(1));
        }
        const auto& calls = world.kit().runtime().get<VEKSDKTools>().calls();
        // The two roads exclude each other: either the login window is opened and the SDK is left
        // alone, or the SDK gets exactly one call and no window opens.
        EXPECT_EQ(calls.size(), c.ownAccount ? 0u : 1u);
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].name, "SDK_LOGIN");
        }
    }
}

// ---- Settings

TEST(HubSettingsDialog, TheSliderStartsFromTheStoredCountBroughtIntoRange) {
    // Nothing stored gives 10. A stored count is brought into 0 to 50, so 80 shows as 50 and -3 as
    // 0.
    struct Case {
        std::optional<int> stored;
        int shown;
    };
    for (const Case& c : {Case{std::nullopt, 10}, Case{80, 50}, Case{-3, 0}, Case{25, 25}}) {
        HubWorld world;
        // Stored before the dialog is made, because the slider is filled while the dialog is set
        // up. With no value the key is left out altogether, which differs from storing 0.
        if (c.stored) world.store().setIntegerForKey("SHOW_PLAYER", *c.stored);
        Ref<SetLayer> settings = openDialog<SetLayer>(world);
        ASSERT_TRUE(settings->slider());
        EXPECT_EQ(settings->slider()->getNowCount(), c.shown);
        EXPECT_EQ(settings->slider()->getTotal(), 50);
        EXPECT_EQ(settings->slider()->getPosition(), (Point{490, 210}));
    }
}

TEST(HubSettingsDialog, SwitchesActAtOnceAndEverythingIsStoredUnderTheFade) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    hub->hideAllBtn();
    MusicFactory& music = MusicFactory::getInstance();
    Ref<SetLayer> settings = openDialog<SetLayer>(world);
    // The button of the present state is disabled and the other one can be pressed, so exactly one
    // of each pair is enabled.
    EXPECT_FALSE(enabled(*settings, "btnBgOn"));
    EXPECT_TRUE(enabled(*settings, "btnBgOff"));

    world.kit().press(*settings, "onBgOff");
    EXPECT_TRUE(enabled(*settings, "btnBgOn"));
    EXPECT_FALSE(enabled(*settings, "btnBgOff"));
    // Switching off pauses the music for now; it is stopped when the dialog is left and the choice
    // is stored.
    EXPECT_EQ(music.musicState(), MusicFactory::MusicState::Paused);
    world.kit().press(*settings, "onEffectOff");
    EXPECT_FALSE(music.isAllowEffect());
    EXPECT_TRUE(enabled(*settings, "btnEffectOn"));
    settings->slider()->setNowCount(25);

    world.kit().press(*settings, "onExit");
    // If the second press did start a fade of its own, the settings would be stored twice and the
    // flush count below would be 2.
    world.kit().press(*settings, "onExit");  // a second press runs no second fade
    world.kit().stepFor(0.2);
    EXPECT_EQ(world.store().flushCount(), 0) << "nothing is stored before the darkest point";
    // The two steps lie on either side of the darkest point: after 0.2 s nothing is stored, after
    // 0.4 s everything is, in a single flush.
    world.kit().stepFor(0.2);
    EXPECT_EQ(music.musicState(), MusicFactory::MusicState::Stopped);
    EXPECT_FALSE(music.savedBgMusic());
    EXPECT_FALSE(music.savedEffect());
    EXPECT_EQ(world.store().getIntegerForKey("SHOW_PLAYER", -1), 25);
    EXPECT_EQ(world.store().flushCount(), 1);
    // The count must reach the running game as well as the store, or it would not count until the
    // next start.
    EXPECT_EQ(shareVekMgr().getShowPlayer(), 25);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
    EXPECT_FALSE(settings->isRunning());
}

// ---- Feedback

class HubFeedback : public ::testing::Test {
protected:
    // The manager's values are set before the city is entered and the form is opened, so both see
    // the same player, server 7 and the fixed time.
    HubFeedback() {
        shareVekMgr().m_game_plat_name = "player@plat";
        shareVekMgr().m_serverId = 7;
        shareVekMgr().setServerTime(1700000000);
        hub = world.enterCity();
        form = openDialog<GMLayer>(world);
    }
    // The latest recorded request. It dereferences the pointer, so a press must have sent
    // something first.
    const RecordedHttpRequest& sent() { return *world.http().last(); }

    // Declared first and so destroyed last, after the references to the hub and the form that live
    // in its scene.
    HubWorld world;
    Ref<MainUILayer> hub;
    Ref<GMLayer> form;
};

TEST_F(HubFeedback, SendsTheFormWithTheTicketOfItsOwnSecond) {
    world.kit().press(*form, "onComplain");
    EXPECT_EQ(form->getTitle(), "Complain");
    // The chosen kind is the disabled button; the other two stay open for a change.
    EXPECT_FALSE(enabled(*form, "btnComplain"));
    EXPECT_TRUE(enabled(*form, "btnBug"));
    EXPECT_TRUE(enabled(*form, "btnAdvise"));
    // The "&" would split the form body if it were not encoded, and the text would come back cut.
    form->getNodeAs<EditBox>("inputTxt")->setText("the bridge & the gate");
    world.kit().press(*form, "onSure");

    ASSERT_EQ(world.http().requests().size(), 1u);
    EXPECT_EQ(sent().request.method, HttpMethod::Post);
    EXPECT_EQ(sent().path, "http://127.0.0.1:18081/api/feedback.php");
    std::vector<std::string> names;
    for (const FormField& f : sent().form) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ac", "s_id", "plat_user_name", "user_name", "title", "content",
                                               "contact", "time", "ticket"}));
    EXPECT_EQ(sent().formValue("content"), "the bridge & the gate");
    EXPECT_EQ(sent().formValue("user_name"), "hero.s1");
    EXPECT_EQ(sent().formValue("s_id"), "7");
    // The time is taken from the request and not from the value set above, since the clock may
    // have moved on. What matters is that ticket and time field agree.
    const std::string time = *sent().formValue("time");
    EXPECT_EQ(sent().formValue("ticket"), md5Hex("player@plat" + time + hubtest::kTestSalt));
    // The salt, the ticket and the player's own words must stay out of the log: the first two let
    // a reader sign requests, and the text is private.
    EXPECT_FALSE(world.kit().logContains(hubtest::kTestSalt));
    EXPECT_FALSE(world.kit().logContains(*sent().formValue("ticket")));
    EXPECT_FALSE(world.kit().logContains("bridge"));
}

// The second press comes while the first request is unanswered and sends nothing. With no kind
// chosen the title is "bug".
TEST_F(HubFeedback, AnEmptyTextIsSentEmptyAndPressesWaitForTheReply) {
    world.kit().press(*form, "onSure");
    world.kit().press(*form, "onSure");
    ASSERT_EQ(world.http().requests().size(), 1u);
    EXPECT_EQ(sent().formValue("content"), "");
    EXPECT_EQ(sent().formValue("contact"), "");
    EXPECT_EQ(sent().formValue("title"), "bug");
}

// A failed connection and a reply with a negative code look the same to the player. Either way the
// form stays, and the second press here shows that a failure ends the wait.
TEST_F(HubFeedback, FailureIsReportedAndTheFormStays) {
    world.kit().press(*form, "onSure");
    world.http().answerFailure(world.http().last()->request.id, "refused");
    world.kit().step(0.01);
    EXPECT_EQ(world.kit().lastToast(), "发送失败，请稍后再试");
    EXPECT_TRUE(form->isRunning());

    world.kit().press(*form, "onSure");
    ASSERT_EQ(world.http().requests().size(), 2u);
    world.http().answerText(world.http().last()->request.id, R"({"code": -2})");
    world.kit().step(0.01);
    EXPECT_EQ(world.kit().lastToast(), "发送失败，请稍后再试");
    EXPECT_TRUE(form->isRunning());
}

TEST_F(HubFeedback, SuccessThanksAndClosesWithoutShowingTheButtons) {
    hub->hideAllBtn();
    world.kit().press(*form, "onSure");
    world.http().answerText(world.http().last()->request.id, "ok");
    world.kit().step(0.01);
    EXPECT_EQ(world.kit().lastToast(), "发送成功，感谢您的支持");
    EXPECT_FALSE(form->isRunning());
    // Still at the hidden place: success closes the form without the step that brings the buttons
    // back, which leaving by the exit button does.
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));
}

// Without the salt setting nothing could be signed: the button says it failed and sends nothing;
// the log says once what is missing.
TEST_F(HubFeedback, WithoutASaltNothingIsSentAndTheLogSaysSoOnce) {
    // Cleared after the form was opened, so the press must read the setting at that moment and not
    // a copy made earlier.
    world.kit().runtime().get<HubSettings>().feedbackSalt.clear();
    for (int press = 0; press < 2; ++press) {
        world.kit().press(*form, "onSure");
        EXPECT_EQ(world.kit().lastToast(), "发送失败，请稍后再试");
    }
    EXPECT_TRUE(world.http().requests().empty());
    EXPECT_TRUE(form->isRunning());
    // Counts the log lines that name the missing setting. Two presses must give two toasts but one
    // such line.
    int warnings = 0;
    for (const LogLine& line : world.kit().runtime().get<Log>().lines()) {
        warnings += line.text.find("VEK_FEEDBACK_SALT") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);

    world.kit().runtime().get<HubSettings>().feedbackSalt = hubtest::kTestSalt;  // set later: sent
    world.kit().press(*form, "onSure");
    EXPECT_EQ(world.http().requests().size(), 1u);
}

TEST_F(HubFeedback, ClosingDropsTheRunningRequest) {
    hub->hideAllBtn();
    world.kit().press(*form, "onSure");
    // The id is kept because the request is cancelled when the form closes, and the late answer
    // below has to name it.
    const int id = world.http().last()->request.id;
    world.kit().press(*form, "onExit");
    EXPECT_FALSE(form->isRunning());
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
    // The answer finds no request waiting, so no handler can run on a form that has been closed.
    EXPECT_FALSE(world.http().answerText(id, "ok")) << "the request was cancelled";
    world.kit().step(0.01);
    EXPECT_TRUE(world.kit().toasts().empty());
}

// ---- Gift code

class HubGiftCode : public ::testing::Test {
protected:
    HubGiftCode() {
        shareVekMgr().m_game_plat_name = "player@plat";
        shareVekMgr().m_serverId = 3;
        dialog = openDialog<CdkeyLayer>(world);
        // The blank in the card number is there to test the encoding of the address.
        dialog->getNodeAs<EditBox>("playerName")->setText("AB 12");
    }
    // Answers the latest request, then steps once so that the dialog handles the reply before the
    // test looks.
    void answer(const std::string& text) {
        world.http().answerText(world.http().last()->request.id, text);
        world.kit().step(0.01);
    }

    HubWorld world;
    Ref<CdkeyLayer> dialog;
};

TEST_F(HubGiftCode, RedeemsTheTypedCardAtTheToolsService) {
    world.kit().press(*dialog, "onSure");
    const RecordedHttpRequest* sent = world.http().last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->request.method, HttpMethod::Get);
    EXPECT_EQ(sent->path, "http://tools.test.invalid:18082/gametool/gameapi/use_card.php") << "the port stays";
    ASSERT_EQ(sent->query.size(), 4u);
    EXPECT_EQ(sent->query[0].name, "card");
    // The recorded query holds the decoded value; the raw address below must carry the blank as
    // %20.
    EXPECT_EQ(sent->query[0].value, "AB 12");
    EXPECT_EQ(sent->queryValue("plat_user_name"), "player@plat");
    EXPECT_EQ(sent->queryValue("s_id"), "3");
    EXPECT_EQ(sent->queryValue("player"), "hero.s1");
    EXPECT_NE(sent->request.url.find("card=AB%2012"), std::string::npos);
}

// Four replies on one dialog. Each failure leaves it open and ready for the next press, and the
// gift at the end closes it. That last reply is not JSON, so its code is found by scanning the
// text.
TEST_F(HubGiftCode, RepliesByCode) {
    world.kit().press(*dialog, "onSure");
    world.kit().press(*dialog, "onSure");
    EXPECT_EQ(world.http().requests().size(), 1u) << "a press while the request runs does nothing";
    answer(R"({"code": -17})");
    EXPECT_EQ(world.kit().lastToast(), "此种类型的卡您已经使用过一张了!");
    EXPECT_TRUE(dialog->isRunning());

    world.kit().press(*dialog, "onSure");
    answer("no number here");
    EXPECT_EQ(world.kit().lastToast(), "激活过程出现错误!");
    EXPECT_TRUE(dialog->isRunning());

    world.kit().press(*dialog, "onSure");
    world.http().answerFailure(world.http().last()->request.id, "timeout");
    world.kit().step(0.01);
    EXPECT_EQ(world.kit().lastToast(), "激活过程出现错误!");

    world.kit().press(*dialog, "onSure");
    answer(R"(result "code":3)");
    EXPECT_EQ(world.kit().lastToast(), "你成功领取了一个礼包!");
    EXPECT_FALSE(dialog->isRunning());
}

// The reply would mean success, so a toast here would show that the closed dialog had still
// handled it.
TEST_F(HubGiftCode, CancelClosesAndTheLateReplyTouchesNothing) {
    world.kit().press(*dialog, "onSure");
    const int id = world.http().last()->request.id;
    world.kit().press(*dialog, "onCancel");
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_FALSE(world.http().answerText(id, R"({"code": 0})"));
    world.kit().step(0.01);
    EXPECT_TRUE(world.kit().toasts().empty());
}

// ---- Announcements

TEST(HubAnnounce, BlocksStackUnderTheNoticeAndTheBoardOpensAtItsTop) {
    HubWorld world;
    Ref<AnnounceLayer> board = openDialog<AnnounceLayer>(world);
    ASSERT_TRUE(board->board());
    const Size view = board->board()->getViewSize();
    EXPECT_EQ(view, (Size{640, 430}));

    const Value activities = hubtest::fixture("activities.data");
    // The second entry of the fixture has the award "0" and texts too short to show, so its block
    // is the smallest one.
    Ref<Node> empty = board->createTable(activities[1]);
    EXPECT_DOUBLE_EQ(empty->getContentSize().height, 30.0) << "award \"0\" leaves only the margin";
    EXPECT_TRUE(EngineKit::texts(empty).empty()) << "texts of two bytes or fewer are not shown";

    Ref<Node> festival = board->createTable(activities[0]);
    // Two award rows, the margin, the title row, then the content and the name (the date "12"
    // is too short to show).
    EXPECT_DOUBLE_EQ(festival->getContentSize().height, 60 + 30 + 30 + 20 + 20);
    const std::vector<std::string> texts = EngineKit::texts(festival);
    for (const char* text : {"1", "gold", "2", "silver", "rank", "award", "Log in every day", "Festival"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "12"), texts.end());

    // The first two numbers are the heights of the two blocks above, 30 and 160. With the rest the
    // board's content comes to 300.
    const double content = 30 + 160 + 35 + 20 + 35 + 20;
    EXPECT_DOUBLE_EQ(board->board()->getContainer()->getContentSize().height, content);
    // The offset moves the content's lower edge, so its top meets the top of the view at 430 - 300
    // = 130. With an offset of 0 content shorter than the view would sit at the bottom.
    EXPECT_DOUBLE_EQ(board->board()->getContentOffset().y, view.height - content);
    world.kit().press(*board, "onExit");
    EXPECT_FALSE(board->isRunning());
}

}  // namespace
}  // namespace vek
