// The chat panel on the real hub: building and parking, the per-frame pull into the views and
// the ticker, taps on senders, the channel button, the smiley picker, sending and closing.

#include <gtest/gtest.h>

#include <algorithm>

#include "chat/ChatSmileLayer.h"
#include "core/Pack.h"
#include "core/host/SmileLabel.h"
#include "host/engine/MenuItemImage.h"
#include "host/engine/MenuItemLabel.h"
#include "host/engine/Sprite.h"
#include "hub/HubLayoutRules.h"
#include "chat/ChatWorld.h"

namespace vek {
namespace {

using chattest::ChatWorld;
using chattest::gb;
using chattest::message;

// Gives the numbers in the order the rows are stored, so comparing with a range checks both which
// rows are left and that the oldest comes first.
std::vector<int> numbersOf(const ChatLayer& panel, ChatView view) {
    std::vector<int> out;
    for (const ChatLayer::Row& row : panel.rowsOf(view)) out.push_back(row.number);
    return out;
}

// Both ends are included: range(5, 24) has 20 numbers.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// What a row draws: the tappable sender text and the content label.
std::string senderShown(const ChatLayer::Row& row) {
    // A row without a tappable item and one with an empty label both give "", so a check against
    // "" can't tell them apart.
    const auto item = testkit::EngineKit::findFirst<MenuItemLabel>(row.node);
    return item ? item->getLabel()->getString() : "";
}
Ref<SmileLabel> contentOf(const ChatLayer::Row& row) { return testkit::EngineKit::findFirst<SmileLabel>(row.node); }

// Counts the root itself and all its descendants.
size_t nodeCount(const Ref<Node>& root) {
    size_t count = 1;
    for (const Ref<Node>& child : root->getChildren()) count += nodeCount(child);
    return count;
}

TEST(ChatLayer, TheHubsBuildParksOnePanelAndItsChatButtonSlidesItIn) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), world.hub().get());
    EXPECT_EQ(panel->getPosition(), ChatLayer::kParkedAt);
    EXPECT_EQ(panel->getPinDao(), chat_world);
    EXPECT_EQ(panel->shownView(), ChatView::World);
    // The timer runs although the panel is parked; messages that arrive while it is closed depend
    // on that.
    EXPECT_TRUE(panel->frameTimerRunning());
    EXPECT_FALSE(panel->isOpen());

    // The chat button, found by its name, as a script taps it.
    world.kit().stepFor(0.3);
    const Ref<Node> button = testkit::EngineKit::findByName(world.hub(), MainUILayer::kChatButtonName);
    ASSERT_TRUE(button);
    world.kit().tapNode(*button);
    // The slide takes time, so the position is compared after it has run out, here and after the
    // close below.
    world.kit().stepFor(0.3);
    EXPECT_EQ(world.panel(), panel);  // still the one panel
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->getPosition(), ChatLayer::kOpenAt);
    // The hub's chat strip is out of the way while the panel is open, and the close brings it
    // back.
    EXPECT_EQ(world.hub()->mChatBg->getPosition(), kChatStripHidden);

    // A touch anywhere on the open panel keeps it open; only its close button closes it.
    world.kit().touch(480, 320);
    world.kit().touch(5, 635);
    EXPECT_EQ(panel->getParent(), world.hub().get());
    world.kit().press(*panel, "onClose");
    world.kit().stepFor(0.3);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->getPosition(), ChatLayer::kParkedAt);
    EXPECT_EQ(world.hub()->mChatBg->getPosition(), kChatStripShown);
}

TEST(ChatLayer, MessagesQueuedBeforeThePanelExistsAreDroppedAndOneIsPulledPerFrame) {
    // The hub's build makes the panel; what waits in the queue then is dropped.
    hubtest::HubWorld hubWorld;
    // The openers have to be registered and the message queued before enterCity, because the hub's
    // build makes the panel. A ChatWorld comes with its panel already built, so this test sets up
    // the hub itself.
    registerChatOpeners();
    shareVekMgr().pushChatValue(message(chat_world, "early.s1", "before"));
    const Ref<MainUILayer> hub = hubWorld.enterCity();
    const auto panel = std::dynamic_pointer_cast<ChatLayer>(hub->mChatLayer);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(shareVekMgr().isChatValueEmpty());
    EXPECT_TRUE(panel->rowsOf(ChatView::World).empty());

    for (int i = 0; i < 3; ++i) shareVekMgr().pushChatValue(message(chat_world, "a.s1", "m" + std::to_string(i)));
    // Three messages wait and one frame takes one, leaving two; the next two frames empty the
    // queue.
    hubWorld.kit().stepFrames(1);
    EXPECT_EQ(panel->rowsOf(ChatView::World).size(), 1u);
    EXPECT_EQ(shareVekMgr().chatValueCount(), 2u);
    hubWorld.kit().stepFrames(2);
    EXPECT_EQ(panel->rowsOf(ChatView::World).size(), 3u);
}

