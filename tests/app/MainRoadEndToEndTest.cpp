// The headless client plays the main road against both peers on loopback, over the real HTTP
// client and WebSocket connection: login, server, role creation, the city, the first fight
// simulated by the client and played by the fight scene, its end message answered.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/ClientProgram.h"
#include "app/SceneSummary.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/GameSession.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "peers/platform/PlatformPeer.h"
#include "sfight/FightSettings.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

bool runningHas(const std::string& className) {
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return false;
    std::function<bool(const Ref<Node>&)> find = [&](const Ref<Node>& node) {
        if (nodeClassName(*node) == className) return true;
        for (const Ref<Node>& child : node->getChildren()) {
            if (find(child)) return true;
        }
        return false;
    };
    return find(scene);
}

class MainRoadEndToEnd : public ::testing::Test {
protected:
    void play() {
        ASSERT_TRUE(program.start()) << out.str();
        // One duel for every run: the easy first stage is won with this seed.
        rt().get<sfight::FightSettings>().nextSeed = [] { return std::uint64_t{20261226}; };
        ASSERT_TRUE(testkit::playToEnd(program, out));
    }

    std::ostringstream out;
    ClientProgram program{testkit::roadOptions("main_road.json"), out};
};

TEST_F(MainRoadEndToEnd, TheScriptPlaysEveryStepAgainstThePeers) {
    play();
    const std::string printed = out.str();
    size_t passedSteps = 0;
    for (size_t at = printed.find("  ok"); at != std::string::npos; at = printed.find("  ok", at + 1)) ++passedSteps;
    EXPECT_EQ(passedSteps, program.driver()->stepCount()) << printed;
    EXPECT_EQ(printed.find("FAILED"), std::string::npos);

    // The platform saw the login road, the game server the session and the fight.
    const std::vector<std::string> platformRoad = {"/user/usercheck.php", "/user/plat_user_list.php",
                                                   "/user/lastinfo.php", "/user/plat_redirect.php"};
    EXPECT_EQ(program.platformPeer()->served(), platformRoad);
    const GamePeer::Counts counts = program.gamePeer()->counts();
    EXPECT_EQ(counts.logins, 1);
    EXPECT_EQ(counts.rolesCreated, 1);
    EXPECT_EQ(counts.fightsStarted, 1);
    EXPECT_EQ(counts.fightEndsAccepted, 1);
    EXPECT_EQ(counts.fightEndsRefused, 0);
    EXPECT_EQ(counts.refused, 0);
    EXPECT_TRUE(program.gamePeer()->hasRole("qk_newcomer", 2));

    // The client: in the city with its hub, the role's data merged from the pushes.
    VekMgr& mgr = shareVekMgr();
    EXPECT_TRUE(mgr.isConnectionOk());
    EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
    EXPECT_TRUE(runningHas("MainUILayer"));
    EXPECT_TRUE(mgr.getPlayerData().gPlayer.isObject());
    EXPECT_EQ(mgr.getPlayerData().gBase["money"].asInt(), 1200);
    EXPECT_EQ(mgr.getPlayerData().getPuTongFuben(10010), 3);
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().jineng, 10);
    EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns().empty());
    EXPECT_FALSE(rt().get<RequestRoad>().s_simFight());
    EXPECT_EQ(rt().get<GameSession>().awaitingReplies(), 0u);
    EXPECT_EQ(rt().get<GameSession>().state(), GameSession::State::LoggedIn);
}

// The member names of the hub's feature buttons that stand in its menu or show in its bars.
std::vector<std::string> shownHubButtons() {
    std::vector<std::string> names;
    const Ref<MainUILayer> hub = mainInstance();
    if (!hub) return names;
    auto in = [](const std::vector<Ref<Node>>& list, const Ref<Node>& button) {
        return std::find(list.begin(), list.end(), button) != list.end();
    };
    for (const char* name : {"btnPerson", "btnEquip", "btnXinFa", "btnWuXue", "btnJingMai", "btnMail", "btnBangPai",
                             "btnCanWu", "btnSign", "btnSmallHelper", "btnMap", "btnWulin", "btnChongzhi",
                             "btnShancheng", "btnHuodong", "btnFirstRecharge", "btnLiBao"}) {
        const Ref<Node> button = hub->getNode(name);
        if (!button) continue;
        const bool inBar = (in(hub->leftButtons(), button) || in(hub->rightButtons(), button)) && button->isVisible();
        if (in(hub->menuButtons(), button) || inBar) names.push_back(name);
    }
    return names;
}

