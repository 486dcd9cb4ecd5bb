/*
 * Plays the way from the start panel into the game, and through the full server list, with
 * scripted HTTP replies in place of a server. A button press sends a request, the test answers it
 * by path, and then the toasts, overlay, stored keys, VekMgr and opened connection are checked.
 * The start panel and game entry tests begin with AtStartPanel, which logs in and answers the role
 * list. A granted redirect opens the connection, and gotoScene then carries the login result that
 * decides between staying, role creation and the city. The full list swaps places with the start
 * panel and hands a chosen server back to it.
 */
#include <gtest/gtest.h>

#include "host/base/DeviceClock.h"

#include "core/host/CityScene.h"
#include "core/host/PlayerData.h"
#include "createRole/CreateRoleLayer.h"
#include "host/engine/Label.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"
#include "serverList/AllServerLayer.h"
#include "serverList/LoginWorld.h"
#include "serverList/StartGameLayer.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;
using testkit::LoginWorld;

// The account's one role is on server "3", so the start panel comes up on "Three". The same entry
// later gives that server its badge in the full list: picture 92 and level 5.
constexpr const char* kRoles =
    R"({"code":1,"msg":{"game_plat_name":"qk_hero","ticket":"tk-roles","time":1700000100,"plat_type":"qk",)"
    R"("rolelist":[{"s_id":"3","s_name":"Three","headpicture":"92","role_level":"5"}]}})";
// One server for each row state: "One" has status 2 (maintenance), "Three" opened at second 1000,
// and "Four" opens far ahead of now. The order matters, because the list tests address the rows by
// index.
constexpr const char* kServers =
    R"({"code":0,"msg":{"server_list":[{"s_id":"1","s_name":"One","status":"2"},)"
    R"({"s_id":"3","s_name":"Three","status":"1","open_time":"1000"},)"
    R"({"s_id":"4","s_name":"Four","status":"1","open_time":"4102444800"}]}})";

// Builds the code 9 reply that grants entry. The port travels as text, so a test can send "83a0"
// as well as a number. The arguments are pasted in unescaped and must hold no quotes or
// backslashes.
std::string grant(const std::string& host, const std::string& port, const std::string& platName = "qk_hero") {
    return R"({"code":9,"msg":{"game_plat_name":")" + platName + R"(","server_url":")" + host +
           R"(","server_port":")" + port + R"(","remain_maintain_time":0}})";
}

// A world at the start panel for server "Three" of account qk_hero.
struct AtStartPanel {
    // The order follows the real login: open the scene, log in, answer the role list, then step
    // 0.2 s before the panel is used. The connection count is taken last, so whatever the login
    // itself opened is not held against the test.
    explicit AtStartPanel(int channel = 0) : world(channel) {
        world.open();
        world.loginOwnAccount("hero", "pw", "qk_hero");
        world.answer("/user/plat_user_list.php", kRoles);
        world.kit().step(0.2);
        opened = world.net().connection().openedUrls().size();
    }
    // Compares with the count taken at the end of the constructor, so it tells only of connections
    // opened since then.
    bool connectionOpened() { return world.net().connection().openedUrls().size() > opened; }
    // Dereferences the layer's pointer, so it may be called only while the start panel is up. Once
    // the full list has replaced it, tests must look at layer()->startLayer themselves.
    StartGameLayer& start() { return *world.layer()->startLayer; }
    LoginWorld world;
    size_t opened = 0;
};

TEST(StartPanel, OpeningTimeAheadRefusesWithoutARequest) {
    AtStartPanel at;
    // Changes the record the layer already holds, since the role list reply gave this server no
    // opening time.
    at.world.layer()->currentServer->set("open_time", "4102444800");
    const size_t before = at.world.http().requests().size();
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    EXPECT_EQ(at.world.http().requests().size(), before);
    // rfind with position 0 is a prefix test. The date behind the prefix depends on the local time
    // zone, so it is left out of the comparison.
    EXPECT_EQ(at.world.kit().lastToast().rfind("尚未开服, 请注意开服时间 ", 0), 0u);
}

// Fixes the clock on both sides of the limit: at 1999 the server opening at 2000 is refused, at
// 2000 the same press sends the redirect. The real time of the machine running the test plays no
// part.
TEST(StartPanel, OpeningTimeIsComparedWithTheDeviceClock) {
    AtStartPanel at;
    at.world.layer()->currentServer->set("open_time", "2000");
    rt().get<DeviceClock>().setFixed(1999);
    const size_t before = at.world.http().requests().size();
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    EXPECT_EQ(at.world.http().requests().size(), before) << "not open yet";
    rt().get<DeviceClock>().setFixed(2000);
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    EXPECT_TRUE(at.world.lastTo("/user/plat_redirect.php")) << "open from its opening second on";
}

