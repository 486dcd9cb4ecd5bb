// The prepared role: the platform's "wanderer" account logs in with the shipped client against
// both peers on loopback and stands in city 6601 with its purses, counters and every hub button;
// and everything the role holds has its record in the client's tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/UiOpenData.h"
#include "hub/UnlockRules.h"
#include "peers/game/GamePeer.h"
#include "peers/platform/PlatformPeer.h"
#include "testkit/NetKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

// The same text goes into the environment variable and into the script's password field; the login
// depends on the two being equal.
constexpr const char* kPassword = "wanderer-test-password";

// The placeholders ${user} and ${password} are filled from the values handed to playScript. The
// steps run in order: the request 9001 has to be answered with result 0 before the hub screen is
// expected, and the closing wait lets the city run on for a moment before the test looks at it.
Value loginScript() {
    return testkit::json(R"({
      "name": "the wanderer enters the city",
      "steps": [
        {"expect": "screen", "screen": "LoginAndServerListLayer"},
        {"type": "username", "text": "${user}"},
        {"type": "password", "text": "${password}"},
        {"press": "toLogin"},
        {"expect": "screen", "screen": "StartGameLayer"},
        {"press": "onEnterGame"},
        {"expect": "request", "cmd": 9001, "result": 0},
        {"expect": "screen", "screen": "MainUILayer"},
        {"wait": 1}
      ]})");
}

// Reads the role from a fresh peer over the default data, not from the peer of a running program,
// so it gives the prepared state that no login has touched. A function with a return value cannot
// use ASSERT, so failures are recorded with EXPECT and empty values stand in; no empty optional is
// dereferenced.
gamepeer::Role wanderer() {
    std::string error;
    const std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    EXPECT_TRUE(data) << error;
    GamePeer peer(data ? *data : Value::object(), "salt");
    const std::optional<gamepeer::Role> role = peer.role("qk_wanderer", 1);
    EXPECT_TRUE(role);
    return role ? *role : gamepeer::Role();
}

// The run's demo password, for one test.
class DemoPassword {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer hold after the environment changes. The last argument 1 makes setenv overwrite
    // an existing value.
    explicit DemoPassword(const char* password) {
        if (const char* old = std::getenv("VEK_DEMO_PASSWORD")) old_ = old;
        setenv("VEK_DEMO_PASSWORD", password, 1);
    }
    // Puts the variable back even when an ASSERT leaves the test early. A variable that was not
    // set before is removed rather than set to an empty text.
    ~DemoPassword() {
        if (old_) {
            setenv("VEK_DEMO_PASSWORD", old_->c_str(), 1);
        } else {
            unsetenv("VEK_DEMO_PASSWORD");
        }
    }

private:
    // Empty when the variable was not set at all, which differs from a variable set to an empty
    // text.
    std::optional<std::string> old_;
};

