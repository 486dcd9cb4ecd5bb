/*
 * Plays the login screen against scripted HTTP answers, from the first start to the server shown
 * on the start panel. A test puts stored settings in place, opens the screen, types and presses
 * buttons, then answers or fails the requests that were recorded. A good account check leads to
 * the role list, or straight to the start panel if the device already holds a server and a device
 * ticket for the account; an empty role list leads to last info. The later tests let requests fail
 * and move the virtual clock to check the repeats and what is left when the player gives up.
 */
#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "host/ui/PopupLog.h"
#include "serverList/AllServerLayer.h"
#include "serverList/LoginWorld.h"
#include "serverList/StartGameLayer.h"

namespace vek {
namespace {

using testkit::json;
using testkit::LoginWorld;

// The ticket differs from the one in the account check, so a test can see which answer set the
// token. Server 3 comes first and server 5 second, so choosing "Five" shows that the stored server
// counted and not the order.
constexpr const char* kRoles =
    R"({"code":1,"msg":{"game_plat_name":"qk_hero","ticket":"tk-roles","time":1700000100,"plat_type":"qk",)"
    R"("imei_ticket":"dev-77","rolelist":[{"s_id":"3","s_name":"Three","headpicture":"92","role_level":"5"},)"
    R"({"s_id":"5","s_name":"Five","headpicture":"97","role_level":"9"}]}})";

// Gives a readable text when there is no panel or no server, so a failed comparison says what was
// missing instead of crashing.
std::string shownServerName(LoginWorld& world) {
    Ref<StartGameLayer> start = world.layer()->startLayer;
    return start && start->server() ? start->server()->get("s_name").asString() : "<no start panel>";
}

TEST(LoginScene, FirstStartShowsEmptyFieldsWithPlaceholders) {
    LoginWorld world;
    world.open();
    EXPECT_EQ(world.field("username")->getText(), "");
    EXPECT_EQ(world.field("password")->getText(), "");
    EXPECT_EQ(world.field("username")->getPlaceHolder(), "请输入账号");
    EXPECT_EQ(world.field("password")->getPlaceHolder(), "请输入密码");
    EXPECT_EQ(world.field("username")->getFontColor(), (Color3B{0, 0, 0}));
    // The layer must be found both by its tag in the scene and through the global accessor, and
    // both must give the same object.
    EXPECT_EQ(world.kit().scene()->getChildByTag(10), world.layer());
    EXPECT_EQ(loginAndServerListInstance(), world.layer());
}

TEST(LoginScene, RememberedAccountFillsTheFields) {
    LoginWorld world;
    // The account name lives in the plain store but the password in the credentials, and opening
    // the screen must not copy the password to the store.
    world.store().setStringForKey("LOGIN_USER", "hero");
    world.credentials().set("LOGIN_PASSWORD", "s3cret");
    world.open();
    EXPECT_EQ(world.field("username")->getText(), "hero");
    EXPECT_EQ(world.field("password")->getText(), "s3cret");
    EXPECT_FALSE(world.store().contains("LOGIN_PASSWORD"));
}

TEST(AccountLogin, CheckThenRoleListOpensTheStoredServer) {
    LoginWorld world;
    // The key is the platform account name and the value the id of the server used last.
    world.store().setStringForKey("qk_hero", "5");
    world.open();
    world.type("username", "hero");
    // The space and & must reach the server as part of the password, not split the query.
    world.type("password", "pa ss&1");
    ASSERT_TRUE(world.press("toLogin"));

    const RecordedHttpRequest* check = world.lastTo("/user/usercheck.php");
    ASSERT_TRUE(check);
    ASSERT_EQ(check->query.size(), 2u);
    EXPECT_EQ(check->query[0].name, "user_name");
    EXPECT_EQ(check->query[1].name, "sn");
    EXPECT_EQ(check->queryValue("sn"), "pa ss&1");
    // The typed account is kept as soon as the request goes out, since the role list request sends
    // it again.
    EXPECT_EQ(world.mgr().m_user_name, "hero");
    EXPECT_EQ(world.mgr().m_sn, "pa ss&1");
    EXPECT_TRUE(world.overlayShown());

    // Taken before the answer, so the comparison below sees only flushes that the answer caused.
    const int flushes = world.store().flushCount();
    world.answer("/user/usercheck.php",
                 R"({"code":1,"msg":{"game_plat_name":"qk_hero","ticket":"tk-check","time":1700000000}})");
    EXPECT_EQ(world.store().getStringForKey("LOGIN_USER"), "hero");
    EXPECT_EQ(world.credentials().get("LOGIN_PASSWORD"), "pa ss&1");
    EXPECT_EQ(world.store().getStringForKey("last_game_plat_name"), "qk_hero");
    EXPECT_GT(world.store().flushCount(), flushes);
    // Nothing may wait unwritten here, or a login could be forgotten if the app ended now.
    EXPECT_EQ(world.store().unflushedWrites(), 0);
    EXPECT_EQ(world.mgr().m_game_plat_name, "qk_hero");
    EXPECT_EQ(world.mgr().m_token, "tk-check");
    EXPECT_EQ(world.mgr().m_tokenTime, 1700000000);
    EXPECT_EQ(world.mgr().m_userInfo["plat_type"].asString(), "qk");
    EXPECT_EQ(world.mgr().m_userInfo["game_plat_name"].asString(), "qk_hero");

    const RecordedHttpRequest* roles = world.lastTo("/user/plat_user_list.php");
    ASSERT_TRUE(roles);
    // The URL keeps a trailing "?" although the values travel in the form.
    EXPECT_EQ(roles->request.url, std::string(testkit::kPlatUrl) + "/user/plat_user_list.php?");
    EXPECT_EQ(roles->formValue("plat_type"), "qk");
    // The arguments carry the typed password and the ticket from the check together.
    const Value args = json(roles->formValue("plat_args").value_or(""));
    EXPECT_EQ(args["user_name"].asString(), "hero");
    EXPECT_EQ(args["sn"].asString(), "pa ss&1");
    EXPECT_EQ(args["ticket"].asString(), "tk-check");
    // The overlay stays up between the two requests, so the player cannot start a second login in
    // the gap.
    EXPECT_TRUE(world.overlayShown());
    EXPECT_EQ(world.layer()->getChildByTag(888)->getZOrder(), 128);

    world.answer("/user/plat_user_list.php", kRoles);
    EXPECT_FALSE(world.overlayShown());
    // The stored id 5 picks the second entry.
    EXPECT_EQ(shownServerName(world), "Five");
    EXPECT_FALSE(world.mgr().m_isNewUser);
    // The ticket of the role list replaces the one from the check, both here and in the message
    // read below.
    EXPECT_EQ(world.mgr().m_token, "tk-roles");
    const ValueRef message = world.mgr().m_userInfo["msg"];
    EXPECT_EQ(message["type"].asString(), "token");
    EXPECT_EQ(message["ticket"].asString(), "tk-roles");
    EXPECT_EQ(message["imei_ticket"].asString(), "dev-77");
    // Last info is asked for only when the role list is empty.
    EXPECT_EQ(world.countTo("/user/lastinfo.php"), 0u);

    // The start panel slides in; the login panel slides out of sight.
    world.kit().step(0.2);
    EXPECT_EQ(world.layer()->startLayer->getPosition(), (Point{0, 0}));
    EXPECT_EQ(world.layer()->getNode("loginPanel")->getPosition(), (Point{0, -640}));
}

TEST(AccountLogin, RoleListWithoutTheStoredServerShowsItsFirstEntry) {
    LoginWorld world;
    // Server 42 is not in the list, so the stored choice cannot be used and the first entry is
    // taken.
    world.store().setStringForKey("qk_hero", "42");
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
    world.answer("/user/plat_user_list.php", kRoles);
    EXPECT_EQ(shownServerName(world), "Three");
}

TEST(AccountLogin, FailureRows) {
    struct Row {
        const char* what;
        bool transportOk;
        const char* text;
        const char* dialog;
    };
    // A text from the server is shown as it is; without one the player gets a general message. A
    // code of "1" as text is not the number 1 and so counts as a failure, even though a message
    // object is present.
    const Row rows[] = {
        {"transport", false, "", "Connect failed, please check the internet and try again later"},
        {"refused with str", true, R"({"code":2,"str":"密码错误"})", "密码错误"},
        {"code 0", true, R"({"code":0,"str":"账号不存在"})", "账号不存在"},
        {"no code", true, R"({"str":"维护"})", "维护"},
        {"not JSON", true, "<html>502</html>", "登录失败,请稍后重试"},
        {"code as text", true, R"({"code":"1","msg":{}})", "登录失败,请稍后重试"},
    };
    // Each row gets a new world, so no dialog or stored value of one row can satisfy the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LoginWorld world;
        world.open();
        world.type("username", "hero");
        world.type("password", "pw");
        ASSERT_TRUE(world.press("toLogin"));
        const RecordedHttpRequest* check = world.lastTo("/user/usercheck.php");
        ASSERT_TRUE(check);
        if (row.transportOk) {
            world.http().answerText(check->request.id, row.text);
        } else {
            world.http().answerFailure(check->request.id, "timeout");
        }
        world.kit().step(0.01);
        EXPECT_FALSE(world.overlayShown());
        ASSERT_TRUE(world.kit().topDialog());
        EXPECT_EQ(world.kit().topDialog()->getText(), row.dialog);
        // A failed check must leave no trace: no further request, no remembered name, and the
        // login panel still in place.
        EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 0u);
        EXPECT_FALSE(world.store().contains("LOGIN_USER"));
        EXPECT_FALSE(world.layer()->startLayer);
        EXPECT_EQ(world.layer()->getNode("loginPanel")->getPosition(), (Point{0, 0}));
    }
}

