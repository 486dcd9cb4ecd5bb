// The synthesis road: the shipped client logs in as the wanderer against both loopback peers,
// opens the synthesis window from the hub, makes the most of one recipe of category 1, turns
// the craftable-only flag off, closes the window and makes a manual from its fragments in the
// fragment panel, with every change held alike by server and client.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/VekMgr.h"
#include "hc/HcItem.h"
#include "hc/HcType.h"
#include "hc/HcWindow.h"
#include "hc/SuipianHechengLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/Scene.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

// 5004 from four of 5001 and two of 5002 for 200 copper; manual 8301 from ten of fragment
// 7301 for 500.
constexpr int kProduct = 5004;
constexpr int kSalve = 5001;
constexpr int kPill = 5002;
constexpr int kManual = 8301;
constexpr int kFragment = 7301;

std::string shownCount(const HcItem& row) {
    auto label = std::dynamic_pointer_cast<Label>(row.getNode("numTf"));
    return label ? label->getString() : "";
}

TEST(SynthesisRoadEndToEnd, TheWandererMakesGoodsThenAManualFromItsFragments) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("synthesis_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    const ValueRef bag = before->record["bag"];
    ASSERT_EQ(gamepeer::bagCount(bag, kManual), 0);

    // What the window showed on the way: the rows with the flag on and off, and the product's
    // row once its count fell to 0.
    size_t craftableRows = 0;
    size_t allRows = 0;
    bool fallenRowListed = false;
    while (program.frame()) {
        const Ref<HcWindow> window = getHcWindow();
        if (!window || !window->accordion()) continue;
        const HcType& type = *window->accordion();
        size_t filled = 0;
        for (const Ref<HcItem>& row : type.items) {
            if (!row->isFilled()) continue;
            ++filled;
            fallenRowListed |= window->bToggle && row->getId() == kProduct && shownCount(*row) == "0";
        }
        (window->bToggle ? craftableRows : allRows) = std::max(window->bToggle ? craftableRows : allRows, filled);
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);
    EXPECT_EQ(craftableRows, 5u);
    EXPECT_EQ(allRows, 7u);
    EXPECT_TRUE(fallenRowListed);

    // The server: four of 5004 made (the makeable count) for 800 copper, then four manuals
    // from forty fragments for 2000.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    const ValueRef now = after.record["bag"];
    EXPECT_EQ(gamepeer::bagCount(now, kProduct), gamepeer::bagCount(bag, kProduct) + 4);
    EXPECT_EQ(gamepeer::bagCount(now, kSalve), gamepeer::bagCount(bag, kSalve) - 16);
    EXPECT_EQ(gamepeer::bagCount(now, kPill), gamepeer::bagCount(bag, kPill) - 8);
    EXPECT_EQ(gamepeer::bagCount(now, kFragment), 0);
    EXPECT_EQ(gamepeer::bagCount(now, kManual), 4);
    EXPECT_EQ(after.record["gBase"]["money"].asInt(), before->record["gBase"]["money"].asInt() - 800 - 2000);

    // The client holds the same.
    const PlayerData& player = shareVekMgr().getPlayerData();
    for (int goods : {kProduct, kSalve, kPill, kFragment, kManual})
        EXPECT_EQ(player.getGoodsNumFromBag(goods), gamepeer::bagCount(now, goods)) << goods;
    EXPECT_EQ(player.gBase["money"].asInt(), after.record["gBase"]["money"].asInt());

    // No window left; the fragment panel refilled to one with no fragment held.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_FALSE(getHcWindow());
    EXPECT_FALSE(testkit::EngineKit::findFirst<HcWindow>(scene));
    const Ref<SuipianHechengLayer> panel = testkit::EngineKit::findFirst<SuipianHechengLayer>(scene);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->bagNum, 0);
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
}

}  // namespace
}  // namespace vek