TEST(ChatLayer, AfterTwentyFiveWorldMessagesRowsFiveToTwentyFourStandWithTheNewestOnTheBottomEdge) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    for (int i = 0; i < 25; ++i) world.receive(message(chat_world, "萧远山.s1", "第" + std::to_string(i) + "句"));

    // Rows are numbered from 0, so the 25 messages are 0 to 24, and the limit of 20 has pushed out
    // 0 to 4.
    EXPECT_EQ(numbersOf(*panel, ChatView::World), range(5, 24));
    // The counter goes on counting when old rows are dropped, so it is the number of the next row
    // and not the count of rows standing.
    EXPECT_EQ(panel->counterOf(ChatView::World), 25);
    // Dropped rows must leave the node tree as well as the list, or the holder would go on
    // growing.
    EXPECT_EQ(panel->holderOf(ChatView::World)->getChildren().size(), 20u);
    const double h = panel->rowsOf(ChatView::World).front().node->getContentSize().height;
    ASSERT_GT(h, 0);
    const ChatLayer::Row& newest = panel->rowsOf(ChatView::World).back();
    // A row sits below the holder's origin by its number plus one row heights, and the holder
    // rises by the same amount. With h = 40 row 24 is at -1000 and the holder at 1000, so the
    // newest row ends at 0. Rows already placed need no move of their own.
    EXPECT_DOUBLE_EQ(panel->holderOf(ChatView::World)->getPositionY() + newest.node->getPositionY(), 0);
    // The scrollable height stops at 20 rows although the holder has risen by 25.
    EXPECT_DOUBLE_EQ(panel->viewOf(ChatView::World)->getContentSize().height, 20 * h);
    // The other views are untouched.
    EXPECT_TRUE(panel->rowsOf(ChatView::Faction).empty());
    EXPECT_EQ(panel->counterOf(ChatView::Private), 0);

    // The row draws the short name, ":" and the text as received, and the world badge.
    EXPECT_EQ(senderShown(newest), "萧远山");
    const Ref<SmileLabel> content = contentOf(newest);
    ASSERT_TRUE(content);
    // The same text in two encodings: getSmileText gives it in GB2312 as received, getString in
    // UTF-8.
    EXPECT_EQ(content->getSmileText(), ":" + gb("第24句"));
    EXPECT_EQ(content->getString(), ":第24句");
    const auto badge = std::dynamic_pointer_cast<Sprite>(newest.node->getChildByTag(ChatLayer::kRowBadgeTag));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getDisplayFrameName(), "sign_chat1.png");
    // The ticker shows the last two.
    const std::vector<std::string> ticker = world.tickerTexts();
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), ":第24句"), ticker.end());
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), ":第23句"), ticker.end());
    EXPECT_EQ(std::find(ticker.begin(), ticker.end(), ":第22句"), ticker.end());
}

