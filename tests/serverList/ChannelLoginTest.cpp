/*
 * Drives the login screen through a LoginWorld on several channels and checks which road a login
 * takes, the platform's own account fields or the SDK. The channel tests open the scene, hand an
 * SDK result in through addQuDaoLogin where they need one, and read the effect from the manager's
 * m_userInfo, the key-value store and the recorded requests. The last test runs an own-account
 * login up to the redirect and searches log lines, bookkeeping texts and toasts for the secrets
 * used on the way.
 */
#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "serverList/LoginRules.h"
#include "serverList/LoginWorld.h"
#include "serverList/StartGameLayer.h"

namespace vek {
namespace {

using testkit::json;
using testkit::LoginWorld;

// Starts from the world's defaults so that the version and device values stay filled in. On an SDK
// channel this flag decides the road: with it the SDK logs in, without it the own-account fields
// appear.
SdkSettings thirdPlat() {
    SdkSettings sdk = LoginWorld::defaultSdk();
    sdk.isThirdPlat = true;
    return sdk;
}

// Adds the result of the name comparison, 0 or 1, for each recorded call, so other SDK calls do
// not disturb the count.
int sdkLoginCalls(LoginWorld& world) {
    int n = 0;
    for (const SdkCall& call : world.sdk().calls()) n += call.name == "SDK_LOGIN";
    return n;
}

TEST(ChannelLogin, SdkLayoutStartsTheSdkLoginAndPassesItsMessageOn) {
    LoginWorld world(QD_ADRD_SDK, thirdPlat());
    world.open();
    EXPECT_FALSE(world.field("username")) << "the channel layout has no account fields";
    // Opening the screen already starts one SDK login before a button is pressed; the press below
    // brings the total to 2.
    EXPECT_EQ(sdkLoginCalls(world), 1);
    ASSERT_TRUE(world.press("toLogin"));
    EXPECT_EQ(sdkLoginCalls(world), 2);

    // Plays the SDK's answer: the first argument ends up as plat_type, and the JSON text becomes
    // the account message that the role list request carries as plat_args.
    addQuDaoLogin("chan", R"({"uid":"77","token":"sdk-token"})");
    EXPECT_EQ(world.mgr().m_game_plat_name, "qk");
    EXPECT_EQ(world.mgr().m_userInfo["plat_type"].asString(), "chan");
    const RecordedHttpRequest* roles = world.lastTo("/user/plat_user_list.php");
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->formValue("plat_type"), "chan");
    EXPECT_EQ(json(roles->formValue("plat_args").value_or(""))["uid"].asString(), "77");

    // Channel builds do not remember typed accounts after the role list.
    world.answer("/user/plat_user_list.php",
                 R"({"code":1,"msg":{"game_plat_name":"chan_77","ticket":"t","time":1,"plat_type":"chan",)"
                 R"("rolelist":[{"s_id":"2","s_name":"Two"}]}})");
    EXPECT_FALSE(world.store().contains("LOGIN_USER"));
    EXPECT_EQ(world.mgr().m_game_plat_name, "chan_77");
    ASSERT_TRUE(world.layer()->startLayer);
}

TEST(ChannelLogin, MessageThatIsNotJsonLeavesTheAccountMessageEmpty) {
    LoginWorld world(QD_IOS_SDK, thirdPlat());
    world.open();
    addQuDaoLogin("chan", "uid=77");
    // Text that does not parse leaves msg null, yet the role list request still goes out once.
    EXPECT_TRUE(world.mgr().m_userInfo["msg"].isNull());
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 1u);
}

TEST(ChannelLogin, SdkChannelWithoutThirdPlatformUsesOwnAccounts) {
    LoginWorld world(QD_ADRD_SDK);
    world.open();
    EXPECT_TRUE(world.field("username"));
    EXPECT_EQ(sdkLoginCalls(world), 0);
    EXPECT_TRUE(getUseSelfOrSDK());
}

