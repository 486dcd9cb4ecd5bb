/*
 * Checks the two ways back to the login layer: onBackLogin ends at the login screen, and
 * onBackServer takes the same account on to the server choice. Both tests begin with loggedIn()
 * and expect a new layer and a closed connection. They fetch that layer through
 * loginAndServerListInstance(), because the world still holds the old one.
 */
#include "core/host/SceneMgr.h"

#include <gtest/gtest.h>

#include "serverList/LoginModule.h"
#include "serverList/LoginWorld.h"
#include "serverList/StartGameLayer.h"

namespace vek {
namespace {

using testkit::LoginWorld;

constexpr const char* kRoles =
    R"({"code":1,"msg":{"game_plat_name":"qk_hero","ticket":"tk-roles","time":1700000100,"plat_type":"qk",)"
    R"("imei_ticket":"dev-77","rolelist":[{"s_id":"5","s_name":"Five","headpicture":"97","role_level":"9"}]}})";

// Logged in on the platform with the start panel of server 5 shown.
void loggedIn(LoginWorld& world) {
    registerLoginModule();
    // Written before the login, under the platform name that the check will return, so server 5
    // counts as the account's last server when the role list arrives.
    world.store().setStringForKey("qk_hero", "5");
    world.open();
    world.loginOwnAccount("hero", "pw", "qk_hero");
    world.answer("/user/plat_user_list.php", kRoles);
    ASSERT_TRUE(world.layer()->startLayer);
}

TEST(SceneMgr, BackToLoginLeavesTheGameForTheLoginScreen) {
    LoginWorld world;
    loggedIn(world);
    world.store().setStringForKey("imei_qk_hero", "dev-77");
    EXPECT_TRUE(SceneMgr::onBackLogin());
    world.kit().step(0.02);
    Ref<LoginAndServerListLayer> fresh = loginAndServerListInstance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, world.layer());
    EXPECT_FALSE(fresh->startLayer);
    // The one request is from loggedIn(); going back to the login screen asks for no role list.
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 1u);
    EXPECT_EQ(world.store().getStringForKey("imei_qk_hero"), "dev-77") << "backToLogin(false) keeps the device ticket";
    EXPECT_EQ(world.net().connection().state(), ScriptedConnection::State::Closed);
}

TEST(SceneMgr, BackToServerGoesOnToTheServerChoiceOfTheSameAccount) {
    LoginWorld world;
    loggedIn(world);
    EXPECT_TRUE(SceneMgr::onBackServer());
    world.kit().step(0.02);
    Ref<LoginAndServerListLayer> fresh = loginAndServerListInstance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, world.layer());
    // The new layer has sent its own role list request without a typed login, and it shows no
    // start panel until that is answered.
    ASSERT_EQ(world.countTo("/user/plat_user_list.php"), 2u);
    world.answer("/user/plat_user_list.php", kRoles);
    ASSERT_TRUE(fresh->startLayer);
    ASSERT_TRUE(fresh->startLayer->server());
    EXPECT_EQ(fresh->startLayer->server()->get("s_id").asString(), "5");
    EXPECT_EQ(world.net().connection().state(), ScriptedConnection::State::Closed);
}

TEST(SceneMgr, WithoutTheLoginModuleNothingHappens) {
    // Sets up an engine but registers no login module, so both calls have nothing to hand over to
    // and return false.
    testkit::EngineKit kit;
    EXPECT_FALSE(SceneMgr::onBackLogin());
    EXPECT_FALSE(SceneMgr::onBackServer());
}

}  // namespace
}  // namespace vek