TEST(ChatLayer, SystemAndPrivateMessagesFileIntoTwoViewsEachNumberedByItsOwnView) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    world.receive(message(chat_world, "a.s1", "one"));
    world.receive(message(chat_world, "b.s1", "two"));
    world.receive(message(chat_system, "", "维护通知"));
    world.receive(message(chat_private, "萧远山.s1", "你好", "hero.s1"));
    world.receive(message(chat_private, "hero.s1", "好", "阿朱.s1"));

    // All five messages reach the world view, since system and private ones are filed there too.
    // The system message is row 2 there but row 0 in the faction view, so a row number means
    // nothing without its view.
    EXPECT_EQ(numbersOf(*panel, ChatView::World), range(0, 4));
    EXPECT_EQ(numbersOf(*panel, ChatView::Faction), std::vector<int>{0});
    EXPECT_EQ(numbersOf(*panel, ChatView::Private), range(0, 1));

    const ChatLayer::Row& systemRow = panel->rowsOf(ChatView::World)[2];
    EXPECT_EQ(systemRow.channel, chat_system);
    EXPECT_EQ(senderShown(systemRow), "系统");
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::Faction)[0]), "系统");
    // The wording follows the receiver: the own name there reads as said to me, another name as
    // said by me to that person. The suffix after the dot is cut from the names shown.
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::Private)[0]), "萧远山对我说");
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::Private)[1]), "我对阿朱说");
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::World)[4]), "我对阿朱说");
    // A private message shown in the world view keeps the badge of its channel; it doesn't take
    // the badge of the view.
    const auto badge = std::dynamic_pointer_cast<Sprite>(panel->rowsOf(ChatView::World)[4].node->getChildByTag(3));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getDisplayFrameName(), "sign_chat4.png");
    // The layout's own label keeps the plain sender text, hidden.
    const auto plain = std::dynamic_pointer_cast<Label>(systemRow.node->getChildByTag(ChatLayer::kRowSenderTag));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getString(), "系统");
    EXPECT_FALSE(plain->isVisible());
}

TEST(ChatLayer, BadMessagesReachOnlyTheTickerOrShowWhatTheyCan) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    // A missing or quoted channel reads as -1, and channels 0, 16 and 99 belong to no view, so
    // none of the five leaves a row.
    for (const char* text : {R"({"s": "x.s1", "c": "no channel"})", R"({"t": "1", "c": "text channel"})",
                             R"({"t": 0, "s": "x.s1", "c": "area"})", R"({"t": 16, "s": "x.s1", "c": "pop"})",
                             R"({"t": 99})"}) {
        world.receive(testkit::json(text));
    }
    // The queue is empty, so a message that can't be filed is still taken off and doesn't hold up
    // those behind it.
    EXPECT_TRUE(shareVekMgr().isChatValueEmpty());
    for (ChatView view : {ChatView::World, ChatView::Faction, ChatView::Private}) {
        EXPECT_TRUE(panel->rowsOf(view).empty());
    }

    // A world message with every text missing or mistyped, and one with a cut smiley code.
    world.receive(testkit::json(R"({"t": 1, "s": 7, "c": ["x"]})"));
    world.receive(testkit::json(R"({"t": 1, "s": "x.s1", "c": "a/smile037/smile00"})"));
    ASSERT_EQ(panel->rowsOf(ChatView::World).size(), 2u);
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::World)[0]), "");
    // The colon is put in front by the row, so it stands even when the content could not be read.
    EXPECT_EQ(contentOf(panel->rowsOf(ChatView::World)[0])->getSmileText(), ":");
    const Ref<SmileLabel> cut = contentOf(panel->rowsOf(ChatView::World)[1]);
    // Code 037 is one past the last smiley, 036, and "/smile00" lacks its third digit. Neither
    // becomes a picture; both stay in the line as plain text.
    EXPECT_EQ(cut->smileCount(), 0);
    EXPECT_EQ(cut->getString(), ":a/smile037/smile00");
}