TEST(AccountLogin, LoginButtonSendsEvenWithEmptyFields) {
    LoginWorld world;
    world.open();
    ASSERT_TRUE(world.press("toLogin"));
    const RecordedHttpRequest* check = world.lastTo("/user/usercheck.php");
    ASSERT_TRUE(check);
    // Unlike registration, login does not check for empty fields itself; the server decides.
    EXPECT_EQ(check->queryValue("user_name"), "");
    EXPECT_EQ(check->queryValue("sn"), "");
}

TEST(Registration, RefusedLocally) {
    struct Row {
        const char* user;
        const char* password;
        const char* repeated;
        const char* dialog;
    };
    // In the second row both passwords are empty and therefore equal, so the message about empty
    // fields must appear.
    const Row rows[] = {
        {"", "pw", "pw", "账户或密码不能为空!"},
        {"hero", "", "", "账户或密码不能为空!"},
        {"hero", "pw1", "pw2", "两次输入的密码不同!"},
    };
    for (const Row& row : rows) {
        LoginWorld world;
        world.open();
        ASSERT_TRUE(world.press("toRigister"));
        world.type("username2", row.user);
        world.type("password2", row.password);
        world.type("password3", row.repeated);
        ASSERT_TRUE(world.press("registNow"));
        ASSERT_TRUE(world.kit().topDialog());
        EXPECT_EQ(world.kit().topDialog()->getText(), row.dialog);
        // The refusal happens before anything is sent.
        EXPECT_TRUE(world.http().requests().empty());
    }
}