TEST(StartPanel, GrantOpensTheConnectionAndRemembersTheServer) {
    AtStartPanel at;
    // Stored before the press, so that the entry can pick it up. The key is "imei_" followed by
    // the account's platform name, and the value must turn up as imei_ticket further down.
    at.world.store().setStringForKey("imei_qk_hero", "dev-stored");
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    const RecordedHttpRequest* redirect = at.world.lastTo("/user/plat_redirect.php");
    ASSERT_TRUE(redirect);
    // The request carries the server's id as its tag, the same id that goes out as server_id.
    EXPECT_EQ(redirect->request.tag, "3");
    // The count guards against extra fields slipping into the form; three of the four are then
    // checked by value.
    ASSERT_EQ(redirect->form.size(), 4u);
    EXPECT_EQ(redirect->formValue("server_id"), "3");
    EXPECT_EQ(redirect->formValue("game_plat_name"), "qk_hero");
    EXPECT_EQ(redirect->formValue("plat_type"), "qk");
    EXPECT_TRUE(at.world.overlayShown());

    // Taken after the press and before the reply, so the higher count checked later must come from
    // handling the grant.
    const int flushes = at.world.store().flushCount();
    at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300"));
    ASSERT_TRUE(at.connectionOpened());
    const auto& opened = at.world.net().connection().openedUrls();
    EXPECT_EQ(opened.back(), "ws://10.0.0.8:8300/echo.ws");
    EXPECT_TRUE(at.world.overlayShown()) << "waits for the connection's login";
    VekMgr& mgr = at.world.mgr();
    // The id is kept in two forms, as a number in m_serverId and as text in m_userInfo. Both must
    // follow the granted server.
    EXPECT_EQ(mgr.m_serverId, 3);
    EXPECT_EQ(mgr.m_serverDomain, "10.0.0.8");
    EXPECT_EQ(mgr.m_userInfo["server_id"].asString(), "3");
    EXPECT_EQ(mgr.m_userInfo["msg"]["imei_ticket"].asString(), "dev-stored");
    EXPECT_EQ(mgr.m_userInfo["msg"]["game_plat_name"].asString(), "qk_hero");
    // The granted address must be visible through the layer's current server as well as through
    // the panel's own server().
    EXPECT_EQ((*at.world.layer()->currentServer)["server_url"].asString(), "10.0.0.8");
    EXPECT_EQ((*at.start().server())["server_port"].asString(), "8300");
    // These keys are what the next start reads back: the account name leads to the server id,
    // "servername_" plus the name to its title, and last_game_plat_name to the account itself.
    EXPECT_EQ(at.world.store().getStringForKey("qk_hero"), "3");
    EXPECT_EQ(at.world.store().getStringForKey("servername_qk_hero"), "Three");
    EXPECT_EQ(at.world.store().getStringForKey("last_game_plat_name"), "qk_hero");
    EXPECT_GT(at.world.store().flushCount(), flushes);
    // Nothing may be left waiting in memory, or the remembered server would be lost if the game
    // ended during the connection's login.
    EXPECT_EQ(at.world.store().unflushedWrites(), 0);
    EXPECT_EQ(at.world.books().getSelectSercerCount(), 1);
    EXPECT_EQ(at.world.books().getCurServerId(), "3");
}

// The stored device ticket is only a fallback. With both present, the one already in m_userInfo
// wins and "dev-stored" is not used.
TEST(StartPanel, DeviceTicketFromTheRoleListStays) {
    AtStartPanel at;
    at.world.mgr().m_userInfo.update("msg", [](Value& m) { m.set("imei_ticket", "dev-from-list"); });
    at.world.store().setStringForKey("imei_qk_hero", "dev-stored");
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300"));
    EXPECT_EQ(at.world.mgr().m_userInfo["msg"]["imei_ticket"].asString(), "dev-from-list");
}