// The game server sends "g.role" only after role creation: a second login of the same account
// must still show the buttons of the role's progress.
TEST_F(MainRoadEndToEnd, ASecondLoginOfTheSameAccountShowsTheSameHubButtons) {
    play();
    const std::vector<std::string> first = shownHubButtons();
    ASSERT_FALSE(first.empty());

    program.platformPeer()->setPassword("newcomer", "second-pw");
    openScreen("backToLogin", false);
    const Value again = testkit::json(R"({"name": "second login", "steps": [
        {"include": "login.json"}, {"expect": "screen", "screen": "MainUILayer"}]})");
    ASSERT_TRUE(program.playScript(again, {{"user", "newcomer"}, {"password", "second-pw"}}));
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().rolesCreated, 1);
    EXPECT_EQ(shownHubButtons(), first);
}

TEST_F(MainRoadEndToEnd, ALostGameConnectionTellsThePlayerAndLeadsBackToLogin) {
    play();
    program.gamePeer()->dropAll();
    // The drop reaches the client over the network: wait for it in real time, bounded.
    Ref<StockDialog> dialog;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!dialog && std::chrono::steady_clock::now() < deadline) {
        program.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        dialog = rt().get<PopupLog>().topDialog();
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), "与服务器的连接已断开，请重新登录");
    EXPECT_FALSE(shareVekMgr().isConnectionOk());
    ASSERT_TRUE(dialog->pressOk());
    program.frame();
    EXPECT_TRUE(runningHas("LoginAndServerListLayer"));
    EXPECT_FALSE(shareVekMgr().getPlayerData().isLoaded());
}

TEST(ScriptAccount, TheProgramLogsInWithTheAccountTheScriptNames) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions(std::string(VEK_TEST_DATA_DIR) + "/../app/data/scripts/account_login.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_NE(out.str().find("account wanderer)"), std::string::npos) << out.str();
    EXPECT_EQ(shareVekMgr().m_game_plat_name, "qk_wanderer");
    EXPECT_EQ(program.gamePeer()->counts().logins, 1);

    // A script given as a value names its includes from the resource scripts.
    EXPECT_FALSE(program.playScript(testkit::json(R"({"steps": [{"include": "absent.json"}]})"), {}));
    EXPECT_NE(out.str().find("script: step 1: cannot read the included script "), std::string::npos) << out.str();
    std::string error;
    const std::optional<Script> login = ScriptDriver::load(testkit::json(R"({"steps": [{"include": "login.json"}]})"),
                                                           std::string(VEK_RESOURCE_DIR) + "/scripts", error);
    ASSERT_TRUE(login) << error;
    ASSERT_TRUE(program.playScript(testkit::json(R"({"steps": [{"include": "login.json", "when": "FightLayer"}]})"), {}));
    EXPECT_EQ(program.driver()->stepCount(), login->steps.size());
}

TEST(ConnectionAddress, TheClientRefusesAddressesThatAreNotAHostAPortAndAPath) {
    testkit::EngineKit kit;
    VekMgr& mgr = shareVekMgr();
    for (const char* address : {"ws://127.0.0.1/echo.ws", "ws://:8300/echo.ws", "ws://127.0.0.1:0/echo.ws",
                                "ws://127.0.0.1:65536/echo.ws", "ws://127.0.0.1:8300", "http://127.0.0.1:8300/echo.ws",
                                "ws://user@127.0.0.1:8300/echo.ws", "ws://bad host:8300/echo.ws",
                                "ws://127.0.0.1:83x0/echo.ws", "ws://999.1.1.1:8300/echo.ws", ""}) {
        EXPECT_FALSE(mgr.initSocket(address)) << address;
        EXPECT_EQ(rt().get<GameSession>().state(), GameSession::State::Closed) << address;
    }
    EXPECT_TRUE(mgr.initSocket("ws://127.0.0.1:8300/echo.ws"));
    EXPECT_EQ(rt().get<GameSession>().state(), GameSession::State::Connecting);
    mgr.onCloseSocket();
}

}  // namespace
}  // namespace vek
