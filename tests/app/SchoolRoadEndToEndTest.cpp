// The school road: a newcomer makes a role (which has no school), gets the school choice as
// the NPC dialogue of quest 1008 opens it, takes the sword, and the book then offers sword
// arts; the server keeps the school and the client got it pushed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/ZhiYeLayer.h"

namespace vek {
namespace {

TEST(SchoolRoadEndToEnd, ANewcomerChoosesTheSwordAndTheBookOffersSwordArts) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("school_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();

    bool swordOffered = false;
    bool choiceGoneBeforeSchool = true;
    while (program.frame()) {
        const Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (GlobalData::getInstance().getBase2Data().zhiye == 1 && testkit::EngineKit::findFirst<ZhiYeLayer>(scene)) {
            choiceGoneBeforeSchool = false;
        }
        if (Ref<WuxueLayer> book = getWuXueLayer()) {
            for (const UnlearnedEntry& art : book->lists().unlearned) swordOffered = swordOffered || art.id == 311;
        }
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_TRUE(swordOffered);
    EXPECT_TRUE(choiceGoneBeforeSchool);
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().zhiye, 1);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);
}

}  // namespace
}  // namespace vek