// The name in the grant replaces the one from the login before anything is stored. Writing the
// keys first would leave the server id under "qk_hero", where a later start under "qk_renamed"
// would not find it.
TEST(StartPanel, RenameBeforeEntryWritesTheKeysUnderTheNewName) {
    AtStartPanel at;
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300", "qk_renamed"));
    EXPECT_EQ(at.world.mgr().m_game_plat_name, "qk_renamed");
    EXPECT_EQ(at.world.store().getStringForKey("last_game_plat_name"), "qk_renamed");
    EXPECT_EQ(at.world.store().getStringForKey("qk_renamed"), "3");
    EXPECT_FALSE(at.world.store().contains("qk_hero"));
}

TEST(StartPanel, RedirectRefusals) {
    struct Row {
        const char* what;
        // When false, the request fails without a reply and text is not used.
        bool transportOk;
        std::string text;
        const char* toast;
    };
    // The rows go from the outside in: transport, parsing, the code, then the address inside a
    // grant. Code 9 alone is not enough, as the last four rows show. For maintenance, 3725 s is 1
    // × 3600 + 2 × 60 + 5, and a negative rest is shown as 0 seconds.
    const Row rows[] = {
        {"transport", false, "", "链接失败,请重试"},
        {"not JSON", true, "oops", "链接失败,请重试"},
        {"no code", true, R"({"msg":{}})", "链接失败,请重试"},
        {"code 0", true, R"({"code":0})", "链接失败,请重试"},
        {"other code", true, R"({"code":4,"msg":{}})", "链接失败,请重试"},
        {"maintenance", true, R"({"code":13,"msg":{"remain_maintain_time":3725}})", "系统维护中 1小时2分钟5秒 后开启!"},
        {"maintenance, negative", true, R"({"code":13,"msg":{"remain_maintain_time":-4}})", "系统维护中 0秒 后开启!"},
        {"host with a path", true, grant("evil.test/x?y=", "8300"), "服务器地址有误,请稍后重试"},
        {"port not numeric", true, grant("10.0.0.8", "83a0"), "服务器地址有误,请稍后重试"},
        {"port out of range", true, grant("10.0.0.8", "70000"), "服务器地址有误,请稍后重试"},
        {"empty host", true, grant("", "8300"), "服务器地址有误,请稍后重试"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new world for each row, so that no toast, stored key or opened connection of one row
        // can pass for the result of the next.
        AtStartPanel at;
        ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
        const RecordedHttpRequest* redirect = at.world.lastTo("/user/plat_redirect.php");
        ASSERT_TRUE(redirect);
        if (row.transportOk) {
            // Sends the text as it stands to this one request, so that the row with invalid JSON
            // reaches the client's own parsing.
            at.world.http().answerText(redirect->request.id, row.text);
        } else {
            at.world.http().answerFailure(redirect->request.id, "refused");
        }
        at.world.kit().step(0.01);
        EXPECT_EQ(at.world.kit().lastToast(), row.toast);
        EXPECT_FALSE(at.connectionOpened());
        EXPECT_FALSE(at.world.overlayShown());
        // A refusal must leave no trace in the store, and the panel must remain so that the player
        // can press start again.
        EXPECT_FALSE(at.world.store().contains("servername_qk_hero"));
        EXPECT_TRUE(at.world.layer()->startLayer);
    }
}

// A failed redirect stays on screen for 4 s; the maintenance toast for the usual 2 s.
TEST(StartPanel, RedirectToastDurations) {
    struct Row {
        const char* what;
        std::string reply;
        double shownSeconds;
    };
    // One row for each kind of refusal: a failed code, a grant whose address can't be used, and
    // maintenance. The first two share the longer time although they show different texts.
    const Row rows[] = {
        {"refused", R"({"code":0})", 4.0},
        {"unusable address", grant("", "8300"), 4.0},
        {"maintenance", R"({"code":13,"msg":{"remain_maintain_time":59}})", 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AtStartPanel at;
        ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
        at.world.answer("/user/plat_redirect.php", row.reply);
        const Ref<Scene> scene = at.world.kit().director().getRunningScene();
        ASSERT_TRUE(EngineKit::findFirst<Toast1>(scene));
        // The two steps straddle the end of the toast. For 4 s it must still be there at 3.9 and
        // be gone at 4.1; for 2 s the limits are 1.9 and 2.1.
        at.world.kit().stepFor(row.shownSeconds - 0.1);
        EXPECT_TRUE(EngineKit::findFirst<Toast1>(scene)) << "gone too early";
        at.world.kit().stepFor(0.2);
        EXPECT_FALSE(EngineKit::findFirst<Toast1>(scene)) << "still shown";
    }
}

// The redirect was asked for server "3", but the panel holds "9" when the grant arrives. Acting on
// it would take the player to a server no longer chosen, so the reply is dropped, yet the overlay
// must still go away.
TEST(StartPanel, StaleRedirectIsDroppedSilently) {
    AtStartPanel at;
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    at.start().server()->set("s_id", "9");  // the panel shows another server now
    // Counts the toasts instead of reading the last one, since an earlier toast would still be
    // reported as the last.
    const size_t toasts = at.world.kit().toasts().size();
    at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300"));
    EXPECT_EQ(at.world.kit().toasts().size(), toasts);
    EXPECT_FALSE(at.connectionOpened());
    EXPECT_FALSE(at.world.overlayShown());
}

TEST(GameEntry, FailedLoginStaysOnTheLoginScene) {
    AtStartPanel at;
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300"));
    // Any result other than 0 used in these tests, here 3 and below -1, counts as a refused login.
    // The reason arrives in GB2312 and has to be converted before it is shown.
    gotoScene(3, "\xB5\xC7\xC2\xBC\xCA\xA7\xB0\xDC");  // "登录失败" in GB2312
    EXPECT_EQ(at.world.kit().lastToast(), "登录失败");
    // The login layer must survive in both places, as the global instance and as child 10 of the
    // scene, or a second attempt would have nothing to work with.
    EXPECT_EQ(loginAndServerListInstance(), at.world.layer());
    EXPECT_EQ(at.world.kit().scene()->getChildByTag(10), at.world.layer());
    EXPECT_FALSE(at.world.overlayShown());
    EXPECT_FALSE(at.world.kit().findFirst<CreateRoleLayer>(at.world.kit().scene()));
    EXPECT_EQ(at.world.kit().runtime().get<CityScene>().firstEntries(), 0);
}

// A refused login names its reason, or a general text when the server gave none, and the
// start button asks for the redirect again.
TEST(GameEntry, FailedLoginTellsWhyAndStartWorksAgain) {
    struct Row {
        const char* desp;
        const char* toast;
    };
    const Row rows[] = {
        {"\xB7\xFE\xCE\xF1\xC6\xF7\xC3\xA6", "服务器忙"},  // GB2312
        {"", "链接失败,请重试"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toast);
        AtStartPanel at;
        ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
        at.world.answer("/user/plat_redirect.php", grant("10.0.0.8", "8300"));
        gotoScene(-1, row.desp);
        EXPECT_EQ(at.world.kit().lastToast(), row.toast);
        ASSERT_TRUE(at.world.layer()->startLayer);
        ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
        // Two requests prove that the first entry is really over. An entry still marked as running
        // would swallow the second press.
        EXPECT_EQ(at.world.countTo("/user/plat_redirect.php"), 2u);
        EXPECT_TRUE(at.world.overlayShown());
    }
}

TEST(GameEntry, AccountWithoutRoleGetsRoleCreation) {
    AtStartPanel at;
    ASSERT_TRUE(at.world.press(at.start(), "onEnterGame"));
    // Result 0 with no player data set means the account has no role yet. No redirect reply is
    // needed here, because gotoScene is called directly in place of the connection's login.
    gotoScene(0, "");
    EXPECT_FALSE(loginAndServerListInstance());
    // The world still holds the layer after the scene has let it go, which is why its parent can
    // be asked for.
    EXPECT_FALSE(at.world.layer()->getParent());
    EXPECT_TRUE(at.world.kit().findFirst<CreateRoleLayer>(at.world.kit().scene()));
    EXPECT_EQ(at.world.books().getChangeSercerCount(), 1);
}

TEST(GameEntry, AccountWithRoleEntersTheCity) {
    AtStartPanel at;
    PlayerData data;
    // The player data must be in place before gotoScene, since it decides between the city and
    // role creation.
    data.gPlayer = json(R"({"name":"hero"})");
    at.world.mgr().setPlayerData(std::move(data));
    gotoScene(0, "");
    EXPECT_FALSE(loginAndServerListInstance());
    EXPECT_EQ(at.world.kit().runtime().get<CityScene>().firstEntries(), 1);
    EXPECT_EQ(at.world.kit().director().getRunningScene()->getName(), "city");

    gotoScene(0, "");  // no login layer any more: only counted
    EXPECT_EQ(at.world.kit().runtime().get<CityScene>().firstEntries(), 1);
    // Both successful logins are counted, though only the first one led into the city.
    EXPECT_EQ(at.world.books().getChangeSercerCount(), 2);
}

TEST(FullList, SwapsTheStartPanelAndListsEveryServer) {
    AtStartPanel at;
    // These three keys feed the last-server row. They name "One", while the panel shows "Three",
    // so the two sources can't be confused.
    at.world.store().setStringForKey("last_game_plat_name", "qk_hero");
    at.world.store().setStringForKey("qk_hero", "1");
    at.world.store().setStringForKey("servername_qk_hero", "One");
    ASSERT_TRUE(at.world.press(at.start(), "onAllServers"));
    // Keeps the list alive beyond the layer's own pointer, so that its removal from the tree can
    // be checked after a row was picked.
    Ref<AllServerLayer> list = at.world.layer()->allServerLayer;
    ASSERT_TRUE(list);
    EXPECT_EQ(at.world.layer()->getChildByTag(99), list);
    EXPECT_EQ(list->getVEKTouchedPriority(), -127);
    EXPECT_FALSE(at.world.layer()->startLayer);
    EXPECT_FALSE(at.world.kit().findFirst<StartGameLayer>(at.world.layer()));

    const RecordedHttpRequest* request = at.world.lastTo("/user/serverlist.php");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryValue("version"), "2.3.1");
    EXPECT_EQ(at.world.layer()->getChildByTag(888)->getZOrder(), 128);
    at.world.answer("/user/serverlist.php", kServers);

    Ref<TableView> view = std::dynamic_pointer_cast<TableView>(list->getChildByTag(1));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getZOrder(), 10);
    ASSERT_EQ(view->numberOfCells(), 3);
    // Three rows of 60 each.
    EXPECT_DOUBLE_EQ(view->getContentSize().height, 180);
    const Point anchor = list->getNode("allServers")->getPosition();
    EXPECT_DOUBLE_EQ(view->getPositionY(), anchor.y + 70);

    struct RowView {
        const char* text;
        Color3B colour;
        bool badge;
    };
    // Maintenance greys the row, while a server not yet open keeps the normal colour and only gets
    // a prefix. Only "Three" has a role in the role list, so only its badge is filled.
    const RowView expected[] = {
        {"[维护中] One", Color3B{128, 128, 128}, false},
        {"Three", Color3B{133, 16, 2}, true},
        {"[待开启] Four", Color3B{133, 16, 2}, false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each cell holds the row as child 1. In the row, child 1 is the label and child 2 the
        // holder of the badge.
        Ref<Node> row = view->cellAtIndex(i)->getChildByTag(1);
        ASSERT_TRUE(row);
        auto label = std::dynamic_pointer_cast<Label>(row->getChildByTag(1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), expected[i].text);
        EXPECT_EQ(label->getColor(), expected[i].colour);
        Ref<Node> badge = row->getChildByTag(2);
        ASSERT_TRUE(badge);
        // The holder exists in every row; a row without a role has an empty one.
        EXPECT_EQ(badge->getChildrenCount() > 0, expected[i].badge);
    }
    Ref<Node> badge = view->cellAtIndex(1)->getChildByTag(1)->getChildByTag(2);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(badge->getChildByTag(1))->getDisplayFrameName(), "head92.png");
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(badge->getChildByTag(2))->getString(), "Lv.5");

    // The last-server row shows the stored name in yellow.
    bool lastRow = false;
    // The table shows this server as "[维护中] One", so an exact "One" can only come from the
    // last-server row.
    for (const std::string& text : EngineKit::texts(list)) lastRow |= text == "One";
    EXPECT_TRUE(lastRow);

    // Row 2 is "Four", which is not open yet. It can be picked all the same, because the opening
    // time is checked when the player presses start.
    ASSERT_TRUE(view->touchCell(2));
    EXPECT_FALSE(at.world.layer()->allServerLayer);
    EXPECT_FALSE(list->getParent());
    ASSERT_TRUE(at.world.layer()->startLayer);
    EXPECT_EQ((*at.world.layer()->startLayer->server())["s_name"].asString(), "Four");
}