TEST(ChannelLogin, AnswerWhileInTheGameRebuildsTheLoginScene) {
    LoginWorld world(QD_ADRD_SDK, thirdPlat());
    world.open();
    world.mgr().m_game_plat_name = "chan_old";
    world.store().setStringForKey("imei_chan_old", "dev-old");
    world.store().setStringForKey("last_game_plat_name", "chan_old");
    // Taking the layer off the scene does not stand in for clearing the instance pointer, so both
    // are done; the SDK answer then finds no login screen to go to.
    world.layer()->removeFromParentAndCleanup(true);
    setLoginAndServerListInstance(nullptr);

    addQuDaoLogin("chan", R"({"uid":"88"})");
    // The device ticket key is "imei_" plus the old platform name. It and the last-account key
    // both read as empty now, so the old account is no longer remembered.
    EXPECT_EQ(world.store().getStringForKey("imei_chan_old"), "");
    EXPECT_EQ(world.store().getStringForKey("last_game_plat_name"), "");
    ASSERT_TRUE(loginAndServerListInstance());
    EXPECT_EQ(world.countTo("/user/plat_user_list.php"), 1u);
    world.kit().step(0.05);
    // One call comes from the first open() and one from the rebuilt layer.
    EXPECT_EQ(sdkLoginCalls(world), 2) << "the new layer starts its own SDK login too";
}

TEST(ChannelLogin, OwnAccountChannelsIgnoreTheSdkMessage) {
    LoginWorld world(QD_ADRD_SELF);
    world.open();
    // A known value beforehand lets the check tell a plat_type that was left alone from one
    // overwritten with "chan".
    world.mgr().m_userInfo.set("plat_type", "qk");
    addQuDaoLogin("chan", R"({"uid":"1"})");
    EXPECT_TRUE(world.mgr().m_userInfo["msg"].isNull());
    EXPECT_EQ(world.mgr().m_userInfo["plat_type"].asString(), "qk");
}

// No log line and no bookkeeping text carries the password, a ticket, the device ticket or
// the account message.
TEST(Secrets, NeverReachTheLogOrTheBookkeeping) {
    const std::string password = "Pw-7f3a-unique";
    LoginWorld world;
    // Stored under the platform name that the account check will answer with, so it belongs to
    // this account. The role list brings a different device ticket later, and neither may show up
    // in the texts.
    world.store().setStringForKey("imei_qk_hero", "DEV-TICKET-55");
    world.open();
    world.loginOwnAccount("hero", password, "qk_hero", "CHECK-TICKET-11");
    world.answer("/user/plat_user_list.php",
                 R"({"code":1,"msg":{"game_plat_name":"qk_hero","ticket":"ROLE-TICKET-22","time":1,)"
                 R"("imei_ticket":"DEV-TICKET-33","rolelist":[{"s_id":"3","s_name":"Three"}]}})");
    ASSERT_TRUE(world.press(*world.layer()->startLayer, "onEnterGame"));
    // The redirect first fails to connect and then, after a second press, gets a reply with code
    // 9, so the search covers what both outcomes write.
    world.fail("/user/plat_redirect.php");
    ASSERT_TRUE(world.press(*world.layer()->startLayer, "onEnterGame"));
    world.answer("/user/plat_redirect.php",
                 R"({"code":9,"msg":{"game_plat_name":"qk_hero","server_url":"127.0.0.1","server_port":"9"}})");
    // On an empty list the bookkeeping loop below would pass without having looked at anything.
    ASSERT_FALSE(world.books().curArgs().empty());
    const std::string secrets[] = {password, "CHECK-TICKET-11", "ROLE-TICKET-22", "DEV-TICKET-33", "DEV-TICKET-55"};
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        for (const std::string& line : world.kit().logLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& text : world.books().curArgs()) EXPECT_EQ(text.find(secret), std::string::npos) << text;
        for (const std::string& text : world.kit().toasts()) EXPECT_EQ(text.find(secret), std::string::npos);
    }
    // The password still went to the platform, inside the account check.
    EXPECT_EQ(world.lastTo("/user/usercheck.php")->queryValue("sn"), password);
}

}  // namespace
}  // namespace vek