TEST(Registration, CreationRemembersTheRegistrationPanelAndCode3CountsAsSuccess) {
    LoginWorld world;
    world.open();
    // These fields are filled with another account, so the test fails if registration reads or
    // remembers the wrong panel's text.
    world.type("username", "other");
    world.type("password", "otherpw");
    ASSERT_TRUE(world.press("toRigister"));
    EXPECT_EQ(world.layer()->getNode("registPanel")->getPosition(), (Point{0, 0}));
    // The login panel is moved aside, not removed, and comes back to the origin on return.
    EXPECT_EQ(world.layer()->getNode("loginPanel")->getPosition(), (Point{1000, 0}));
    world.type("username2", "fresh");
    world.type("password2", "newpw");
    world.type("password3", "newpw");
    ASSERT_TRUE(world.press("registNow"));
    const RecordedHttpRequest* create = world.lastTo("/user/usercreate.php");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->queryValue("user_name"), "fresh");
    EXPECT_EQ(create->queryValue("sn"), "newpw");
    // Account creation reports success with code 3, where the account check uses 1; both must go
    // on to the role list.
    world.answer("/user/usercreate.php",
                 R"({"code":3,"msg":{"game_plat_name":"qk_fresh","ticket":"tk-new","time":5}})");
    EXPECT_EQ(world.store().getStringForKey("LOGIN_USER"), "fresh");
    EXPECT_EQ(world.credentials().get("LOGIN_PASSWORD"), "newpw");
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 1u);

    ASSERT_TRUE(world.press("returnLogin"));
    EXPECT_EQ(world.layer()->getNode("loginPanel")->getPosition(), (Point{0, 0}));
}

