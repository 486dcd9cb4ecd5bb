// One challenge run on the virtual clock with a scripted server and every module loaded: the
// rival list, the fight preparation in mode 5, the server's first fight played in the fight
// scene, its result, go on, the second fight played in the same scene, its result with the
// counter one more, and stop back to a new faction window in the city.

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "app/SceneHost.h"
#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/FightScene.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionActivityLayer.h"
#include "faction/FactionBaishanmen.h"
#include "faction/FactionFightResult.h"
#include "faction/FactionLabels.h"
#include "faction/FactionMainLayer.h"
#include "fight/BronzeReadyFightLayer.h"
#include "fight/FightLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// The records of the peer's canned stream `name`, then the finish record with `fo`.
std::vector<Value> streamOf(const std::string& name, Value fo) {
    std::string error;
    const std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    EXPECT_TRUE(data) << error;
    std::vector<Value> out;
    if (!data) return out;
    const ValueRef records = (*data)["fights"]["streams"][name]["records"];
    for (size_t i = 0; i < records.size(); ++i) out.push_back(Value::object().set("fightRecord", Value(records[i])));
    fo.set("win", (*data)["fights"]["streams"][name]["win"].asInt(0));
    out.push_back(Value::object().set("fightRecord", Value::object().set("s", 5).set("fo", fo)));
    return out;
}

template <class T>
Ref<T> onScene(EngineKit& kit) {
    return EngineKit::findFirst<T>(kit.scene());
}

Value foOf(int health, int money) {
    return json(R"({"fType": 2, "maxHealth": 1200, "star": 3})")
        .set("health", health)
        .set("totalLoot", json(R"({"exploit": 10, "prestige": 20})").set("money", money));
}

TEST(FactionChallengeRun, TwoFightsInOneSceneThenStopReopensTheFactionWindow) {
    EngineKit kit;
    testkit::NetKit net;
    loadAllModules();
    rt().get<SceneHost>().install();
    shareVekMgr().setPlayerData(PlayerData(json(R"({
        "gBase": {"task": 1040, "taskState": 1, "money": 1000, "gold": 500, "energy": 60},
        "gRole": {"lev": 23, "exp": 0, "head": 92, "player": "hero.s1", "bone": 1,
                  "mai": [0,0,0,0,0,0,0,0,0], "jingjie": [0,0,0,0,0,0,0,0,0]},
        "gPlayer": {"name": "hero"}, "gOutKF": []})")));
    shareVekMgr().getPlayerData().gRole.set("guild", gb("天剑盟"));
    dispatcherEvent("g.role");
    openScreen("getMainUI");
    kit.step(1.0 / 60);
    const auto until = [&](const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) kit.step(1.0 / 60);
        return done();
    };

    // The faction window, its activities tab and the rival list.
    ASSERT_TRUE(openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag));
    auto shell = onScene<FactionMainLayer>(kit);
    ASSERT_TRUE(shell);
    net.replyToLast(8, json(R"({"result": 0, "group": {"level": 2, "myp": 9, "members": 5}})"));
    shell->onActivity();
    const auto tab = std::dynamic_pointer_cast<FactionActivityLayer>(shell->page(3));
    ASSERT_TRUE(tab);
    tab->joinCallback(Args::of(2));
    const auto list = onScene<FactionBaishanmen>(kit);
    ASSERT_TRUE(list);
    Value groups = Value::array();
    for (const char* name : {"铁剑门", "青城派"}) groups.append(Value::object().set("groupname", gb(name)).set("level", 2));
    net.replyToLast(230, Value::object().set("result", 0).set("groups", groups));
    list->selectFaction(Args::of(2));
    list->onFight();
    const auto prep = EngineKit::findFirst<BronzeReadyFightLayer>(list);
    ASSERT_TRUE(prep);
    prep->startFight();
    EXPECT_EQ(net.lastRequest(231)["enemy"].asString(), gb("青城派"));

    // Fight 1: the start reply, then the server's records.
    net.replyToLast(231, json(R"({"result": 0})"));
    for (const Value& m : streamOf("win", foOf(1080, 2000))) net.serverMessage(m);
    ASSERT_TRUE(until([&] { return onScene<FactionFightResult>(kit) != nullptr; }, 240));
    const auto fightScene = std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene());
    ASSERT_TRUE(fightScene);
    const auto fightLayer = onScene<FightLayer>(kit);
    ASSERT_TRUE(fightLayer);
    auto result = onScene<FactionFightResult>(kit);
    EXPECT_EQ(result->counter()->getString(), "1");
    EXPECT_TRUE(result->getNode("goOnBtn")->isVisible());

    // Go on: the dialog goes with the accepted reply; fight 2 plays in the same scene.
    kit.stepFor(1.5);
    result->onGo();
    net.replyToLast(232, json(R"({"result": 0})"));
    EXPECT_FALSE(onScene<FactionFightResult>(kit));
    for (const Value& m : streamOf("win", foOf(900, 4000))) net.serverMessage(m);
    ASSERT_TRUE(until([&] { return onScene<FactionFightResult>(kit) != nullptr; }, 240));
    EXPECT_EQ(rt().get<Director>().getRunningScene(), fightScene);
    EXPECT_EQ(onScene<FightLayer>(kit), fightLayer);
    result = onScene<FactionFightResult>(kit);
    EXPECT_EQ(result->counter()->getString(), "2");
    EXPECT_EQ(labelText(result->getNode("money")), "4000");

    // Stop: the city with a new faction window at z-order 15 on its home tab.
    kit.stepFor(1.5);
    result->onOver();
    net.replyToLast(233, json(R"({"result": 0})"));
    EXPECT_EQ(GlobalData::getInstance().getBaiShanMenCount(), 0);
    ASSERT_TRUE(until([&] { return onScene<FactionMainLayer>(kit) != nullptr; }, 5));
    EXPECT_NE(rt().get<Director>().getRunningScene(), fightScene);
    const auto reopened = onScene<FactionMainLayer>(kit);
    EXPECT_NE(reopened, shell);
    EXPECT_EQ(reopened->getZOrder(), 15);
    EXPECT_EQ(reopened->getTag(), FactionMainLayer::kRootTag);
    EXPECT_EQ(reopened->currentTab(), 1);
}

}  // namespace
}  // namespace vek
