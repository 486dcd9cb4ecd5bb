// The faction road: the shipped client logs in as the wanderer, the leader of the sample
// faction, against both peers on loopback; opens the faction window from the hub, changes the
// notice, dismisses the faction, applies to another one and founds a new one.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionInfo.h"
#include "faction/FactionLabels.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionOther.h"
#include "faction/FactionOtherCell.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(FactionRoadEndToEnd, TheWandererDismissesHisFactionAppliesElsewhereAndFoundsANewOne) {
    std::ostringstream out;
    const ClientOptions options = testkit::roadOptions("faction_road.json");
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto shell = std::dynamic_pointer_cast<FactionMainLayer>(scene->getChildByTag(FactionMainLayer::kRootTag));
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getZOrder(), 11);
    for (int tab : {2, 3, 4}) EXPECT_TRUE(shell->tabButton(tab)->isVisible()) << tab;
    const Ref<FactionFirstPaperLayer> home = shell->home();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->shownPage(), HomePage::Own);
    EXPECT_TRUE(home->isNewCreate());
    EXPECT_EQ(labelText(home->infoPage()->getNode("name")), "青龙会");
    EXPECT_EQ(labelText(home->infoPage()->getNode("post")), "帮主");
    EXPECT_EQ(home->infoPage()->noticeField()->getText(), "行侠仗义");
    EXPECT_EQ(UtilTools::GB2312ToUTF8(shareVekMgr().getGuildName()), "青龙会");
    EXPECT_EQ(shareVekMgr().getPlayerData().gBase["gold"].asInt(), 560);

    // The list as it stood after the dismissal: the mark on the faction applied to.
    const Ref<FactionOther> list = home->otherPage();
    ASSERT_EQ(list->rowCount(), 2u);
    const FactionOther::Row* marked = list->row(list->markedRow());
    ASSERT_TRUE(marked && marked->cell);
    EXPECT_EQ(marked->cell->getFactionName(), "青城派");
    EXPECT_TRUE(marked->cell->hasApplyIcon());
    EXPECT_EQ(list->markedRow(), 2);
}

}  // namespace
}  // namespace vek