// The device holds the last server "Jade Hall" (7) and the device ticket of "qk_hero", who logs in.
void loginWithStoredServer(LoginWorld& world) {
    // Each value has its own key for the account: the bare name holds the server id, and the
    // prefixes "servername_" and "imei_" hold the server name and the device ticket. They are all
    // stored before the screen opens.
    world.store().setStringForKey("last_game_plat_name", "qk_hero");
    world.store().setStringForKey("qk_hero", "7");
    world.store().setStringForKey("servername_qk_hero", "Jade Hall");
    world.store().setStringForKey("imei_qk_hero", "dev-7");
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
}

TEST(CacheTest, StoredServerAndDeviceTicketSkipTheRoleList) {
    LoginWorld world;
    loginWithStoredServer(world);
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 0u);
    EXPECT_EQ(shownServerName(world), "Jade Hall");
    const Value& record = *world.layer()->currentServer;
    // The record is built from the store alone, so it holds just the id and the name and none of
    // the other fields a role list entry has.
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(record["s_id"].asString(), "7");
    EXPECT_EQ(world.mgr().m_game_plat_name, "qk_hero");
}

TEST(CacheTest, BackToLoginForgetsTheLastAccountSoTheRoleListIsFetched) {
    LoginWorld world;
    world.store().setStringForKey("last_game_plat_name", "qk_hero");
    world.store().setStringForKey("qk_hero", "7");
    world.store().setStringForKey("imei_qk_hero", "dev-7");
    world.open();
    // Set by hand because no login runs in this test.
    world.mgr().m_game_plat_name = "qk_hero";
    backToLogin(false);
    // Only the last account name is cleared. The device ticket stays, yet without that name it no
    // longer lets a login skip the role list.
    EXPECT_EQ(world.store().getStringForKey("last_game_plat_name"), "");
    EXPECT_EQ(world.store().getStringForKey("imei_qk_hero"), "dev-7");
    // The cleared name is written but not yet flushed at this point.
    EXPECT_GT(world.store().unflushedWrites(), 0);
    EXPECT_EQ(world.net().connection().state(), ScriptedConnection::State::Closed);
    // The new layer is looked up after a step of the clock; world.layer() still refers to the old
    // one, which makes the comparison below possible.
    world.kit().step(0.02);
    Ref<LoginAndServerListLayer> fresh = loginAndServerListInstance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, world.layer());
    EXPECT_EQ(world.kit().scene()->getChildByTag(10), fresh);
}