TEST(FullList, LastServerButtonMakesARecordOfTheStoredServer) {
    AtStartPanel at;
    at.world.store().setStringForKey("last_game_plat_name", "qk_hero");
    at.world.store().setStringForKey("qk_hero", "1");
    at.world.store().setStringForKey("servername_qk_hero", "One");
    ASSERT_TRUE(at.world.press(at.start(), "onAllServers"));
    Ref<AllServerLayer> list = at.world.layer()->allServerLayer;
    ASSERT_TRUE(at.world.press(*list, "onLast"));
    EXPECT_FALSE(at.world.layer()->allServerLayer);
    const Value& record = *at.world.layer()->startLayer->server();
    // The record is built from the two stored keys alone, so it has no status and no opening time,
    // even though the server list would give this server a status.
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(record["s_id"].asString(), "1");
    EXPECT_EQ(record["s_name"].asString(), "One");
}

TEST(FullList, CacheRoadAsksForTheRoleListFirst) {
    LoginWorld world;
    // The stored server must be there before the login. It lets the start panel come up at once,
    // without a reply to any role list request.
    world.store().setStringForKey("last_game_plat_name", "qk_hero");
    world.store().setStringForKey("qk_hero", "7");
    world.store().setStringForKey("servername_qk_hero", "Jade");
    world.store().setStringForKey("imei_qk_hero", "dev-7");
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
    ASSERT_TRUE(world.layer()->startLayer);
    ASSERT_TRUE(world.press(*world.layer()->startLayer, "onAllServers"));
    // On this way the role list has not arrived yet, so the button asks for it first. The server
    // list follows only after that reply, because its badges need the roles.
    EXPECT_EQ(world.countTo("/user/serverlist.php"), 0u);
    ASSERT_TRUE(world.lastTo("/user/plat_user_list.php"));
    world.answer("/user/plat_user_list.php", kRoles);
    EXPECT_FALSE(world.layer()->startLayer) << "the role list hands over to the open list";
    EXPECT_EQ(world.countTo("/user/serverlist.php"), 1u);
    // An empty list is still a valid reply: it makes a table with 0 cells, whereas a refused one
    // makes no table at all.
    world.answer("/user/serverlist.php", R"({"code":0,"msg":{"server_list":[]}})");
    Ref<TableView> view = std::dynamic_pointer_cast<TableView>(world.layer()->allServerLayer->getChildByTag(1));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->numberOfCells(), 0);
}