TEST(ChatLayer, TapsOnSenders) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    world.open();
    // The three messages become rows 0, 1 and 2 of the world view, and the callback below is given
    // those numbers.
    world.receive(message(chat_world, "hero.s1", "mine"));
    world.receive(message(chat_system, "", "sys"));
    world.receive(message(chat_world, "萧远山.s9", "hello"));

    // The own name and a system row do nothing.
    panel->menuCallbackName(Args::of(0));
    panel->menuCallbackName(Args::of(1));
    panel->menuCallbackName(Args::of(77));  // no such row
    EXPECT_EQ(panel->receiver(), "");
    EXPECT_EQ(panel->shownView(), ChatView::World);

    // Another sender, tapped through the touch dispatcher: its short name and the own suffix.
    const ChatLayer::Row& other = panel->rowsOf(ChatView::World)[2];
    const auto item = testkit::EngineKit::findFirst<MenuItemLabel>(other.node);
    ASSERT_TRUE(item);
    world.kit().tapNode(*item);
    // The sender came as "萧远山.s9", but the receiver is built from the short name and the suffix of
    // "hero.s1", so the received ".s9" is not used.
    EXPECT_EQ(panel->receiver(), "萧远山.s1");
    EXPECT_EQ(panel->shownView(), ChatView::Private);
    EXPECT_EQ(panel->getPinDao(), chat_private);
    EXPECT_EQ(panel->inputLine()->getShownString(), "发送消息给萧远山:");
    // The hint is shown but is not part of the real string, so it can't be sent as a message.
    EXPECT_EQ(panel->inputLine()->getRealString(), "");
    const auto channelButton = std::dynamic_pointer_cast<MenuItemImage>(panel->getNode("btnChatTap"));
    ASSERT_TRUE(channelButton);
    EXPECT_EQ(channelButton->getNormalFrame(), "btn_chat_3.png");

    // The next send goes to that receiver.
    panel->inputLine()->typeText("你好");
    // Old requests are cleared so that the one read back can only come from this send.
    world.net().clearRequests();
    world.kit().press(*panel, "onSend");
    const Value sent = world.net().lastRequest(command_chat);
    EXPECT_EQ(sent["t"].asInt(), chat_private);
    // Names and text are held in UTF-8 in the panel and leave in GB2312.
    EXPECT_EQ(sent["r"].asString(), gb("萧远山.s1"));
    EXPECT_EQ(sent["c"].asString(), gb("你好"));
    EXPECT_EQ(sent["s"].asString(), "hero.s1");
    EXPECT_EQ(panel->inputLine()->getRealString(), "");

    // Rows in the private view do nothing when tapped.
    world.receive(message(chat_private, "阿朱.s1", "hi", "hero.s1"));
    // The panel still shows the private view, so 0 means the row just received from 阿朱. The sent
    // message wrote no row that could have taken that number.
    panel->menuCallbackName(Args::of(0));
    EXPECT_EQ(panel->receiver(), "萧远山.s1");
}

TEST(ChatLayer, TheChannelButtonGoesWorldFactionWorldAndFromPrivateToWorld) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    const auto button = std::dynamic_pointer_cast<MenuItemImage>(panel->getNode("btnChatTap"));
    ASSERT_TRUE(button);
    // The steps depend on their order: the first starts from the world view the panel opens with,
    // and the second from the view the first one left.
    const struct {
        ChatView view;
        int channel;
        const char* frame;
    } steps[] = {
        {ChatView::Faction, chat_group, "btn_chat_2.png"},
        {ChatView::World, chat_world, "btn_chat_1.png"},
    };
    for (const auto& step : steps) {
        world.kit().press(*panel, "onChatTap");
        EXPECT_EQ(panel->shownView(), step.view);
        EXPECT_EQ(panel->getPinDao(), step.channel);
        EXPECT_EQ(button->getNormalFrame(), step.frame);
        // The disabled frame has to change along with the normal one, or a disabled button would
        // show the previous channel.
        EXPECT_EQ(button->getDisabledFrame(), step.frame);
        for (ChatView v : {ChatView::World, ChatView::Faction, ChatView::Private}) {
            // Exactly one view is visible after each step.
            EXPECT_EQ(panel->viewOf(v)->isVisible(), v == step.view);
        }
    }
    // The button leads only between world and faction, so the private view has to be entered by
    // name before its way out can be tested.
    panel->privateByName("阿朱.s1");
    world.kit().press(*panel, "onChatTap");
    EXPECT_EQ(panel->shownView(), ChatView::World);
}

