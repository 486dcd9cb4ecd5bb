// The login road against the loopback platform peer over the real HTTP client, up to the
// game connection and the host's login on it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "createRole/CreateRoleLayer.h"
#include "host/services/http/CurlHttpClient.h"
#include "peers/platform/PlatformPeer.h"
#include "serverList/LoginModule.h"
#include "serverList/LoginWorld.h"
#include "serverList/StartGameLayer.h"

namespace vek {
namespace {

using testkit::json;
using testkit::LoginWorld;

// Gives each test a platform peer of its own, since gtest builds a new fixture object per test.
// The account and the game server are set before the peer starts, and the tests check first that
// port_ is no longer 0, so a peer that did not start fails there and not in a long wait.
class LoginEndToEnd : public ::testing::Test {
protected:
    LoginEndToEnd() : peer_(*PlatformPeer::readDataFile(PlatformPeer::defaultDataFile())) {
        peer_.setPassword("wanderer", password_);
        peer_.setGameServer("127.0.0.1", "8300");
        port_ = peer_.start(0);
    }

    // The world runs on the real HTTP client, so its scripted pointer is null and the helpers
    // lastTo(), countTo(), answer() and fail() cannot be used on it; the tests ask peer_ what was
    // served instead. The base address has to be set before the world takes the settings.
    std::unique_ptr<LoginWorld> makeWorld() {
        Settings settings = testkit::loginSettings(0);
        settings.platUrl = peer_.baseUrl();
        auto world = std::make_unique<LoginWorld>(settings, std::make_unique<CurlHttpClient>());
        registerLoginModule();
        return world;
    }

    // Steps the engine, letting real time pass for the loopback replies, until `done`.
    static bool stepUntil(LoginWorld& world, const std::function<bool()>& done) {
        // Makes up to 1000 rounds of a 0.01 engine step and a 2 ms sleep, which is 10 s of engine
        // time and at least 2 s of real time. Without the sleep the engine clock would run ahead
        // while the socket reply is still on its way.
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            world.kit().step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last round may have finished the work, so the condition is read once more before
        // giving up.
        return done();
    }

    // Taken from the clock, so it differs between runs and a check against a fixed text could not
    // pass.
    const std::string password_ = "e2e-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    PlatformPeer peer_;
    uint16_t port_ = 0;
};

TEST_F(LoginEndToEnd, OwnAccountToTheGameConnectionAndRoleCreation) {
    ASSERT_NE(port_, 0);
    std::unique_ptr<LoginWorld> world = makeWorld();
    world->open();
    world->type("username", "wanderer");
    world->type("password", password_);
    ASSERT_TRUE(world->press("toLogin"));
    // The start panel needs two replies, the account check and then the role list, as the served()
    // list further down confirms.
    ASSERT_TRUE(stepUntil(*world, [&] { return static_cast<bool>(world->layer()->startLayer); }));
    EXPECT_EQ((*world->layer()->startLayer->server())["s_name"].asString(), "青云一区");
    EXPECT_EQ(world->mgr().m_game_plat_name, "qk_wanderer");
    EXPECT_EQ(world->store().getStringForKey("LOGIN_USER"), "wanderer");
    EXPECT_EQ(world->credentials().get("LOGIN_PASSWORD"), password_);
    EXPECT_EQ(world->mgr().m_userInfo["msg"]["imei_ticket"].asString(), peer_.deviceTicket("qk_wanderer"));

    // Taken before the press, so that the wait reacts to the connection opened by entering the
    // game and not to an earlier one.
    const size_t opened = world->net().connection().openedUrls().size();
    ASSERT_TRUE(world->press(*world->layer()->startLayer, "onEnterGame"));
    ASSERT_TRUE(stepUntil(*world, [&] { return world->net().connection().openedUrls().size() > opened; }));
    EXPECT_EQ(world->net().connection().openedUrls().back(), "ws://127.0.0.1:8300/echo.ws");
    // The chosen server id is stored under the bare platform name, and that name under
    // last_game_plat_name, so a later start can find the server through the account.
    EXPECT_EQ(world->store().getStringForKey("qk_wanderer"), "1");
    EXPECT_EQ(world->store().getStringForKey("last_game_plat_name"), "qk_wanderer");
    const std::vector<std::string> expected = {"/user/usercheck.php", "/user/plat_user_list.php",
                                               "/user/plat_redirect.php"};
    // Compares the whole sequence, so a repeated or additional request fails as well as a missing
    // one.
    EXPECT_EQ(peer_.served(), expected);

    // The host logs in on the connection; the account has no role there yet.
    world->net().connection().acceptOpen();
    world->kit().step(0.01);
    const Value login = world->net().lastRequest(VekMgr::kLoginCommand);
    ASSERT_FALSE(login.isNull());
    EXPECT_EQ(login["plat_name"].asString(), "qk_wanderer");
    EXPECT_EQ(login["s_id"].asInt(), 1);
    // The reply holds result 0 and no role data, which leads to role creation with the login
    // instance cleared.
    world->net().replyToLast(VekMgr::kLoginCommand, json(R"({"result":0})"));
    EXPECT_FALSE(loginAndServerListInstance());
    EXPECT_TRUE(testkit::EngineKit::findFirst<CreateRoleLayer>(world->kit().scene()));
}

TEST_F(LoginEndToEnd, RegistrationOfANewAccountStartsAtTheHotServer) {
    ASSERT_NE(port_, 0);
    std::unique_ptr<LoginWorld> world = makeWorld();
    world->open();
    ASSERT_TRUE(world->press("toRigister"));
    world->type("username2", "freshling");
    world->type("password2", password_);
    world->type("password3", password_);
    ASSERT_TRUE(world->press("registNow"));
    ASSERT_TRUE(stepUntil(*world, [&] { return static_cast<bool>(world->layer()->startLayer); }));
    // The new account starts at another server than the wanderer account does in the test above.
    EXPECT_EQ((*world->layer()->startLayer->server())["s_name"].asString(), "青云二区");
    EXPECT_TRUE(world->mgr().m_isNewUser);
    EXPECT_EQ(world->store().getStringForKey("LOGIN_USER"), "freshling");

    // The hot server is open; the maintenance server answers with its remaining time.
    world->layer()->currentServer->set("s_id", "3");
    // The entry was changed in place, and this press already asks for server 3, so entering the
    // game reads the entry at press time.
    ASSERT_TRUE(world->press(*world->layer()->startLayer, "onEnterGame"));
    ASSERT_TRUE(stepUntil(*world, [&] { return !world->kit().toasts().empty(); }));
    // The remaining time is split into units: 1 hour, 2 minutes and 5 seconds are 3725 seconds in
    // all.
    EXPECT_EQ(world->kit().lastToast(), "系统维护中 1小时2分钟5秒 后开启!");
}

TEST_F(LoginEndToEnd, WrongPasswordShowsThePlatformText) {
    ASSERT_NE(port_, 0);
    std::unique_ptr<LoginWorld> world = makeWorld();
    world->open();
    world->type("username", "wanderer");
    world->type("password", "not-the-password");
    ASSERT_TRUE(world->press("toLogin"));
    // A refused login brings no start panel, so the wait is for the dialog; waiting for startLayer
    // would use up all the rounds.
    ASSERT_TRUE(stepUntil(*world, [&] { return static_cast<bool>(world->kit().topDialog()); }));
    EXPECT_EQ(world->kit().topDialog()->getText(), "账号或密码错误");
    EXPECT_FALSE(world->layer()->startLayer);
}

}  // namespace
}  // namespace vek