TEST(WandererEndToEnd, TheWandererLogsInToTheCityWithItsCountersAndEveryHubButton) {
    // The program's password opens every platform account, the wanderer's too, though the
    // program's own account is the sample one.
    DemoPassword password(kPassword);
    // The password object is declared before the program, so the variable is in place when the
    // program is built and is restored only after the program is destroyed.
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions(""), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(program.playScript(loginScript(), {{"user", "wanderer"}, {"password", kPassword}})) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // The expected values come from the prepared data, so the checks below compare what reached
    // the client with the source and not with the running peer's copy.
    const gamepeer::Role role = wanderer();
    const GamePeer::Counts counts = program.gamePeer()->counts();
    // One login and no created role show that the account found its prepared role instead of
    // getting a new one.
    EXPECT_EQ(counts.logins, 1);
    EXPECT_EQ(counts.rolesCreated, 0);
    EXPECT_EQ(counts.refused, 0);

    // In the city, with the prepared record, its "g.base2" block and its schemes.
    EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gPlayer["sceneId"].asInt(), 6601);
    EXPECT_EQ(player.gRole["lev"].asInt(), 23);
    EXPECT_GT(player.gBase["task"].asInt(), 1030);
    // The default of -1 keeps a missing field from passing as the expected 0.
    EXPECT_EQ(player.gBase["taskState"].asInt(-1), 0);
    for (const char* purse : {"money", "gold", "energy", "pay", "prestige", "longlin"}) {
        EXPECT_EQ(player.gBase[purse], role.record["gBase"][purse]) << purse;
        // Equality alone would also hold if the purse were missing on both sides; the positive
        // amount rules that out.
        EXPECT_GT(player.gBase[purse].asInt(), 0) << purse;
    }
    EXPECT_GT(player.gBase["gold"].asInt(), 300);
    EXPECT_LT(player.gBase["energy"].asInt(), player.gBase["maxEnergy"].asInt());
    EXPECT_EQ(player.nowFightFubenId, 10310);
    EXPECT_EQ(player.getFubenFightCount(20030), 2);
    EXPECT_EQ(player.gOutKF.size(), role.record["gOutKF"].size());
    EXPECT_GT(player.getGoodsNumFromBag(2009), 0);  // sweep tickets
    for (int slot = 1; slot <= 8; ++slot) EXPECT_TRUE(player.getPropBase(slot)) << slot;

    GlobalData& cache = GlobalData::getInstance();
    const Base2Data& base2 = cache.getBase2Data();
    EXPECT_EQ(base2.vip, 2);
    EXPECT_EQ(base2.zhiye, 1);
    EXPECT_GT(base2.qi, 0);
    EXPECT_GT(base2.huen, 0);
    EXPECT_GT(base2.jineng, 0);
    EXPECT_EQ(cache.getWudouKf()[0], role.kf["7"][0].asInt());
    EXPECT_EQ(cache.getFirstChargeState(0), 1);
    EXPECT_EQ(cache.getFirstChargeState(1), 0);
    EXPECT_EQ(cache.getMineNum(), 3);

    // Every button of the hub's table is open at the role's progress as the client holds it.
    const std::vector<UnlockRow> rows = readUnlockRows(shareMap().getDataFormFile("zjm.data"));
    // The expected buttons are worked out from the client's own table and quest progress, the same
    // rules the hub's model is compared with further down.
    const ShownButtons shown =
        buildShownButtons(rows, QuestProgress{player.gBase["task"].asInt(), player.gBase["taskState"].asInt()});
    size_t placed = 0;
    // Counts the rows that have a place on the hub and a name; the others can never show as a
    // button.
    for (const UnlockRow& row : rows) placed += placeOf(row.pos) != ButtonPlace::None && !row.name.empty();
    std::set<std::string> names(shown.menu.begin(), shown.menu.end());
    for (const auto& [pos, name] : shown.left) names.insert(name);
    for (const auto& [pos, name] : shown.right) names.insert(name);
    // The set joins the menu and both sides and drops repeated names, so the sizes agree only if
    // each placed row is shown under a name of its own. With 12 placed rows and one still locked,
    // 11 names would fail here.
    EXPECT_EQ(names.size(), placed);
    // and the hub's own model shows them all.
    const Ref<UiOpenData> model = cache.getMainUIDataAs<UiOpenData>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->isBuilt());
    // Comparing whole lists also holds the model to the order of the buttons, which the set above
    // ignores.
    EXPECT_EQ(model->getShowBtns(), shown.menu);
    EXPECT_EQ(model->getLeftBtns(), shown.left);
    EXPECT_EQ(model->getRightBtns(), shown.right);
}

// Here the login comes from the script file given in the options, not from loginScript. The last
// check compares the player field on both sides, so the client must hold this very role and not
// just any role standing in 6601.
TEST(WandererEndToEnd, TheWanderersLoginRoadStandsInTheCity) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("login_wanderer.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_TRUE(program.gamePeer()->hasRole("qk_wanderer", 1));
    EXPECT_EQ(program.gamePeer()->counts().rolesCreated, 0);
    EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
    EXPECT_EQ(shareVekMgr().getPlayerData().gPlayer["sceneId"].asInt(), 6601);
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), 6601);
    EXPECT_EQ(shareVekMgr().getPlayerData().gRole["player"].asString(), program.gamePeer()->role("qk_wanderer", 1)->record["gRole"]["player"].asString());
}