TEST(FullList, ServerListRepeatsAfterAFailure) {
    AtStartPanel at;
    ASSERT_TRUE(at.world.press(at.start(), "onAllServers"));
    at.world.fail("/user/serverlist.php");
    // The overlay stays up during the wait, so the player can't press anything between the failure
    // and the repeat.
    EXPECT_TRUE(at.world.overlayShown());
    EXPECT_EQ(at.world.countTo("/user/serverlist.php"), 1u);
    // The repeat goes out after a pause, not at once: the count is still 1 right after the failure
    // and 2 after 0.6 s.
    at.world.kit().step(0.6);
    EXPECT_EQ(at.world.countTo("/user/serverlist.php"), 2u);
    at.world.answer("/user/serverlist.php", R"({"code":-1})");
    EXPECT_FALSE(at.world.layer()->allServerLayer->getChildByTag(1));
    EXPECT_FALSE(at.world.overlayShown());
}

// After the last repeat the player may try again or go back to the start panel; a list
// without rows (no last server stored here) would have no way out.
TEST(FullList, GivingUpTheServerListReturnsToTheStartPanel) {
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "try again" : "give up");
        AtStartPanel at;
        ASSERT_TRUE(at.world.press(at.start(), "onAllServers"));
        // Each 9 s step is long enough for the next repeat to go out. The press sends request 1,
        // the first five failures lead to requests 2 to 6, and the sixth failure brings up the
        // dialog instead.
        for (int i = 0; i < 6; ++i) {
            at.world.fail("/user/serverlist.php");
            at.world.kit().stepFor(9);
        }
        EXPECT_EQ(at.world.countTo("/user/serverlist.php"), 6u);
        EXPECT_FALSE(at.world.overlayShown());
        ASSERT_TRUE(at.world.kit().answerDialog(again));
        if (again) {
            // Trying again sends the next request straight away, without the pause of a repeat.
            EXPECT_EQ(at.world.countTo("/user/serverlist.php"), 7u);
            EXPECT_TRUE(at.world.layer()->allServerLayer);
            EXPECT_TRUE(at.world.overlayShown());
            continue;
        }
        EXPECT_EQ(at.world.countTo("/user/serverlist.php"), 6u);
        EXPECT_FALSE(at.world.layer()->allServerLayer);
        EXPECT_FALSE(at.world.kit().findFirst<AllServerLayer>(at.world.layer()));
        ASSERT_TRUE(at.world.layer()->startLayer);
        // The panel comes back with the server it showed before the list was opened.
        EXPECT_EQ((*at.world.layer()->startLayer->server())["s_name"].asString(), "Three");
    }
}

}  // namespace
}  // namespace vek