TEST(ChatLayer, TheSmileyPicker) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    world.open();
    const Ref<InputLabel> input = panel->inputLine();
    ASSERT_TRUE(input);

    // Picker-space points: top-left cell, right edge of the top row, fifth cell of the bottom row.
    const struct {
        // Cells are 60 by 60, eight to a row, with x from -480 to 0 and y from 300 down to 0.
        // (-450, 270) is column 0 of row 0, smiley 1. x = 0 still counts in column 7, smiley 8.
        // (-210, 30) is column 4 of row 4, which would be 4 * 8 + 4 + 1 = 37, one past the last.
        Point at;
        std::string added;
    } cases[] = {
        {{-450, 270}, "/smile001"},
        {{0, 270}, "/smile008"},
        {{-210, 30}, ""},
    };
    for (const auto& c : cases) {
        // The line is reset on each pass because a picked code is added to the end of what is
        // already there.
        input->setRealString("大家好");
        world.kit().press(*panel, "onSmile");
        const auto picker = testkit::EngineKit::findFirst<ChatSmileLayer>(panel);
        ASSERT_TRUE(picker);
        world.kit().stepFor(0.2);
        // The opening has to be over before any point is measured, since convertToWorldSpace takes
        // the picker's scale into account.
        EXPECT_DOUBLE_EQ(picker->getScale(), 1);
        // 50 px above the smiley button.
        const Ref<Node> smile = panel->getNode("btnSmile");
        const Point button = smile->getParent()->convertToWorldSpace(smile->getPosition());
        const Point origin = picker->convertToWorldSpace({0, 0});
        EXPECT_DOUBLE_EQ(origin.x, button.x);
        EXPECT_DOUBLE_EQ(origin.y, button.y + 50);

        const Point world_ = picker->convertToWorldSpace(c.at);
        world.kit().touch(world_.x, world_.y);
        // The empty cell adds nothing, yet the picker closes after it just as after a smiley.
        EXPECT_EQ(input->getRealString(), "大家好" + c.added);
        world.kit().stepFor(0.2);
        EXPECT_FALSE(testkit::EngineKit::findFirst<ChatSmileLayer>(panel)) << c.added;
    }

    // A full line takes no more smileys; the picker closes all the same.
    std::string full;
    // Fills the line to its limit with a code other than the one tapped below, so an added or
    // swapped smiley would show.
    for (int i = 0; i < InputLabel::kMaxSmiles; ++i) full += "/smile002";
    input->setRealString(full);
    world.kit().press(*panel, "onSmile");
    world.kit().stepFor(0.2);
    const auto picker = testkit::EngineKit::findFirst<ChatSmileLayer>(panel);
    ASSERT_TRUE(picker);
    // The same cell that added "/smile001" in the first case, so it is the full line that refuses
    // it.
    const Point at = picker->convertToWorldSpace({-450, 270});
    world.kit().touch(at.x, at.y);
    EXPECT_EQ(input->getRealString(), full);
    world.kit().stepFor(0.2);
    EXPECT_FALSE(testkit::EngineKit::findFirst<ChatSmileLayer>(panel));
}

TEST(ChatLayer, SendingCarriesTheChannelAndTheOwnNameAndWritesNoRow) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    world.net().clearRequests();

    // Empty: a toast and nothing sent.
    world.kit().press(*panel, "onSend");
    EXPECT_EQ(world.kit().lastToast(), "请输入聊天内容");
    // The empty line is caught before a request is made.
    EXPECT_EQ(world.net().requestCount(), 0u);

    panel->inputLine()->typeText("大家好/smile001");
    world.kit().press(*panel, "onChatTap");  // faction
    world.kit().press(*panel, "onSend");
    ASSERT_EQ(world.net().requestCount(), 1u);
    const Value sent = world.net().lastRequest(command_chat);
    EXPECT_EQ(sent["t"].asInt(), chat_group);
    // Only the Chinese part changes in the conversion; the smiley code is ASCII and has the same
    // bytes in both encodings.
    EXPECT_EQ(sent["c"].asString(), gb("大家好") + "/smile001");
    EXPECT_EQ(sent["s"].asString(), "hero.s1");
    // The receiver member belongs to private messages and is left out altogether here, not sent
    // empty.
    EXPECT_FALSE(sent.has("r"));
    EXPECT_EQ(sent["cid"].asInt(), comm_command);
    // No handler: no waiting overlay, and no row for what was sent.
    EXPECT_FALSE(world.kit().scene()->getChildByTag(10000 + sent["id"].asInt()));
    // Three frames give the per-frame pull time to draw a row, had the send put one in the queue.
    world.kit().stepFrames(3);
    EXPECT_TRUE(panel->rowsOf(ChatView::Faction).empty());
    EXPECT_TRUE(panel->rowsOf(ChatView::World).empty());
    EXPECT_EQ(panel->inputLine()->getRealString(), "");

    // A refusal the server sends anyway is the road's toast.
    Value refusal = testkit::json(R"({"result": 1})");
    // The reason travels in GB2312 and the toast shows it in UTF-8.
    refusal.set("desp", gb("发言过长"));
    world.net().reply(sent["id"].asInt(), refusal);
    EXPECT_EQ(world.kit().lastToast(), "发言过长");
}