TEST(LastInfo, EmptyRoleListTakesTheHotServerElseTheNext) {
    struct Row {
        const char* msg;
        const char* shown;
    };
    // A hot server of null must count as missing, the same as a message without the field.
    const Row rows[] = {
        {R"({"hot_server":{"s_id":"1","s_name":"Hot"},"next_server":{"s_id":"2","s_name":"Next"}})", "Hot"},
        {R"({"hot_server":null,"next_server":{"s_id":"2","s_name":"Next"}})", "Next"},
        {R"({"next_server":{"s_id":"2","s_name":"Next"}})", "Next"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.msg);
        LoginWorld world;
        world.open();
        world.loginOwnAccount("hero", "pw", "qk_new");
        world.answer("/user/plat_user_list.php",
                     R"({"code":1,"msg":{"game_plat_name":"qk_new","ticket":"t","time":1,"rolelist":[]}})");
        const RecordedHttpRequest* last = world.lastTo("/user/lastinfo.php");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->queryValue("version"), "2.3.1");
        // The empty role list alone marks the player as new and counts one registration, before
        // last info is answered.
        EXPECT_TRUE(world.mgr().m_isNewUser);
        EXPECT_TRUE(world.books().getIsNewPlayer());
        EXPECT_EQ(world.books().registerCount(), 1);
        // Wraps the row's message in a successful reply.
        world.answer("/user/lastinfo.php", std::string(R"({"code":1,"msg":)") + row.msg + "}");
        EXPECT_EQ(shownServerName(world), row.shown);
    }
}

TEST(LastInfo, RefusalOpensNoStartPanel) {
    LoginWorld world;
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_new");
    // The answer has neither ticket nor time, and the login goes on to last info all the same.
    world.answer("/user/plat_user_list.php", R"({"code":1,"msg":{"game_plat_name":"qk_new","rolelist":[]}})");
    world.answer("/user/lastinfo.php", R"({"code":0})");
    EXPECT_FALSE(world.layer()->startLayer);
    EXPECT_FALSE(world.overlayShown());
}

TEST(RoleList, RefusalLeavesThePanelAndLogsTheStatus) {
    LoginWorld world;
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
    world.answer("/user/plat_user_list.php", R"({"code":0,"str":"bad ticket"})");
    EXPECT_FALSE(world.layer()->startLayer);
    // A refusal is a valid answer and ends the wait, while a failed transport would keep the
    // overlay up for the repeat.
    EXPECT_FALSE(world.overlayShown());
    EXPECT_TRUE(world.kit().logContains("role list refused"));
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 1u);
}

// Failed role-list, last-info and server-list transports repeat after growing pauses on the
// virtual clock, keep the overlay, and finally ask the player.
TEST(Repeats, RoleListRepeatsWithGrowingPausesThenAsks) {
    LoginWorld world;
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
    // Each pause is twice the one before, and together they make 15.5 seconds.
    const double pauses[] = {0.5, 1.0, 2.0, 4.0, 8.0};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Takes turns between an answer that is not JSON and a failed transport, because both must
        // lead to a repeat.
        if (i % 2) {
            world.fail("/user/plat_user_list.php");
        } else {
            world.answer("/user/plat_user_list.php", "<html>busy</html>");
        }
        EXPECT_TRUE(world.overlayShown());
        // Stops 0.05 seconds short of the pause, and the next step goes 0.05 past it. For the
        // first pause that is 0.45 and then 0.55 seconds, so a repeat that comes early or late is
        // caught.
        world.kit().step(pauses[i] - 0.05);
        EXPECT_EQ(world.countTo("/user/plat_user_list.php"), i + 1) << "sent again before its pause";
        world.kit().step(0.1);
        EXPECT_EQ(world.countTo("/user/plat_user_list.php"), i + 2);
    }
    world.fail("/user/plat_user_list.php");
    // Well past the longest pause of 8 seconds, so a sixth repeat would have shown up by now.
    world.kit().stepFor(20);
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 6u);
    EXPECT_FALSE(world.overlayShown());
    ASSERT_TRUE(world.kit().topDialog());
    EXPECT_EQ(world.kit().topDialog()->getText(), "网络连接失败,请检查网络后重试");
    // Agreeing sends the request again at once, the seventh in all, and its answer is handled like
    // a first one.
    ASSERT_TRUE(world.kit().answerDialog(true));
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 7u);
    world.answer("/user/plat_user_list.php", kRoles);
    EXPECT_EQ(shownServerName(world), "Three");
}

