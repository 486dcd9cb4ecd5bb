// The chat road: the shipped client logs in as the wanderer against both peers on loopback,
// opens the hub's chat panel, greets the world with a smiley, sees its own row and a chatter's
// answer come back over the connection, taps the chatter's name and answers in private.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/ClientProgram.h"
#include "chat/ChatLayer.h"
#include "core/host/SmileLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItemLabel.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

std::string senderShown(const ChatLayer::Row& row) {
    const auto item = testkit::EngineKit::findFirst<MenuItemLabel>(row.node);
    return item ? item->getLabel()->getString() : "";
}

std::string contentOf(const ChatLayer::Row& row) {
    const auto label = testkit::EngineKit::findFirst<SmileLabel>(row.node);
    return label ? label->getSmileText() : "";
}

TEST(ChatRoadEndToEnd, TheWandererChatsInTheWorldAndInPrivateOverTheConnection) {
    std::ostringstream out;
    const ClientOptions options = testkit::roadOptions("chat_road.json");
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    const auto panel = std::dynamic_pointer_cast<ChatLayer>(hub->mChatLayer);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->getPosition(), ChatLayer::kParkedAt);

    const std::string me = shareVekMgr().getPlayerName();
    const std::string meShort = UtilTools::GB2312ToUTF8(me.substr(0, me.find('.')));
    const std::string greeting = ":" + UtilTools::UTF8ToGB2312("大家好") + "/smile001";
    const std::string answer = ":" + UtilTools::UTF8ToGB2312("少侠好，江湖路远，一路小心！");
    const std::string secret = ":" + UtilTools::UTF8ToGB2312("久仰大名");

    // The world view: the own greeting came back with its smiley, the chatter's answer, then
    // the private message as "我对萧远山说" (the login's system line may stand before them).
    std::vector<std::pair<std::string, std::string>> world;
    for (const ChatLayer::Row& row : panel->rowsOf(ChatView::World)) world.emplace_back(senderShown(row), contentOf(row));
    const std::vector<std::pair<std::string, std::string>> expectedTail = {
        {meShort, greeting}, {"萧远山", answer}, {"我对萧远山说", secret}};
    ASSERT_GE(world.size(), expectedTail.size());
    EXPECT_TRUE(std::equal(expectedTail.begin(), expectedTail.end(), world.end() - 3));
    const auto smile = testkit::EngineKit::findFirst<SmileLabel>(panel->rowsOf(ChatView::World)[world.size() - 3].node);
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->smileCount(), 1);

    // The private view: the one private message; the receiver is the chatter.
    ASSERT_EQ(panel->rowsOf(ChatView::Private).size(), 1u);
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::Private)[0]), "我对萧远山说");
    EXPECT_EQ(panel->receiver(), "萧远山" + me.substr(me.find('.')));
    // The channel button went back to world before the close.
    EXPECT_EQ(panel->shownView(), ChatView::World);

    // The hub's ticker shows the last two messages.
    const std::vector<std::string> ticker = testkit::EngineKit::texts(hub->mChatBg);
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), meShort), ticker.end());
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), ":久仰大名"), ticker.end());
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), ":少侠好，江湖路远，一路小心！"), ticker.end());
}

}  // namespace
}  // namespace vek
