// The martial-arts road: the shipped client logs in as the wanderer against both loopback
// peers, opens the book from the hub, learns a sword art from its row, closes the pop-up and
// the book, and stands in the city with the hub's buttons back and the art learned on both
// sides.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "wuxue/StudySkill.h"
#include "wuxue/WuxueLayer.h"

namespace vek {
namespace {

constexpr int kArt = 314;       // 落英剑, a sword art
constexpr int kFragment = 7314;  // its fragments, 12 needed

bool learned(ValueRef arts, int id) {
    for (size_t i = 0; i < arts.size(); ++i) {
        if (arts[i]["_id"].asInt() == id) return true;
    }
    return false;
}

TEST(WuxueRoadEndToEnd, TheWandererLearnsAnArtFromItsRowAndTheBookShowsItLearned) {
    std::ostringstream out;
    const ClientOptions options = testkit::roadOptions("wuxue_road.json");
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_FALSE(learned(before->record["gOutKF"], kArt));

    // The book shows the art among its learned rows while the pop-up is up and after it.
    bool rowLearned = false;
    bool popupUp = false;
    while (program.frame()) {
        if (Ref<WuxueLayer> book = getWuXueLayer()) rowLearned = rowLearned || book->learnedRow(kArt) != nullptr;
        popupUp = popupUp || testkit::EngineKit::findFirst<StudySkill>(rt().get<Director>().getRunningScene());
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_TRUE(rowLearned);
    EXPECT_TRUE(popupUp);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // Learned at tier 1 on the server, the fragments spent, and the client holds the same.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(learned(after.record["gOutKF"], kArt));
    EXPECT_EQ(after.record["gOutKF"].size(), before->record["gOutKF"].size() + 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kFragment), gamepeer::bagCount(before->record["bag"], kFragment) - 12);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gOutKF.size(), after.record["gOutKF"].size());
    EXPECT_EQ(player.getGoodsNumFromBag(kFragment), gamepeer::bagCount(after.record["bag"], kFragment));

    // Back in the city: no book, no pop-up, the hub's buttons shown.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(getWuXueLayer());
    EXPECT_FALSE(testkit::EngineKit::findFirst<WuxueLayer>(scene));
    EXPECT_FALSE(testkit::EngineKit::findFirst<StudySkill>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    ASSERT_TRUE(hub->getNode("allBtnNd"));
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), kButtonsShown);
}

}  // namespace
}  // namespace vek
