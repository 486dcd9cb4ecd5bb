// The chat panel's rules as tables: filing, sender texts, row places, taps, smiley cells and
// the send record.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chat/ChatRules.h"
#include "core/Pack.h"
#include "core/host/UtilTools.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

TEST(ChatRules, EachChannelFilesIntoItsViewsInOrder) {
    using V = ChatView;
    const struct {
        int channel;
        std::vector<ChatView> views;
    } cases[] = {
        {chat_world, {V::World}},
        {chat_group, {V::Faction}},
        {chat_system, {V::World, V::Faction}},
        {chat_private, {V::Private, V::World}},
        {chat_area, {}},
        {chat_pop, {}},
        {3, {}},
        {-1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(viewsOfChannel(c.channel), c.views) << c.channel;
}

TEST(ChatRules, AMessageIsReadWithBoundsAndDefaults) {
    const ChatMessage full = readChatMessage(testkit::json(R"({"t": 2, "s": "a.s1", "r": "b.s1", "c": "hi"})"));
    EXPECT_EQ(full.channel, 2);
    EXPECT_EQ(full.sender, "a.s1");
    EXPECT_EQ(full.receiver, "b.s1");
    EXPECT_EQ(full.content, "hi");

    // A channel that is not an integer, and texts that are not texts.
    for (const char* text : {R"({})", R"({"t": "1", "s": 5, "r": [1], "c": {"x": 1}})", R"({"t": 1.5, "s": null})",
                             R"({"t": true})"}) {
        const ChatMessage m = readChatMessage(testkit::json(text));
        EXPECT_EQ(m.channel, -1) << text;
        EXPECT_EQ(m.sender, "") << text;
        EXPECT_EQ(m.receiver, "") << text;
        EXPECT_EQ(m.content, "") << text;
    }

    // Over-long texts are cut on a character boundary: GB2312 characters are two bytes.
    Value longOne = Value::object();
    longOne.set("t", 1);
    longOne.set("s", std::string(kMaxChatNameBytes - 1, 'a') + gb("萧"));
    longOne.set("c", std::string(5000, 'x'));
    const ChatMessage cut = readChatMessage(longOne);
    EXPECT_EQ(cut.sender, std::string(kMaxChatNameBytes - 1, 'a'));
    EXPECT_EQ(cut.content.size(), kMaxChatTextBytes);
}

TEST(ChatRules, BoundedTextNeverSplitsACharacter) {
    const std::string two = gb("大家");  // four bytes
    const struct {
        std::string text;
        size_t max;
        std::string out;
    } cases[] = {
        {two, 4, two}, {two, 3, gb("大")}, {two, 1, ""}, {"ab" + two, 3, "ab"}, {"abc", 10, "abc"},
        // A lead byte cut off at the end of the text is dropped, not read past.
        {"a\xB4", 10, "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(boundedGbText(c.text, c.max), c.out) << c.max;
}

TEST(ChatRules, TheSenderTextOfARow) {
    const std::string me = gb("无名.s1");
    const struct {
        int channel;
        std::string sender, receiver;
        std::string plain, shown;
        bool red;
    } cases[] = {
        {chat_world, gb("萧远山.s1"), "", "萧远山", "萧远山", false},
        {chat_group, gb("阿朱"), "", "阿朱", "阿朱", false},
        {chat_system, gb("gm.s1"), "", "系统", "系统", true},
        // Private: to me, or said by me to someone.
        {chat_private, gb("萧远山.s1"), me, "萧远山", "萧远山对我说", false},
        {chat_private, me, gb("阿朱.s1"), "无名", "我对阿朱说", false},
        // A receiver compared as received: the same name with another suffix is not me.
        {chat_private, gb("萧远山.s1"), gb("无名.s2"), "萧远山", "我对无名说", false},
    };
    for (const auto& c : cases) {
        ChatMessage m;
        m.channel = c.channel;
        m.sender = c.sender;
        m.receiver = c.receiver;
        const RowSender s = rowSenderOf(m, me, "系统");
        EXPECT_EQ(s.plain, c.plain) << c.shown;
        EXPECT_EQ(s.shown, c.shown);
        EXPECT_EQ(s.red, c.red) << c.shown;
    }
}

TEST(ChatRules, BadlyEncodedNamesShowReplacementCharactersNotAFault) {
    ChatMessage m;
    m.channel = chat_world;
    m.sender = "\xFF\xFE\x80.s1";
    const RowSender s = rowSenderOf(m, "", "");
    EXPECT_FALSE(s.plain.empty());
    EXPECT_EQ(s.plain.find('.'), std::string::npos);
}

TEST(ChatRules, RowsFillTheViewDownwardsThenTheHolderRises) {
    const double h = 40;
    const double view = 460;  // 11.5 rows
    EXPECT_EQ(rowOffset(0, h), -40);
    EXPECT_EQ(rowOffset(24, h), -1000);
    const struct {
        int number;
        std::optional<double> holder, content;
    } cases[] = {
        {0, std::nullopt, std::nullopt},
        {10, std::nullopt, std::nullopt},  // 440 fits
        {11, 480, 480},                    // 480 exceeds: the newest row on the bottom edge
        {19, 800, 800},
        {24, 1000, 800},  // content never more than 20 rows
    };
    for (const auto& c : cases) {
        const std::optional<HolderPlace> place = holderPlaceAfter(c.number, h, view);
        ASSERT_EQ(place.has_value(), c.holder.has_value()) << c.number;
        if (!place) continue;
        EXPECT_EQ(place->holderY, *c.holder) << c.number;
        EXPECT_EQ(place->contentHeight, *c.content) << c.number;
        // The newest row's bottom is the holder's rise plus its own offset: 0.
        EXPECT_EQ(place->holderY + rowOffset(c.number, h), 0) << c.number;
    }
    EXPECT_EQ(rowToDrop(19), std::nullopt);
    EXPECT_EQ(rowToDrop(20), 0);
    EXPECT_EQ(rowToDrop(24), 4);
}

TEST(ChatRules, TheReceiverATapOnASenderMakes) {
    const std::string me = "无名.s1";
    const struct {
        ChatView view;
        int channel;
        std::string sender;
        std::optional<std::string> receiver;
    } cases[] = {
        {ChatView::World, chat_world, "萧远山", "萧远山.s1"},
        {ChatView::Faction, chat_group, "阿朱", "阿朱.s1"},
        {ChatView::World, chat_private, "萧远山", "萧远山.s1"},  // "萧远山对我说" in the world view
        {ChatView::World, chat_world, "无名", std::nullopt},     // my own name
        {ChatView::World, chat_system, "系统", std::nullopt},
        {ChatView::Private, chat_private, "萧远山", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(receiverOfTap(c.view, c.channel, c.sender, me), c.receiver) << c.sender;
    // Without a suffix of my own the receiver is the bare name.
    EXPECT_EQ(receiverOfTap(ChatView::World, chat_world, "萧远山", "无名"), "萧远山");
}

TEST(ChatRules, TheChannelButtonAndTheChannelOfEachView) {
    EXPECT_EQ(viewAfterChannelTap(ChatView::World), ChatView::Faction);
    EXPECT_EQ(viewAfterChannelTap(ChatView::Faction), ChatView::World);
    EXPECT_EQ(viewAfterChannelTap(ChatView::Private), ChatView::World);
    EXPECT_EQ(channelOfView(ChatView::World), chat_world);
    EXPECT_EQ(channelOfView(ChatView::Faction), chat_group);
    EXPECT_EQ(channelOfView(ChatView::Private), chat_private);
    EXPECT_EQ(privateHint("萧远山.s1"), "发送消息给萧远山:");
    EXPECT_EQ(privateHint("萧远山"), "发送消息给萧远山:");
}

TEST(ChatRules, TheSmileyUnderAPointOfThePicker) {
    const struct {
        double x, y;
        int number;
    } cases[] = {
        {-470, 290, 1},   // top-left cell
        {-480, 300, 1},   // its outer corner
        {0, 290, 8},      // right edge of the top row
        {-1, 241, 8},
        {-420, 290, 2},   // a cell border counts in the cell to its right
        {-470, 230, 9},
        {-250, 10, 36},   // fourth cell of the bottom row
        {-230, 10, 0},    // fifth cell of the bottom row: none
        {0, 0, 0},        // bottom-right corner: the eighth cell of the bottom row
        {-470, 0, 33},    // bottom edge counts in the bottom row
        {-481, 100, 0}, {1, 100, 0}, {-100, -1, 0}, {-100, 301, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(smileAtPoint(c.x, c.y), c.number) << c.x << ", " << c.y;
    EXPECT_EQ(withSmileCode(gb("大家好"), 1), gb("大家好") + "/smile001");
    EXPECT_EQ(withSmileCode("", 36), "/smile036");
    // A typed "%s" is text, never a format.
    EXPECT_EQ(withSmileCode("%s%n", 12), "%s%n/smile012");
}

TEST(ChatRules, TheSendRecord) {
    EXPECT_EQ(sendRecord("", chat_world, "me.s1", ""), std::nullopt);

    const std::optional<Value> world = sendRecord("大家好/smile001", chat_world, gb("无名.s1"), "萧远山.s1");
    ASSERT_TRUE(world);
    Value expected = Value::object();
    expected.set("cmd", 80);
    expected.set("t", 1);
    expected.set("c", gb("大家好") + "/smile001");
    expected.set("s", gb("无名.s1"));
    EXPECT_EQ(*world, expected);

    const std::optional<Value> secret = sendRecord("你好", chat_private, gb("无名.s1"), "萧远山.s1");
    ASSERT_TRUE(secret);
    EXPECT_EQ((*secret)["t"].asInt(), chat_private);
    EXPECT_EQ((*secret)["r"].asString(), gb("萧远山.s1"));
    EXPECT_EQ((*secret)["c"].asString(), gb("你好"));

    const std::optional<Value> faction = sendRecord("x", chat_group, "me", "someone");
    ASSERT_TRUE(faction);
    EXPECT_FALSE(faction->has("r"));
}

}  // namespace
}  // namespace vek