TEST(ChatLayer, MessagesKeepArrivingWhileThePanelIsParked) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    ASSERT_FALSE(panel->isOpen());
    // Through the connection, as the server sends them.
    Value pushed = Value::object();
    // The message goes in as the "chat" member of a server record, so this also covers the way
    // from the connection to the queue, which pushing to the queue directly would skip.
    pushed.set("chat", message(chat_group, "阿朱.s1", "帮会集合"));
    world.net().serverMessage(pushed);
    world.kit().stepFrames(2);
    ASSERT_EQ(panel->rowsOf(ChatView::Faction).size(), 1u);
    EXPECT_EQ(senderShown(panel->rowsOf(ChatView::Faction)[0]), "阿朱");
    const std::vector<std::string> ticker = world.tickerTexts();
    // The ticker holds the sender and the text as two separate strings, the text with its colon in
    // front, so each is looked up on its own.
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), ":帮会集合"), ticker.end());
    EXPECT_NE(std::find(ticker.begin(), ticker.end(), "阿朱"), ticker.end());
}

TEST(ChatLayer, ACloseSelectorIsCalledOnceAndLeavesTheStripTheNextCloseMovesItBack) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    world.kit().stepFor(0.3);
    world.hub()->menuChatCallback();
    world.kit().stepFor(0.3);
    ASSERT_EQ(world.hub()->mChatBg->getPosition(), kChatStripHidden);

    int calls = 0;
    // A selector takes the place of the strip's return: the close calls it, forgets it and still
    // parks the panel, but leaves the strip hidden. Whoever sets one has to bring the strip back,
    // or wait for a later close without a selector.
    panel->setCloseSelector([&calls] { ++calls; });
    world.kit().press(*panel, "onClose");
    world.kit().stepFor(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel->hasCloseSelector());
    EXPECT_EQ(panel->getPosition(), ChatLayer::kParkedAt);
    EXPECT_EQ(world.hub()->mChatBg->getPosition(), kChatStripHidden);

    // Opened again with no selector set, so this close is an ordinary one: the count stays at 1
    // and the strip returns.
    panel->popChatLayer();
    world.kit().stepFor(0.3);
    world.kit().press(*panel, "onClose");
    world.kit().stepFor(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.hub()->mChatBg->getPosition(), kChatStripShown);
}

TEST(ChatLayer, AfterAThousandMessagesEachViewHoldsTwentyRowsAndTheNodeCountStopsGrowing) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    const int channels[] = {chat_world, chat_group, chat_private, chat_system};
    size_t countAt500 = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each of the four channels gets 250 messages. The world view takes world, private and
        // system, 750 in all; the faction view takes group and system, 500; the private view takes
        // its own 250.
        const int channel = channels[i % 4];
        world.receive(message(channel, "萧远山.s1", "消息/smile003", channel == chat_private ? "hero.s1" : ""));
        // After 500 messages even the private view has had 125, so all three are at their limit.
        // 500 is a multiple of 4, so each view then ends on the same mix of channels as after
        // 1000, and the two counts can be compared exactly.
        if (i == 499) countAt500 = nodeCount(panel);
    }
    for (ChatView view : {ChatView::World, ChatView::Faction, ChatView::Private}) {
        EXPECT_EQ(panel->rowsOf(view).size(), 20u);
        EXPECT_EQ(panel->holderOf(view)->getChildren().size(), 20u);
    }
    EXPECT_EQ(panel->counterOf(ChatView::World), 750);
    EXPECT_EQ(panel->counterOf(ChatView::Faction), 500);
    EXPECT_EQ(panel->counterOf(ChatView::Private), 250);
    EXPECT_EQ(nodeCount(panel), countAt500);
}

TEST(ChatLayer, TheNodesExitStopsTheFrameTimerAndRemoveSelfTakesThePanelAway) {
    ChatWorld world;
    const Ref<ChatLayer> panel = world.panel();
    // The hub is taken off without cleanup, so the timer has to stop on the exit alone.
    world.hub()->removeFromParentAndCleanup(false);
    EXPECT_FALSE(panel->frameTimerRunning());
    shareVekMgr().pushChatValue(message(chat_world, "a.s1", "late"));
    world.kit().stepFrames(2);
    EXPECT_TRUE(panel->rowsOf(ChatView::World).empty());

    // The panel is still a child of the detached hub until this call. The reference held here
    // keeps it alive for the check that follows.
    panel->removeSelf();
    EXPECT_FALSE(panel->getParent());
}

}  // namespace
}  // namespace vek