// Needs no client and no login: it walks through the prepared role and looks up each id it refers
// to in the client's tables. After a change to the prepared data, the id in a failure message
// tells which record is lacking.
TEST(WandererRecords, EveryGoodsArtStageAndQuestTheWandererHoldsHasARecord) {
    Runtime runtime;
    DataMap& tables = shareMap();
    const gamepeer::Role role = wanderer();
    const ValueRef record = role.record;

    std::set<int> goods;
    for (size_t i = 0; i < record["bag"].size(); ++i) goods.insert(record["bag"][i]["i"].asInt());
    // The three sources differ in shape: bag and equipment entries carry the goods id in "i",
    // while the belt lists bare ids.
    record["equip"].forEachMember([&](const std::string&, ValueRef piece) { goods.insert(piece["i"].asInt()); });
    for (size_t i = 0; i < record["belt"].size(); ++i) goods.insert(record["belt"][i].asInt());
    // 0 is no goods id, so it is dropped before the lookup.
    goods.erase(0);
    // Keeps the loop below from passing on an empty or nearly empty set, for instance after a
    // renamed field.
    EXPECT_GE(goods.size(), 20u);
    for (int id : goods) EXPECT_TRUE(tables.getPropFromId(id).isObject()) << "goods " << id;

    std::set<int> arts;
    for (size_t i = 0; i < record["gOutKF"].size(); ++i) arts.insert(record["gOutKF"][i]["_id"].asInt());
    // Taken before the scheme arts join the set. An art that is in a scheme but not learned makes
    // the set grow: 12 learned arts and one foreign id give 13, and the comparison fails.
    const size_t learned = arts.size();
    role.kf.forEachMember([&](const std::string&, ValueRef ids) {
        for (size_t i = 0; i < ids.size(); ++i) arts.insert(ids[i].asInt());
    });
    arts.erase(0);
    EXPECT_EQ(arts.size(), learned);  // the schemes hold learned arts only
    for (int id : arts) EXPECT_TRUE(tables.getOutFromId(id).isObject()) << "art " << id;

    std::set<int> stages = {record["nowFightFubenId"].asInt(), record["nowJYFubenId"].asInt()};
    // The keys of the stage record are the ids themselves; a key that is no number makes stoi
    // throw and fails the test.
    record["fuben"].forEachMember([&](const std::string& id, ValueRef) { stages.insert(std::stoi(id)); });
    for (int id : stages) {
        // Ids from 20000 on are elite stages and lean on the normal stage 10000 below: 20030 is
        // looked up as 10030, and in the elite table under its own id as well.
        const int normal = id >= 20000 ? id - 10000 : id;
        EXPECT_TRUE(tables.getNormalFubenFromKey(std::to_string(normal)).isObject()) << "stage " << id;
        EXPECT_TRUE(tables.getNormalFubenpFromId(normal)["npcs"].isArray()) << "stage " << id;
        if (id >= 20000) {
            EXPECT_TRUE(tables.getEliteFubenpFromId(id).isObject()) << "stage " << id;
        }
        const ValueRef npcs = tables.getNormalFubenpFromId(normal)["npcs"];
        // Each NPC of the stage needs a role record of its own.
        for (size_t i = 0; i < npcs.size(); ++i) EXPECT_TRUE(tables.getRoleFromId(npcs[i].asInt()).isObject());
    }
    for (int chapter = 1; chapter <= 3; ++chapter) {
        bool passed = true;
        tables.getDataFormFile("fuben.data").forEachMember([&](const std::string& id, ValueRef stage) {
            // One stage of the chapter without a star turns the flag false, and it stays false for
            // the remaining stages. A stage the role has no record of counts as one without a
            // star.
            if (stage["fset"].asInt() == chapter) passed = passed && record["fuben"][id]["star"].asInt() > 0;
        });
        EXPECT_TRUE(passed) << "chapter " << chapter;
    }

    const int quest = record["gBase"]["task"].asInt();
    EXPECT_TRUE(tables.getDataFormFile("task.data")[std::to_string(quest)].isObject()) << "quest " << quest;
}

}  // namespace
}  // namespace vek