// Fails the request to `path` and its five repeats, then declines the offer to try again.
void giveUpAfterTheLastRepeat(LoginWorld& world, const std::string& path) {
    // Six failures are the first request and its five repeats. Nine seconds is longer than the
    // longest pause, 8, so the next repeat has gone out before the loop fails it.
    for (int i = 0; i < 6; ++i) {
        world.fail(path);
        world.kit().stepFor(9);
    }
    EXPECT_EQ(world.countTo(path), 6u);
    ASSERT_TRUE(world.kit().answerDialog(false));
    EXPECT_EQ(world.countTo(path), 6u) << "nothing is sent on giving up";
}

// Giving up after the last repeat: the role list the full server list asked for goes back to
// the start panel of the server chosen before; last info (no server chosen yet) leaves the
// login panel free for another login.
TEST(Repeats, GivingUpTheRoleListOfTheFullListReturnsToTheStartPanel) {
    LoginWorld world;
    // This login skipped the role list, so all requests counted below come from opening the full
    // server list.
    loginWithStoredServer(world);
    ASSERT_TRUE(world.layer()->startLayer);
    ASSERT_TRUE(world.press(*world.layer()->startLayer, "onAllServers"));
    ASSERT_TRUE(world.layer()->allServerLayer);
    giveUpAfterTheLastRepeat(world, "/user/plat_user_list.php");
    EXPECT_FALSE(world.layer()->allServerLayer);
    EXPECT_FALSE(world.overlayShown());
    ASSERT_TRUE(world.layer()->startLayer);
    // The server chosen before must survive the failed list.
    EXPECT_EQ(shownServerName(world), "Jade Hall");
}

TEST(Repeats, GivingUpLastInfoLeavesTheLoginPanelForAnotherLogin) {
    LoginWorld world;
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_new");
    world.answer("/user/plat_user_list.php", R"({"code":1,"msg":{"game_plat_name":"qk_new","rolelist":[]}})");
    giveUpAfterTheLastRepeat(world, "/user/lastinfo.php");
    EXPECT_FALSE(world.overlayShown());
    EXPECT_FALSE(world.layer()->startLayer);
    EXPECT_EQ(world.layer()->getNode("loginPanel")->getPosition(), (Point{0, 0}));
    // The login above already sent a check, so the test compares with this count instead of
    // expecting 1.
    const size_t checks = world.countTo("/user/usercheck.php");
    // A new check going out shows that the panel takes input again after the player gave up.
    ASSERT_TRUE(world.press(*world.layer(), "toLogin"));
    EXPECT_EQ(world.countTo("/user/usercheck.php"), checks + 1);
}

TEST(Repeats, LastInfoRepeatsAfterAPause) {
    LoginWorld world;
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_new");
    world.answer("/user/plat_user_list.php", R"({"code":1,"msg":{"game_plat_name":"qk_new","rolelist":[]}})");
    world.fail("/user/lastinfo.php");
    // The repeat waits for its pause and is not sent directly from the failure.
    EXPECT_EQ(world.countTo("/user/lastinfo.php"), 1u);
    EXPECT_TRUE(world.overlayShown());
    // Just past the first pause of 0.5 seconds.
    world.kit().step(0.6);
    EXPECT_EQ(world.countTo("/user/lastinfo.php"), 2u);
}

}  // namespace
}  // namespace vek
