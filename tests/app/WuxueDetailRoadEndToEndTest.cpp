// The art detail road: the shipped client logs in as the wanderer against both loopback peers,
// opens its learned 开山掌 (tier 3, level 4) from the book, practises it to level 5, breaks
// through in the preview, stars it up and raises its second mnemonic in the panel, then goes
// back to the city with both sides holding the same art.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "testkit/RoadKit.h"
#include "wuxue/KJSJLayer.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueTupuLayer.h"

namespace vek {
namespace {

constexpr int kArt = 301;
constexpr int kFragment = 7301;
constexpr int kStone = 2020;

ValueRef entryOf(ValueRef arts, int id) {
    for (size_t i = 0; i < arts.size(); ++i) {
        if (arts[i]["_id"].asInt() == id) return arts[i];
    }
    return ValueRef();
}

TEST(WuxueDetailRoadEndToEnd, PracticeBreakthroughStarUpAndAMnemonicReachTheServerAndTheScreens) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("wuxue_detail_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_EQ(entryOf(before->record["gOutKF"], kArt)["_bigLev"].asInt(), 3);
    ASSERT_EQ(entryOf(before->record["gOutKF"], kArt)["_lev"].asInt(), 4);

    // What the screens showed on the way.
    bool fivePips = false, previewUp = false, resultUp = false, animation = false;
    std::optional<int> panelPoints;
    std::string slotTwo;
    while (program.frame()) {
        const Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (Ref<WuxueInfo> window = getWuxueInfo()) {
            if (window->tier() == 3 && window->level() == 5 && window->getNode("chongSp")->getChildrenCount() == 5) fivePips = true;
            animation = animation || testkit::EngineKit::findFirst<WuxueTupoAnimation>(window);
            resultUp = resultUp || testkit::EngineKit::findFirst<WuxueShenjieLayer>(window);
        }
        previewUp = previewUp || testkit::EngineKit::findFirst<WuxueTupuLayer>(scene);
        if (Ref<KJSJLayer> panel = testkit::EngineKit::findFirst<KJSJLayer>(scene)) {
            panelPoints = panel->points();
            const std::vector<std::string> texts = testkit::EngineKit::texts(panel->getNode("kjValue2"));
            if (texts.size() > 1) slotTwo = texts[1];
        }
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);
    EXPECT_TRUE(fivePips);
    EXPECT_TRUE(previewUp);
    EXPECT_TRUE(animation);
    EXPECT_TRUE(resultUp);
    EXPECT_EQ(panelPoints, 5);  // 6 stored, one spent
    EXPECT_EQ(slotTwo, "Lv.1");

    // The server: tier 4, grade 3, the second mnemonic at 1; 8 + 20 + 10 fragments and 20
    // stones spent; and the client holds the same.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    const ValueRef art = entryOf(after.record["gOutKF"], kArt);
    EXPECT_EQ(art["_bigLev"].asInt(), 4);
    EXPECT_EQ(art["_lev"].asInt(-1), 0);
    EXPECT_EQ(art["_grade"].asInt(), 3);
    EXPECT_EQ(Value(art["_kj"]), testkit::json("[1, 1, 0, 0]"));
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kFragment), gamepeer::bagCount(before->record["bag"], kFragment) - 38);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kStone), gamepeer::bagCount(before->record["bag"], kStone) - 20);
    EXPECT_EQ(after.base2["jineng"].asInt(), 5);
    const PlayerData& player = shareVekMgr().getPlayerData();
    bool found = false;
    for (const SkillBase& learned : player.gOutKF) {
        if (learned._id != kArt) continue;
        found = true;
        EXPECT_EQ(learned._bigLev, 4);
        EXPECT_EQ(learned._grade, 3);
        EXPECT_EQ(learned._kj, (std::array<int, 4>{1, 1, 0, 0}));
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(player.getGoodsNumFromBag(kFragment), gamepeer::bagCount(after.record["bag"], kFragment));
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().jineng, 5);

    // Back in the city with nothing of the book left.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(getWuXueLayer());
    EXPECT_FALSE(getWuxueInfo());
    EXPECT_FALSE(testkit::EngineKit::findFirst<KJSJLayer>(scene));
}

}  // namespace
}  // namespace vek
